/*
 * Turns the text of a scenario file into a flat list of cases ready to play. readScenarios feeds a
 * Reader one line at a time, and the headings decide where the lines after them go: to a case, an
 * outline's procedure, its examples table, or the preamble. An outline is not a case itself: the
 * rows of its table become cases, with the cells put in place of the column names. Line numbers
 * stay with the lines, so that errors and reports can point into the file. finish must come last,
 * since it closes an open outline and settles what the preamble was.
 */
#include "tools/script/scenario_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <optional>
#include <set>

#include "tools/script/script_runner.h"

namespace morvelin {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    // A blank string has to leave here: substr at npos would throw std::out_of_range.
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// Only a '#' in the first column counts, so an indented one is a command. An empty line passes
// too, which lets callers use front() on what remains.
bool isComment(std::string_view line) { return line.empty() || line.front() == '#'; }

// The cells of a table row "| a | b |", each trimmed; `\|` stands for a bar inside a cell.
std::vector<std::string> cellsOf(std::string_view row) {
    std::vector<std::string> cells;
    std::string cell;
    // Starts behind the opening bar, which exampleLine has checked. The row "| a\|b | | c |" gives
    // "a|b", "" and "c": an empty cell between bars is kept, so the cells still line up with the
    // columns.
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(trimmed(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    if (!trimmed(cell).empty()) cells.push_back(trimmed(cell));  // a row without its closing bar
    return cells;
}

// A row such as "|---|:--:|" under the header.
bool isSeparator(const std::vector<std::string>& cells) {
    // True for no cells at all, so a lone "|" is skipped like a separator. One empty cell makes
    // the row data.
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return !c.empty() && c.find_first_not_of("-:") == std::string::npos;
    });
}

bool isColumnName(std::string_view s) {
    // The casts matter: the <cctype> functions are undefined for a negative char, which a UTF-8
    // byte can be.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The outline being read. `columns` stays empty until the header row has been seen, and `rows`
// counts the cases made from the table.
struct Outline {
    std::string name;
    int line = 0;
    bool inExamples = false;
    std::vector<ScenarioLine> procedure;
    std::vector<std::string> columns;  // from the header row
    int rows = 0;
};

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    void line(int number, std::string text) {
        // Windows line ends leave a '\r' behind getline, and trimmed would not take it off a case
        // name.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        number_ = number;
        if (startsWith(text, "## case ")) {
            // Has to run before startCase: it clears current_, and the new case would otherwise
            // get no lines.
            finishOutline();
            startCase(trimmed(text.substr(8)), number);
        } else if (startsWith(text, "## outline ")) {
            finishOutline();
            outline_.emplace();
            outline_->name = trimmed(text.substr(11));
            outline_->line = number;
            if (!isColumnName(outline_->name)) fail("an outline needs a name of letters, digits and _");
        } else if (startsWith(text, "## examples")) {
            if (!outline_ || outline_->inExamples) fail("\"## examples\" belongs under an \"## outline\"");
            outline_->inExamples = true;
        } else if (outline_ && outline_->inExamples) {
            exampleLine(text);
        } else if (outline_) {
            // Comments are kept as well, so that placeholders in "#>" lines are filled like those
            // in commands.
            outline_->procedure.push_back({number, std::move(text)});
        } else if (current_ != nullptr) {
            current_->lines.push_back({number, std::move(text)});
        } else {
            // Held back, because only the end of the file tells whether these lines are a plain
            // script or the comments above the first case.
            preamble_.push_back({number, std::move(text)});
        }
    }

    // Gives the collected cases away, so it can be called once.
    std::vector<ScenarioCase> finish() {
        finishOutline();
        // An outline without rows has already failed in finishOutline, so no cases means no
        // headings. An empty file gives an empty list.
        if (cases_.empty()) {
            // A plain script: one case, the whole file.
            if (!preamble_.empty())
                cases_.push_back({std::filesystem::path(file_).stem().string(), file_, 1, 0, std::move(preamble_)});
            return std::move(cases_);
        }
        for (const ScenarioLine& l : preamble_) {
            if (isComment(l.text)) continue;
            number_ = l.number;
            fail("a command before the first case");
        }
        return std::move(cases_);
    }

private:
    // Blames the line in number_; a caller that finds the trouble in an earlier line sets number_
    // to it first.
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError{file_ + ":" + std::to_string(number_) + ": " + what};
    }

    void startCase(std::string name, int number) {
        if (name.empty()) fail("a case needs a name");
        // Names are unique over the whole file, generated ones included: "## case loan_low"
        // clashes with the row "low" of outline "loan".
        if (!names_.insert(name).second) fail("a second case named '" + name + "'");
        cases_.push_back({std::move(name), file_, number, 0, {}});
        // Good only until the next push_back, which may move the cases.
        current_ = &cases_.back();
    }

