#pragma once
// Whether Qt could open the window on a desktop's display, asked before Qt tries: where it cannot,
// Qt aborts with a message about reinstalling the program, which is never the cause.
#include <string>
#include <vector>

namespace morvelin::app {

// What stands in the way, a sentence for the user for each display that Qt would try in turn; none
// when one of them can be opened, or when a platform to be tried draws on no desktop's display
// (offscreen, vnc, eglfs ...). `platform` is Qt's platform list as given ("" when Qt chooses);
// `xDisplay` the X display named on the command line, "" for none.
std::vector<std::string> unreachableDisplays(const std::string& platform, const std::string& xDisplay);

// Closes the connection that found the X display reachable, which stays open until Qt holds its
// own: an X server resets when its last client leaves, and one with no window manager connected
// (Xvfb) would reset between the two connections, 40 ms before it takes Qt's.
void closeDisplayCheck();

}  // namespace morvelin::app
