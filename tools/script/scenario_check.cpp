#include "tools/script/scenario_check.h"

#include <functional>
#include <ostream>
#include <sstream>

#include "tools/script/script_runner.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

// Where `actual` lacks what `expected` names, as JSON pointers: objects are compared by the keys
// given, arrays element by element and by their length.
void differences(const Json& actual, const Json& expected, const std::string& at, std::vector<std::string>& out) {
    if (expected.is_object() && actual.is_object()) {
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key))
                out.push_back(at + "/" + key);
            else
                differences(actual[key], value, at + "/" + key, out);
        }
    } else if (expected.is_array() && actual.is_array() && actual.size() == expected.size()) {
        for (size_t i = 0; i < expected.size(); ++i)
            differences(actual[i], expected[i], at + "/" + std::to_string(i), out);
    } else if (actual != expected) {
        out.push_back(at);
    }
}

std::string shown(const Json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void compare(int line, const std::string& excerpt, const Json& state, std::vector<Mismatch>& out) {
    Json expected;
    try {
        expected = Json::parse(excerpt);
    } catch (const nlohmann::json::parse_error& e) {
        out.push_back(
            {line, "the expectation is no JSON (at character " + std::to_string(e.byte) + " after \"#>\")", {}, {}});
        return;
    }
    std::vector<std::string> where;
    differences(state, expected, "", where);
    for (const std::string& at : where) {
        const auto pointer = nlohmann::json::json_pointer(at);
        out.push_back({line, "differs at " + (at.empty() ? std::string("/") : at), shown(expected.at(pointer)),
                       state.contains(pointer) ? shown(state.at(pointer)) : std::string("(missing)")});
    }
}

}  // namespace

CaseOutcome checkCase(const ScenarioCase& c) {
    std::ostringstream dumps;
    std::ostringstream notes;
    ScriptRunner runner(dumps, notes);
    CaseOutcome outcome;
    for (const ScenarioLine& line : c.lines) {
        if (line.text.rfind("#>", 0) == 0) {
            ++outcome.checks;
            compare(line.number, line.text.substr(2), runner.state(), outcome.mismatches);
            continue;
        }
        try {
            runner.run(line.text);
        } catch (const ScriptError& e) {
            outcome.mismatches.push_back({line.number, e.message, {}, {}});
            break;
        }
    }
    return outcome;
}

int playCases(const std::vector<ScenarioCase>& cases, std::ostream& out, std::ostream& notes) {
    for (const ScenarioCase& c : cases) {
        ScriptRunner runner(out, notes);
        for (const ScenarioLine& line : c.lines) {
            try {
                runner.run(line.text);
            } catch (const ScriptError& e) {
                notes << caseWhere(c, line.number) << ": " << e.message << '\n';
                return 2;
            }
        }
    }
    return 0;
}

std::string describe(const ScenarioCase& c, const CaseOutcome& outcome) {
    std::string report;
    for (const Mismatch& m : outcome.mismatches) {
        report += caseWhere(c, m.line) + ": " + m.what + "\n";
        if (!m.expected.empty()) report += "  expected " + m.expected + "\n  got      " + m.got + "\n";
    }
    if (outcome.checks == 0 && outcome.mismatches.empty())
        report += caseWhere(c, c.line) + ": no expectation (a \"#> {...}\" line) to check\n";
    return report;
}

namespace {

// The cases of each file read in turn, checked, and summed up at the end.
class Tally {
public:
    explicit Tally(std::ostream& out) : out_(out) {}

    // `read` gives the cases of one file, or throws ScriptError when it cannot be read.
    void check(const std::function<std::vector<ScenarioCase>()>& read) {
        std::vector<ScenarioCase> cases;
        try {
            cases = read();
        } catch (const ScriptError& e) {
            out_ << e.message << '\n';
            unreadable_ = true;
            return;
        }
        for (const ScenarioCase& c : cases) {
            const CaseOutcome outcome = checkCase(c);
            if (outcome.passed()) {
                ++passed_;
            } else {
                ++failed_;
                out_ << describe(c, outcome);
            }
        }
    }

    int finish() {
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        if (unreadable_) return 2;
        return failed_ == 0 && passed_ > 0 ? 0 : 1;
    }

private:
    std::ostream& out_;
    int passed_ = 0;
    int failed_ = 0;
    bool unreadable_ = false;
};

}  // namespace

int checkFiles(const std::vector<std::string>& paths, std::ostream& out) {
    Tally tally(out);
    for (const std::string& path : paths) tally.check([&path] { return readScenarioFile(path); });
    return tally.finish();
}

int checkText(std::istream& in, const std::string& file, std::ostream& out) {
    Tally tally(out);
    tally.check([&] { return readScenarios(in, file); });
    return tally.finish();
}

}  // namespace morvelin
