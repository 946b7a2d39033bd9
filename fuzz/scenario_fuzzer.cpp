// Coverage-guided fuzzing of whole scenarios: the input becomes a bounded sequence of user actions
// (picks, focus moves, typing, keys, clicks of buttons and menu items, pastes of arbitrary text),
// played against the window headlessly. After every action the invariants are checked; a breach
// aborts with its description and the scenario that reproduces it, in the scenario language.
//
// Two input forms:
// - an input whose first byte is '#' is a scenario file (the project's scenario files are the seed
//   corpus), read by the driver's own reader: each case in a fresh window, unknown commands skipped;
// - any other input is decoded byte by byte into actions (see playActions), each a line of the
//   driver's language.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/emi.h"
#include "runtime/text.h"
#include "tools/script/invariants.h"
#include "tools/script/scenario_file.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

// Bounds that keep every input quick: each action returns within milliseconds (the longest are the
// rate and count searches), so an input takes well under a second even with the sanitizers.
constexpr int MaxActions = 48;
constexpr std::size_t MaxTypedLength = 24;
constexpr std::size_t MaxPasteLength = 512;
constexpr std::size_t MaxHugeLength = 70000;
// Enough for the longest scenario file of the tree, its outlines played row by row.
constexpr std::size_t MaxScenarioLines = 400;
constexpr std::size_t MaxScenarioLineLength = 4096;

// One window, watched, with the lines played into it so far.
class Session {
public:
    Session() : out_(nullptr), notes_(nullptr) { fresh(); }

    void fresh() {
        monitor_.reset();
        runner_ = std::make_unique<ScriptRunner>(out_, notes_);
        monitor_ = std::make_unique<ActionMonitor>(runner_->window());
        played_.push_back("## case fresh window");
        if (trace_) std::fprintf(stderr, "## case fresh window\n");
    }

    EMI& window() { return runner_->window(); }
    ScriptRunner& runner() { return *runner_; }
    bool ended() const { return runner_->ended(); }

    // Plays one action, described by its scenario line, and checks the invariants after it.
    void play(const std::string& line, const std::function<void()>& action) {
        played_.push_back(line);
        if (trace_) {
            // MORVELIN_FUZZ_TRACE: each line on stderr before it runs, so that a crash in the middle of
            // an action still leaves its scenario behind.
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        monitor_->beginAction(runner_->platform());
        try {
            action();
        } catch (const ScriptError&) {
            throw;
        } catch (const std::exception& e) {
            breach(std::string("an exception left the window: ") + e.what());
        } catch (...) {
            breach("an exception of unknown type left the window");
        }
        // After END or Close the driver has printed its last dump, which took the messages.
        if (ended()) return;
        if (auto what = checkInvariants(window(), runner_->platform(), monitor_.get())) breach(*what);
    }

    void forgetLast() { played_.pop_back(); }

    [[noreturn]] void breach(const std::string& what) const {
        std::fprintf(stderr, "\n==== Morvelin invariant breach: %s\n", what.c_str());
        std::fprintf(stderr, "==== Scenario that reproduces it (each \"## case\" is a fresh window):\n");
        writeScenario(stderr);
        std::fprintf(stderr, "==== end of scenario\n");
        if (const char* path = std::getenv("MORVELIN_FUZZ_SCENARIO")) {
            if (std::FILE* f = std::fopen(path, "wb")) {
                writeScenario(f);
                std::fclose(f);
            }
        }
        std::fflush(stderr);
        std::abort();
    }

    // The lines played so far, byte for byte (texts may hold any byte but a line break).
    void writeScenario(std::FILE* f) const {
        for (const std::string& line : played_) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fputc('\n', f);
        }
    }

    // After the last action the window must still calculate: with the notes and the about panel
    // closed, a click on CALCULATE is taken and runs the Calculate command (a second click when the
    // first was spent on a message box of the field left). Then one dump, which reads every text the
    // way the driver prints it.
    void finish() {
        if (ended()) return;
        finalCalculate();
        runner_->dump();
    }

