// The reader and checker of scenario files, through which morvelin-script --check, these tests and
// the fuzzer's seed corpus all go. Each row is a small scenario file, the report that checking it
// gives and its exit status: a checker that passed everything, or lost a line number, would let
// every scenario table lie.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "tools/script/scenario_check.h"

namespace {

using namespace morvelin;

struct Row {
    std::string name;
    std::string file;    // the scenario text, read as "t.scn"
    std::string report;  // what checking it reports: each failure, then "N passed, N failed"
    int status;          // the exit status of morvelin-script --check
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// What morvelin-script --check prints for the text, and its exit status.
std::pair<std::string, int> checked(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out;
    const int status = checkText(in, "t.scn", out);
    return {out.str(), status};
}

const Row Rows[] = {
    {"expectation_met",
     "## case a\ntype Text2 5\n#> {\"focus\": \"Text2\", \"controls\": {\"Text2\": {\"text\": \"5\"}}}\n",
     "1 passed, 0 failed\n", 0},
    {"differing_value_with_line_expected_and_got",
     "# a comment\n\n## case a\ntype Text2 5\n#> {\"controls\": {\"Text2\": {\"text\": \"6\"}}}\n",
     "t.scn:5: case a: differs at /controls/Text2/text\n  expected \"6\"\n  got      \"5\"\n0 passed, 1 failed\n", 1},
    {"every_difference_of_one_line",
     "## case a\n#> {\"focus\": \"Text2\", \"controls\": {\"Text2\": {\"text\": \"0\"}, \"Text99\": {}}}\n",
     "t.scn:2: case a: differs at /focus\n  expected \"Text2\"\n  got      \"Combo1\"\n"
     "t.scn:2: case a: differs at /controls/Text99\n  expected {}\n  got      (missing)\n0 passed, 1 failed\n",
     1},
    {"arrays_compare_by_length", "## case a\nclick Thanks\n#> {\"messages\": []}\n",
     "t.scn:3: case a: differs at /messages\n  expected []\n  got      "
     "[{\"text\":\"I would like to sincerely thank Ferrowin for his suggestions to improve this program.\","
     "\"title\":\"Thanks\"}]\n0 passed, 1 failed\n",
     1},
    // A "#>" sees the state where it stands: no dump line needed, and none stale.
    {"check_without_dump_sees_the_state_at_that_point",
     "## case a\ntype Text2 5\ndump\ntype Text2 7\n#> {\"controls\": {\"Text2\": {\"text\": \"57\"}}}\n",
     "1 passed, 0 failed\n", 0},
    {"check_after_dump_sees_its_messages",
     "## case a\nclick Thanks\ndump\n#> {\"messages\": [{\"title\": \"Thanks\"}]}\n#> {\"messages\": [{}]}\n",
     "1 passed, 0 failed\n", 0},
    {"messages_since_the_last_check",
     "## case a\nclick Thanks\n#> {\"messages\": [{}]}\ntype Text2 5\n#> {\"messages\": []}\n", "1 passed, 0 failed\n",
     0},
    {"each_case_in_a_fresh_window",
     "## case a\ntype Text2 5\n#> {\"controls\": {\"Text2\": {\"text\": \"5\"}}}\n"
     "## case b\n#> {\"focus\": \"Combo1\", \"controls\": {\"Text2\": {\"text\": \"0\"}}}\n",
     "2 passed, 0 failed\n", 0},
    {"case_without_expectation_fails", "## case a\ntype Text2 5\n",
     "t.scn:1: case a: no expectation (a \"#> {...}\" line) to check\n0 passed, 1 failed\n", 1},
    {"empty_file_checks_nothing", "", "0 passed, 0 failed\n", 1},
    {"unknown_command_stops_the_case_at_its_line", "## case a\ntype Text2 5\nwobble Text2\n#> {}\n## case b\n#> {}\n",
     "t.scn:3: case a: unknown command 'wobble'\n1 passed, 1 failed\n", 1},
    // The decimal sign of the locale holds from its line to the end of its case.
    {"decimal_sign_for_the_rest_of_its_case",
     "## case a\ntype Text4 1,5\ndecimal-sign ,\ntype Text5 1,5\n"
     "#> {\"controls\": {\"Text4\": {\"text\": \"15\"}, \"Text5\": {\"text\": \"1.5\"}}}\n"
     "## case b\ntype Text5 1,5\n#> {\"controls\": {\"Text5\": {\"text\": \"15\"}}}\n",
     "2 passed, 0 failed\n", 0},
    {"decimal_sign_of_one_character", "## case a\ndecimal-sign ,,\n#> {}\n## case b\ndecimal-sign 5\n#> {}\n",
     "t.scn:2: case a: decimal-sign needs one character, not ',,'\n"
     "t.scn:5: case b: decimal-sign needs one character, not '5'\n0 passed, 2 failed\n",
     1},
    {"expectation_that_is_no_json", "## case a\n#> {\"focus\": }\n",
     "t.scn:2: case a: the expectation is no JSON (at character 12 after \"#>\")\n0 passed, 1 failed\n", 1},
    {"select_moves_the_selection",
     "## case a\ntype Text2 12345\nselect Text2 1 3\n#> {\"controls\": {\"Text2\": {\"selStart\": 1, \"selLength\": "
     "3}}}\n",
     "1 passed, 0 failed\n", 0},
    {"file_without_headings_is_one_case", "type Text2 5\n#> {\"controls\": {\"Text2\": {\"text\": \"6\"}}}\n",
     "t.scn:2: case t: differs at /controls/Text2/text\n  expected \"6\"\n  got      \"5\"\n0 passed, 1 failed\n", 1},
    // Outlines: one case per row of examples, the cells put in for the placeholders.
    {"outline_one_case_per_row",
     "## outline principal\ntype Text2 <typed>\n#> {\"controls\": {\"Text2\": {\"text\": \"<shown>\"}}}\n"
     "## examples\n| case | typed | shown |\n|------|-------|-------|\n| plain | 5 | 5 |\n| wrong | 7 | 8 |\n"
     "| cut | 12345678901234567 | 1234567890123456 |\n",
     "t.scn:3: case principal_wrong (example row at line 8): differs at /controls/Text2/text\n"
     "  expected \"8\"\n  got      \"7\"\n2 passed, 1 failed\n",
     1},
    {"outline_cell_with_bar_and_empty_cell",
     "## outline pasted\nclick Info\npaste Text17 <text>\n"
     "#> {\"controls\": {\"Text17\": {\"text\": \"<text> morvelin@example.org\"}}}\n"
     "## examples\n| case | text |\n| bar | a\\|b |\n| empty | |\n",
     "2 passed, 0 failed\n", 0},
    {"outline_beside_cases",
     "## case first\n#> {}\n## outline o\n#> {\"focus\": \"<f>\"}\n## examples\n| case | f |\n| x | Combo1 |\n"
     "## case last\n#> {}\n",
     "3 passed, 0 failed\n", 0},
    // Files that break the format are refused as a whole, with the line.
    {"placeholder_without_column", "## outline o\ntype Text2 <typo>\n## examples\n| case | typed |\n| a | 1 |\n",
     "t.scn:2: no column named 'typo' in the examples of outline 'o'\n0 passed, 0 failed\n", 2},
    {"row_with_too_few_cells", "## outline o\n#> {}\n## examples\n| case | a | b |\n| x | 1 |\n",
     "t.scn:5: a row of 2 cells under 3 columns\n0 passed, 0 failed\n", 2},
    {"first_column_not_case", "## outline o\n#> {}\n## examples\n| name | a |\n",
     "t.scn:4: the first column of an examples table is 'case'\n0 passed, 0 failed\n", 2},
    {"outline_without_examples", "## outline o\n#> {}\n## case a\n#> {}\n",
     "t.scn:1: outline 'o' has no examples\n0 passed, 0 failed\n", 2},
    {"command_in_an_examples_table", "## outline o\n#> {}\n## examples\n| case |\n| a |\nclick Com\n",
     "t.scn:6: a line of an examples table must be a row: | ... |\n0 passed, 0 failed\n", 2},
    {"examples_without_outline", "## case a\n#> {}\n## examples\n",
     "t.scn:3: \"## examples\" belongs under an \"## outline\"\n0 passed, 0 failed\n", 2},
    {"two_cases_of_one_name", "## case a\n#> {}\n## case a\n#> {}\n",
     "t.scn:3: a second case named 'a'\n0 passed, 0 failed\n", 2},
    {"row_named_like_a_case", "## case o_x\n#> {}\n## outline o\n#> {}\n## examples\n| case |\n| x |\n",
     "t.scn:7: a second case named 'o_x'\n0 passed, 0 failed\n", 2},
    {"command_before_the_first_case", "type Text2 5\n## case a\n#> {}\n",
     "t.scn:1: a command before the first case\n0 passed, 0 failed\n", 2},
};

class ScenarioFile : public testing::TestWithParam<Row> {};

TEST_P(ScenarioFile, ReportsAsWritten) {
    const auto [report, status] = checked(GetParam().file);
    EXPECT_EQ(report, GetParam().report);
    EXPECT_EQ(status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScenarioFile, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
