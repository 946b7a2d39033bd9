// morvelin-script: plays scenarios of user actions against the calculator, without a screen, or
// checks the expectations written into them.
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/script/scenario_check.h"
#include "tools/script/script_runner.h"

namespace {

// Goes to standard output when asked for, with status 0, and to standard error after a wrong call,
// with status 2.
const char Usage[] =
    "usage: morvelin-script [FILE]           plays FILE (or standard input), one dump a line on standard output\n"
    "       morvelin-script --check FILE...  plays each case of each FILE in a fresh window and checks its\n"
    "                                        \"#>\" expectations; prints each mismatch, then \"N passed, N failed\"\n"
    "       morvelin-script --help           prints this text\n"
    "The language is described in docs/morvelin-script.md.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace morvelin;
    // A file that would grow beyond the size the shell allows ("ulimit -f") is not written, and the
    // plan says why, instead of the signal ending the driver.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    if (!args.empty() && args[0] == "--check") {
        if (args.size() < 2) {
            std::cerr << Usage;
            return 2;
        }
        return checkFiles({args.begin() + 1, args.end()}, std::cout);
    }
    if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) {
        std::cerr << Usage;
        return 2;
    }
    try {
        const std::vector<ScenarioCase> cases =
            args.empty() ? readScenarios(std::cin, "<stdin>") : readScenarioFile(args[0]);
        return playCases(cases, std::cout, std::cerr);
    } catch (const ScriptError& e) {
        std::cerr << "morvelin-script: " << e.message << '\n';
        return 2;
    }
}