    void finalCalculate() {
        EMI& w = window();
        if (w.Frame5.visible || w.Frame6.visible) return;
        const int before = monitor_->calculateClicks();
        bool taken = false;
        const std::size_t messages = runner_->platform().messages.size();
        play("click Com", [&] { taken = w.userClick(w.Com); });
        if (!taken && runner_->platform().messages.size() > messages && w.focus() == &w.Com)
            play("click Com", [&] { taken = w.userClick(w.Com); });
        if (!taken || monitor_->calculateClicks() != before + 1)
            breach("invariant 3: CALCULATE could not be clicked after the last action, or its click did not run");
    }

private:
    std::ostream out_;    // no buffer: dumps go nowhere
    std::ostream notes_;  // likewise the driver's notes
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<ActionMonitor> monitor_;  // after runner_: goes first
    std::vector<std::string> played_;
    bool trace_ = std::getenv("MORVELIN_FUZZ_TRACE") != nullptr;
};

// --- Scenario text ---------------------------------------------------------------------------

// Read as morvelin-script reads it: each case (an outline gives one a row) in a fresh window, every
// line played and checked. A text that breaks the format plays nothing; a line the language does
// not have does nothing.
void playScenario(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<ScenarioCase> cases;
    try {
        cases = readScenarios(in, "input");
    } catch (const ScriptError&) {
        return;
    }
    Session s;
    std::size_t lines = 0;
    for (const ScenarioCase& c : cases) {
        if (&c != &cases.front()) {
            s.finish();
            s.fresh();
        }
        for (const ScenarioLine& line : c.lines) {
            if (lines >= MaxScenarioLines) break;
            std::string_view command = line.text;
            if (command.size() > MaxScenarioLineLength) command = command.substr(0, MaxScenarioLineLength);
            // Dumps change nothing in the window; one at the end is enough (see finish).
            if (command.empty() || command.front() == '#' || command == "dump") continue;
            if (s.ended()) break;
            ++lines;
            try {
                s.play(std::string(command), [&] { s.runner().run(command); });
            } catch (const ScriptError&) {
                s.forgetLast();  // no such command, control, item or key: nothing happened
            }
        }
    }
    s.finish();
}

// --- Byte-coded actions ----------------------------------------------------------------------