    void exampleLine(const std::string& text) {
        if (isComment(text)) return;
        if (text.front() != '|') fail("a line of an examples table must be a row: | ... |");
        const std::vector<std::string> cells = cellsOf(text);
        Outline& o = *outline_;
        if (o.columns.empty()) {
            if (cells.empty() || cells.front() != "case") fail("the first column of an examples table is 'case'");
            for (const std::string& c : cells) {
                if (!isColumnName(c)) fail("a column needs a name of letters, digits and _, not '" + c + "'");
                if (std::count(cells.begin(), cells.end(), c) > 1) fail("a second column named '" + c + "'");
            }
            o.columns = cells;
            // The procedure is complete by now, as it stands above the table, so one check against
            // the header covers all the rows.
            checkPlaceholders(o);
            return;
        }
        // Comes before the count, so a separator need not have as many cells as the header.
        if (isSeparator(cells)) return;
        if (cells.size() != o.columns.size())
            fail("a row of " + std::to_string(cells.size()) + " cells under " + std::to_string(o.columns.size()) +
                 " columns");
        std::map<std::string, std::string> values;
        for (size_t i = 0; i < cells.size(); ++i) values[o.columns[i]] = cells[i];
        // For outline "loan" with columns case and principal, the row "| low | 100 |" makes the
        // case "loan_low", and "type Text1 <principal>" becomes "type Text1 100".
        startCase(o.name + "_" + cells.front(), number_);
        current_->outlineLine = o.line;
        for (const ScenarioLine& l : o.procedure) current_->lines.push_back({l.number, filled(l.text, values)});
        current_ = nullptr;
        ++o.rows;
    }

    // Every <name> in the procedure must be a column: a misspelt one would be played as it stands.
    void checkPlaceholders(const Outline& o) {
        for (const ScenarioLine& l : o.procedure) {
            for (size_t open = l.text.find('<'); open != std::string::npos; open = l.text.find('<', open + 1)) {
                const size_t close = l.text.find('>', open);
                // With no '>' after this '<', there is none after a later one either.
                if (close == std::string::npos) break;
                const std::string name = l.text.substr(open + 1, close - open - 1);
                // Text between brackets that could not be a column name, such as "<a b>", is left
                // alone as ordinary text.
                if (isColumnName(name) && std::find(o.columns.begin(), o.columns.end(), name) == o.columns.end()) {
                    number_ = l.number;
                    fail("no column named '" + name + "' in the examples of outline '" + o.name + "'");
                }
            }
        }
    }

    // One pass from left to right: a filled-in value is not searched again, so a cell may itself
    // hold "<x>". In "<<a>" the first '<' finds no column "<a" and is copied, then "<a>" is
    // filled.
    static std::string filled(const std::string& text, const std::map<std::string, std::string>& values) {
        std::string out;
        for (size_t i = 0; i < text.size();) {
            const size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
            if (close != std::string::npos) {
                const auto value = values.find(text.substr(i + 1, close - i - 1));
                if (value != values.end()) {
                    out += value->second;
                    i = close + 1;
                    continue;
                }
            }
            out += text[i++];
        }
        return out;
    }

    void finishOutline() {
        current_ = nullptr;
        if (!outline_) return;
        if (outline_->rows == 0) {
            // The error points at the outline's heading, not at the line where its absence of rows
            // was noticed.
            number_ = outline_->line;
            fail("outline '" + outline_->name + "' has no examples");
        }
        outline_.reset();
    }

    std::string file_;
    int number_ = 0;
    std::vector<ScenarioCase> cases_;
    ScenarioCase* current_ = nullptr;  // the case that takes the next lines
    std::optional<Outline> outline_;
    std::vector<ScenarioLine> preamble_;
    std::set<std::string> names_;
};

}  // namespace

std::vector<ScenarioCase> readScenarios(std::istream& in, const std::string& file) {
    Reader reader(file);
    std::string text;
    // getline empties `text` before it reads, so reusing the moved-from string is fine.
    for (int number = 1; std::getline(in, text); ++number) reader.line(number, std::move(text));
    return reader.finish();
}

std::vector<ScenarioCase> readScenarioFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError{path + ": cannot be read"};
    std::vector<ScenarioCase> cases = readScenarios(in, path);
    // A folder opens, and fails at its first read.
    if (in.bad()) throw ScriptError{path + ": cannot be read"};
    return cases;
}

// `line` is the line being reported, which in an outline belongs to the procedure and is shared by
// its cases; the row's line tells them apart.
std::string caseWhere(const ScenarioCase& c, int line) {
    std::string where = c.file + ":" + std::to_string(line) + ": case " + c.name;
    if (c.outlineLine != 0) where += " (example row at line " + std::to_string(c.line) + ")";
    return where;
}

}  // namespace morvelin
