// morvelin-script [FILE]: plays a scenario of user actions against the calculator, without a screen.
#include <fstream>
#include <iostream>

#include "tools/script/script_runner.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: morvelin-script [FILE]\n";
        return 2;
    }
    morvelin::ScriptRunner runner(std::cout, std::cerr);
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "morvelin-script: cannot read " << argv[1] << '\n';
            return 2;
        }
        return runner.runAll(file);
    }
    return runner.runAll(std::cin);
}
