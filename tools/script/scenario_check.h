#pragma once
// Playing and checking scenario cases: each case is played in a fresh window, and each "#> {...}" line is an
// excerpt of JSON that the state of the window at that point must contain (objects by the keys
// given, arrays element by element). morvelin-script --check and the tests report through here.
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/script/scenario_file.h"

namespace morvelin {

struct Mismatch {
    int line = 0;
    std::string what;      // "differs at /controls/Text6/text", or why the case could not go on
    std::string expected;  // JSON; empty when `what` says it all
    std::string got;
};

struct CaseOutcome {
    std::vector<Mismatch> mismatches;
    int checks = 0;  // "#>" lines reached
    // A case passes when it checked something and everything it checked held.
    bool passed() const { return checks > 0 && mismatches.empty(); }
};

CaseOutcome checkCase(const ScenarioCase& c);

// Plays each case in a fresh window, printing its dumps on `out` and what the window did not take
// on `notes`; "#>" lines are not checked. Returns the exit status: 0, or 2 after a line that the
// language does not have (reported on `notes` with its file and line).
int playCases(const std::vector<ScenarioCase>& cases, std::ostream& out, std::ostream& notes);

// One report per mismatch, "FILE:LINE: case NAME: what" and the expected and the got value below it;
// for a case that checked nothing, one line saying so.
std::string describe(const ScenarioCase& c, const CaseOutcome& outcome);

// Checks every case of every file, writes each failure's report and then "N passed, N failed" to
// `out`; returns the exit status: 0 when every case passed, 1 when one failed or no case ran, 2 when
// a file could not be read (or breaks the format, reported with its line). What morvelin-script
// --check does.
int checkFiles(const std::vector<std::string>& paths, std::ostream& out);
// The same for the scenario text `in`, read as the file named `file`.
int checkText(std::istream& in, const std::string& file, std::ostream& out);

}  // namespace morvelin
