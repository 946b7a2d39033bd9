// What a field does when its text changes: stale results are cleared, the per-year and rate fields
// keep their length limits, a non-zero total enables ADDITIONAL, the interest keeps 3 decimals.
#include "form/emi.h"
#include "loan/instalment.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace morvelin {

// Rules A, B and C on the field's length. Under resume-next (the per-year field) a test that
// raises an error lets its rule apply; otherwise the error goes on to the writer of the text.
void EMI::lengthRules(TextBox& box, bool resumeNext) {
    auto rule = [&](auto applies, int limit) {
        const bool hit = resumeNext ? resumeTest(applies) : applies();
        if (!hit) return;
        auto act = [&] {
            box.maxLength = limit;
            box.setText(box.text().substr(0, static_cast<size_t>(limit)));
        };
        if (resumeNext)
            resume(act);
        else
            act();
    };
    rule(
        [&] {
            const Text& t = box.text();
            const bool zero = FloorOf(box.strictNumber()) == 0;
            return zero && TextView(t).substr(0, 1) == u".";
        },
        5);
    rule(
        [&] {
            const Text& t = box.text();
            const bool one = FloorOf(box.strictNumber()) >= 1;
            return one && !t.empty();
        },
        7);
    rule(
        [&] {
            const Text& t = box.text();
            const bool small = FloorOf(box.strictNumber()) <= 9;
            const bool nonZero = box.lenientNumber() != 0;
            return small && nonZero && !t.empty();
        },
        6);
}

void EMI::clearResults() {
    Command2.enabled = false;
    Text1.setText(u"0");
    Text13.setText(u"0");
    Text14.setText(u"0");
}

void EMI::Text1_Change() {
    for (TextBox* out : {&Text7, &Text8, &Text9, &Text10, &Text11, &Text12}) out->setText(WholeText(0));
}

void EMI::Text2_Change() { clearResults(); }
void EMI::Text3_Change() { clearResults(); }
void EMI::Text6_Change() { clearResults(); }

// Resume-next trap.
void EMI::Text4_Change() {
    Command2.enabled = false;
    resume([&] { Text1.setText(u"0"); });
    resume([&] { Text13.setText(u"0"); });
    resume([&] { Text14.setText(u"0"); });
    lengthRules(Text4, true);
}

// No trap. A pasted text that is no number makes the length rules raise error 13; the results of
// the old rate are cleared all the same before the error goes on, so no stale total stays in view.
void EMI::Text5_Change() {
    if (TextView(Text5.text()).substr(0, 2) == u"00") Text5.setText(Text5.text().substr(1));
    try {
        if (Text5.text() != u"." && !Text5.text().empty()) lengthRules(Text5, false);
    } catch (const RuntimeError&) {
        clearResults();
        throw;
    }
    clearResults();
}

void EMI::Text13_Change() { Command2.enabled = Text13.strictNumber() != 0; }

void EMI::Text14_Change() {
    Text14.setText(interestToThousandths(Text14.strictNumber()));
    auto zeroAll = [this] {
        for (TextBox* f : {&Text14, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12}) f->setText(u"0");
    };
    if (Text5.lenientNumber() == 0) zeroAll();
    if (Text13.lenientNumber() == 0) zeroAll();
    if (Text2.lenientNumber() > Text13.lenientNumber()) Text14.setText(u"0");
}

}  // namespace morvelin
