#pragma once
// What the command line asks of the program before its window opens: --help and --version (which
// need no display, so that a packager can run them in a build chroot, and fail when their text
// cannot be written), an unknown option or a second file refused, and a clear word when there is no
// display to open the window on or it cannot be reached, before Qt gives up with its own message. A
// file named on the command line is a plan, which the window opens in its schedule window.
#include <QString>
#include <optional>
#include <variant>

namespace morvelin::app {

// What the window opens with: the plan file named on the command line, if one is.
struct Opening {
    std::optional<QString> planFile;
};

// The exit status when the program ends here, having written what it had to; else what the window
// opens with. Qt's own options (-platform, -style, -display ...) are let through for Qt.
std::variant<int, Opening> handleCommandLine(int argc, char** argv);

}  // namespace morvelin::app
