// A field's number readings follow its text through every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "form/controls.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace morvelin {
namespace {

std::optional<ErrorNumber> strictError(const std::function<double()>& read, double& value) {
    try {
        value = read();
        return std::nullopt;
    } catch (const RuntimeError& e) {
        return e.number();
    }
}

// The box's readings against a fresh read of its current text.
void expectFreshReadings(const TextBox& box) {
    double cached = 0;
    double fresh = 0;
    const auto cachedError = strictError([&] { return box.strictNumber(); }, cached);
    const auto freshError = strictError([&] { return StrictNumber(box.text()); }, fresh);
    EXPECT_EQ(cachedError, freshError);
    if (!freshError) {
        EXPECT_EQ(cached, fresh);
    }
    EXPECT_EQ(box.lenientNumber(), LenientNumber(box.text()));
}

TEST(TextBoxReadings, FollowEachChangeOfTheText) {
    TextBox box("Text6");
    int changes = 0;
    box.change = [&] {
        ++changes;
        expectFreshReadings(box);  // already the new text's, inside the change reaction
    };
    const std::function<void()> steps[] = {
        [&] { box.setText(u"8884.88"); },
        [&] { box.setText(u"8884.88"); },  // no change
        [&] { box.edit(u"x"); },           // "8884.88x": strictly no number
        [&] { box.erase(true); },
        [&] {
            box.setSelStart(0);
            box.edit(u"1");
        },
        [&] { box.setText(u"1e400"); },  // beyond the double range
        [&] { box.setText(u" 12 "); },
        [&] {
            box.setSelStart(1);
            box.erase(false);
        },
        [&] { box.setText(u""); },
    };
    for (const auto& step : steps) {
        step();
        SCOPED_TRACE(std::string(box.text().begin(), box.text().end()));
        expectFreshReadings(box);
    }
    EXPECT_EQ(changes, 8);
}

}  // namespace
}  // namespace morvelin
