// Scenario tables: each file under scenarios/ is one behaviour, each "## case NAME" block one row,
// played in a fresh window. A "#> {...}" line is an excerpt that the latest dump must contain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/script/script_runner.h"

namespace {

using Json = nlohmann::ordered_json;

struct Case {
    std::string id;    // test name: file stem and case name
    std::string file;  // for messages
    int firstLine = 0;
    std::vector<std::string> lines;
};

std::string identifier(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

std::vector<Case> loadCases() {
    std::vector<Case> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(MORVELIN_SCENARIOS))
        if (entry.path().extension() == ".scn") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.rfind("## case ", 0) == 0) {
                cases.push_back({identifier(path.stem().string() + "_" + line.substr(8)), path.filename().string(),
                                 number, {}});
            } else if (!cases.empty() && cases.back().file == path.filename().string()) {
                cases.back().lines.push_back(line);
            }
        }
    }
    return cases;
}

// Whether `actual` holds everything `expected` names: objects by their keys, arrays element by element.
bool contains(const Json& actual, const Json& expected, std::string& where) {
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) {
                where += "/" + key + " (missing)";
                return false;
            }
            where += "/" + key;
            if (!contains(actual[key], value, where)) return false;
            where.resize(where.rfind('/'));
        }
        return true;
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            where += "/" + std::to_string(i);
            if (!contains(actual[i], expected[i], where)) return false;
            where.resize(where.rfind('/'));
        }
        return true;
    }
    return actual == expected;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.file << " line " << c.firstLine; }

class Scenario : public testing::TestWithParam<Case> {};

TEST_P(Scenario, MatchesItsDumps) {
    const Case& c = GetParam();
    std::ostringstream out;
    std::ostringstream notes;
    morvelin::ScriptRunner runner(out, notes);
    std::string lastDump;
    size_t consumed = 0;
    int checks = 0;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const std::string& line = c.lines[i];
        const int number = c.firstLine + 1 + static_cast<int>(i);
        if (line.rfind("#> ", 0) == 0) {
            const std::string printed = out.str().substr(consumed);
            if (!printed.empty()) {
                const size_t end = printed.find_last_of('\n', printed.size() - 2);
                lastDump = printed.substr(end == std::string::npos ? 0 : end + 1);
                consumed = out.str().size();
            }
            ASSERT_FALSE(lastDump.empty()) << c.file << ":" << number << ": no dump to check";
            const Json expected = Json::parse(line.substr(3));
            const Json actual = Json::parse(lastDump);
            std::string where;
            if (!contains(actual, expected, where)) {
                const std::string path = where.substr(0, where.find(' '));
                const auto pointer = nlohmann::json::json_pointer(path);
                ADD_FAILURE() << c.file << ":" << number << ": differs at " << where << "\n  expected "
                              << expected.value(pointer, Json()).dump() << "\n  actual   "
                              << actual.value(pointer, Json()).dump();
            }
            ++checks;
            continue;
        }
        try {
            runner.run(line);
        } catch (const morvelin::ScriptError& e) {
            FAIL() << c.file << ":" << number << ": " << e.message;
        }
    }
    EXPECT_GT(checks, 0) << c.file << ": a case with no expectation";
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.id; });

}  // namespace
