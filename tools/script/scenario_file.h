#pragma once
// What a scenario file holds: cases, each a list of lines to play in a fresh window, with the "#>"
// expectations among them. The one reader of the format: morvelin-script, the tests and the fuzzer's
// seed corpus all go through readScenarios.
//
//   ## case NAME                 a case: the lines up to the next heading
//   ## outline NAME              a procedure whose lines name columns as <column> ...
//   ## examples                  ... played once for each row of the table that follows,
//   | case | principal | ... |   as the case NAME_<case cell>; `\|` is a bar inside a cell
//
// A file with no heading is one case, named after the file. Lines before the first heading may only
// be comments.
#include <iosfwd>
#include <string>
#include <vector>

namespace morvelin {

struct ScenarioLine {
    int number = 0;    // in the file: for an outline, the line of the procedure
    std::string text;  // placeholders filled in
};

struct ScenarioCase {
    std::string name;
    std::string file;
    int line = 0;         // of its "## case" heading, or of its row in an examples table
    int outlineLine = 0;  // of its "## outline" heading; 0 for a plain case
    std::vector<ScenarioLine> lines;
};

// Reads every case of a scenario file; `file` names it in the cases and in errors. Throws
// ScriptError, with the line, for a file that breaks the format.
std::vector<ScenarioCase> readScenarios(std::istream& in, const std::string& file);
// The same for a file on disk; an unreadable file is a ScriptError too.
std::vector<ScenarioCase> readScenarioFile(const std::string& path);

// "FILE:LINE: case NAME" (with the example row for an outline), to start a report about the case.
std::string caseWhere(const ScenarioCase& c, int line);

}  // namespace morvelin
