#pragma once
// What the command line asks of the program before its window opens: --help and --version (which
// need no display, so that a packager can run them in a build chroot, and fail when their text
// cannot be written), an unknown option or argument refused, and a clear word when there is no
// display to open the window on or it cannot be reached, before Qt gives up with its own message.
#include <optional>

namespace morvelin::app {

// The exit status when the program ends here, having written what it had to; nothing when the
// window is to open. Qt's own options (-platform, -style, -display ...) are let through for Qt.
std::optional<int> handleCommandLine(int argc, char** argv);

}  // namespace morvelin::app