const char* const InputFields[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text1"};
const char* const AnyControls[] = {"Combo1", "Text1",    "Text2",    "Text3",    "Text4",   "Text5",
                                   "Text6",  "Text7",    "Text8",    "Text9",    "Text10",  "Text11",
                                   "Text12", "Text13",   "Text14",   "Text15",   "Text16",  "Text17",
                                   "Com",    "Command1", "Command2", "Command3", "Command4"};

const char* const KeyNames[] = {"Enter", "Backspace", "Delete", "Tab",   "ShiftTab", "Left",  "Right",      "Home",
                                "End",   "Up",        "Down",   "CtrlC", "CtrlV",    "CtrlX", "ShiftInsert"};

// Figures at and around the limits of the fields and the calculations, and texts that are no
// figures at all, a line for each kind.
// clang-format off
const char* const Figures[] = {
    "0", "1", "2", "5", "9", "10", "12", "24", "36", "60", "100", "240", "1000", "9000", "100000", "120000",
    "99", "99.9999", "99.99999", "100.0001", "0.01", "0.009", "0.005", "0.0001", "0.0000001", "14.4521",
    "8791.59", "8884.88", "8333.33", "8333.34", "105499.08", "42.1", "1010.4",
    "9999", "10000", "32767", "32768", "-32768", "-32769", "65535", "1023", "1024", "1100",
    "366", "367", "365", "400",
    "9999999999999999", "999999999999999", "1000000000000000", "123456789012345", "0.000000000000001",
    "1E+15", "1.23456789012346E+15", "1E-05", "1e308", "1.7976931348623157e308", "1e309", "-1e309",
    "4.9e-324", "2.2250738585072014e-308", "1e-320",
    ".", "", " ", "  ", "\t", "5.", "0.", ".5", ".0", "00", "007", "-0", "-1", "+5", "1e5", "1E5", "1e+3",
    "1.5e+10", "12345e+3", ".00e+1", " 12 ", "12 ", " 12", "\t5", "5\t",
    "1.#INF", "inf", "-inf", "NaN", "nan", "Infinity", "0x10", "1,000", "1 000", "1_000", "1e", "e5",
    "\xd9\xa1\xd9\xa2", "\xef\xbc\x91\xef\xbc\x92", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x92\xb0",
    "\xff\xfe", "\r", "\x01\x02\x7f", "\xed\xa0\x80"};
// clang-format on

template <class T, std::size_t N>
const T& pickFrom(FuzzedDataProvider& in, const T (&items)[N]) {
    return items[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

const char* const AnyTextBoxes[] = {"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",
                                    "Text7",  "Text8",  "Text9",  "Text10", "Text11", "Text12",
                                    "Text13", "Text14", "Text15", "Text16", "Text17"};

// Mostly the six input fields, sometimes any control.
std::string controlName(FuzzedDataProvider& in) {
    if (in.ConsumeIntegral<std::uint8_t>() < 176) return pickFrom(in, InputFields);
    return pickFrom(in, AnyControls);
}

// Likewise, but always a text box (what a paste needs).
std::string textBoxName(FuzzedDataProvider& in) {
    if (in.ConsumeIntegral<std::uint8_t>() < 200) return pickFrom(in, InputFields);
    return pickFrom(in, AnyTextBoxes);
}

// A text that one scenario line can carry: no line break, no carriage return at its end (the
// driver drops one there).
std::string lineSafe(std::string s) {
    std::erase(s, '\n');
    while (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}

std::string digits(FuzzedDataProvider& in) {
    std::string s;
    if (in.ConsumeIntegral<std::uint8_t>() < 24) s += in.ConsumeBool() ? "-" : "+";
    const int n = in.ConsumeIntegralInRange(1, 20);
    const int point = in.ConsumeIntegralInRange(-1, n);
    for (int i = 0; i < n; ++i) {
        if (i == point) s += '.';
        s += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
    }
    if (in.ConsumeIntegral<std::uint8_t>() < 32) {
        s += in.ConsumeBool() ? 'E' : 'e';
        if (in.ConsumeBool()) s += in.ConsumeBool() ? '-' : '+';
        s += std::to_string(in.ConsumeIntegralInRange(0, 400));
    }
    return s;
}

// What the user types: figures character by character, or keys from a small alphabet.
std::string typedText(FuzzedDataProvider& in) {
    const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
    if (how < 96) return lineSafe(pickFrom(in, Figures));
    if (how < 176) return digits(in);
    static const char* const Alphabet[] = {"0", "1", "2", "3",  "4",  "5",    "6",    "7",    "8",        "9",
                                           "0", "1", "9", ".",  ".",  " ",    "-",    "+",    "e",        "E",
                                           "a", "x", ",", "\t", "\b", "\x03", "\x16", "\x18", "\xc3\xa9", "\xd9\xa3"};
    std::string s;
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, MaxTypedLength);
    for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) s += pickFrom(in, Alphabet);
    return s;
}

// What the user pastes: figures, figures with something around them, raw bytes of any kind, and
// now and then a huge text.
std::string pastedText(FuzzedDataProvider& in) {
    const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
    std::string s;
    if (how < 96) {
        s = pickFrom(in, Figures);
    } else if (how < 144) {
        s = digits(in);
    } else if (how < 176) {
        s = std::string(pickFrom(in, Figures)) + pickFrom(in, Figures);
    } else if (how < 250) {
        s = in.ConsumeRandomLengthString(MaxPasteLength);
    } else if (how < 254) {
        s = std::string(pickFrom(in, Figures)) + " " + digits(in);
    } else {
        const std::string unit = in.ConsumeBool() ? std::string(pickFrom(in, Figures)) : digits(in);
        const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(1, MaxHugeLength);
        while (!unit.empty() && s.size() < length) s += unit;
    }
    return lineSafe(std::move(s));
}

// One key for the `key` command: a named key or one character (one UTF-16 unit, no line break).
std::string keyText(FuzzedDataProvider& in) {
    const std::uint8_t how = in.ConsumeIntegral<std::uint8_t>();
    if (how < 200) return pickFrom(in, KeyNames);
    if (how < 240) {
        static const char Printable[] = "0123456789.-+eE ,a";
        return std::string(1, Printable[in.ConsumeIntegralInRange<std::size_t>(0, sizeof Printable - 2)]);
    }
    char16_t c = in.ConsumeIntegral<char16_t>();
    if (c == u'\n' || c == u'\r' || (c >= 0xD800 && c < 0xE000)) c = u'?';
    return toUtf8(TextView(&c, 1));
}

// What a click lands on. END and Close end the session, so they come rarely.
std::string clickTarget(FuzzedDataProvider& in) {
    const std::uint8_t b = in.ConsumeIntegral<std::uint8_t>();
    if (b < 90) return "Com";
    if (b < 150) return "Command2";
    if (b < 190) return "Command3";
    if (b < 210) return "Info";
    if (b < 230) return "Command4";
    if (b < 250) return "Thanks";
    if (in.ConsumeIntegral<std::uint8_t>() == 0xFF) return b < 253 ? "Command1" : "Close";
    return "Com";
}

// Alt with a letter. END has "&END", so "E" comes rarely.
char16_t accessLetter(FuzzedDataProvider& in) {
    static const char16_t Letters[] = {u'C', u'A', u'O', u'c', u'a', u'o', u'C', u'A', u'O', u'X'};
    const std::uint8_t b = in.ConsumeIntegral<std::uint8_t>();
    if (b == 0xFF) return in.ConsumeBool() ? u'E' : u'e';
    return Letters[b % std::size(Letters)];
}

// The access key has no command of its own in the scenario language: it clicks the first button
// that marks the letter and could take a click then, so the scenario gets that click.
void accessKey(Session& s, char16_t letter) {
    EMI& w = s.window();
    const char16_t upper = letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - u'a' + u'A') : letter;
    std::string line = "# Alt+" + toUtf8(TextView(&letter, 1)) + ": no button takes it";
    for (Button* b : w.buttons()) {
        if (b->accessKey() == upper && w.canTakeFocus(*b, false)) {
            line = "click " + b->name();
            break;
        }
    }
    s.play(line, [&] { w.userAccessKey(letter); });
}

void playActions(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Session s;
    static const char* const Modes[] = {"Equated Installment", "Rate of Interest", "Total Number of Installments",
                                        "Principal Amount"};
    for (int n = 0; n < MaxActions && in.remaining_bytes() > 0 && !s.ended(); ++n) {
        const std::uint8_t op = in.ConsumeIntegral<std::uint8_t>();
        std::string line;
        if (op < 20) {
            line = std::string("pick ") + pickFrom(in, Modes);
        } else if (op < 40) {
            line = "focus " + controlName(in);
        } else if (op < 50) {
            const std::string name = controlName(in);
            const int start = in.ConsumeIntegralInRange(-1, 20);
            const int length =
                in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, 20) : in.ConsumeIntegral<std::int16_t>();
            line = "select " + name + " " + std::to_string(start) + " " + std::to_string(length);
        } else if (op < 110) {
            line = "type " + controlName(in) + " " + typedText(in);
        } else if (op < 155) {
            line = "key " + controlName(in) + " " + keyText(in);
        } else if (op < 200) {
            line = "click " + clickTarget(in);
        } else if (op < 212) {
            accessKey(s, accessLetter(in));
            continue;
        } else {
            line = "paste " + textBoxName(in) + " " + pastedText(in);
        }
        try {
            s.play(line, [&] { s.runner().run(line); });
        } catch (const ScriptError& e) {
            s.breach("the fuzzer made a line the driver does not take (" + e.message + ")");
        }
    }
    s.finish();
}

}  // namespace

// libFuzzer's entry point, called once an input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == '#')
        playScenario(std::string_view(reinterpret_cast<const char*>(data), size));
    else
        playActions(data, size);
    return 0;
}
