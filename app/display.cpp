#include "app/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#ifdef MORVELIN_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace morvelin::app {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

#ifdef MORVELIN_HAVE_XCB
// The connection that found the X display reachable, until closeDisplayCheck.
xcb_connection_t* held = nullptr;
#endif

// A connection to the X server, as Qt's xcb platform makes it (address and authorisation), kept
// open when made.
std::optional<std::string> xProblem(const std::string& named) {
    const std::string name = named.empty() ? environment("DISPLAY") : named;
    if (name.empty()) return "no X display is named (DISPLAY is not set)";
#ifdef MORVELIN_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return "cannot open display " + name;
    }
    closeDisplayCheck();
    held = connection;
#endif
    return std::nullopt;
}

// The compositor's socket, found as libwayland-client finds it.
std::optional<std::string> waylandProblem() {
    if (!environment("WAYLAND_SOCKET").empty()) return std::nullopt;  // a connection handed over
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    std::string path = name;
    if (path.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return "cannot connect to the Wayland display " + name + " (XDG_RUNTIME_DIR is not set)";
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return "cannot connect to the Wayland display " + name;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0) ::close(socket);
    if (!connected) return "cannot connect to the Wayland display " + name;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> unreachableDisplays(const std::string& platform, const std::string& xDisplay) {
    // The platforms Qt tries, in its order: a list given, or with none given the Wayland
    // compositor of a Wayland session first, then X (a desktop build's default).
    std::vector<std::string> tried;
    if (platform.empty()) {
        if (!environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland")
            tried.push_back("wayland");
        tried.push_back("xcb");
    } else {
        for (std::size_t at = 0; at <= platform.size();) {
            const std::size_t end = std::min(platform.find(';', at), platform.size());
            const std::string entry = platform.substr(at, end - at);
            tried.push_back(entry.substr(0, entry.find(':')));  // without its options
            at = end + 1;
        }
    }
    std::vector<std::string> problems;
    for (const std::string& name : tried) {
        std::optional<std::string> problem;
        if (name == "xcb")
            problem = xProblem(xDisplay);
        else if (name.rfind("wayland", 0) == 0)
            problem = waylandProblem();
        else
            return {};  // a platform that needs no desktop's display
        if (!problem) return {};
        problems.push_back(*problem);
    }
    return problems;
}

void closeDisplayCheck() {
#ifdef MORVELIN_HAVE_XCB
    if (held != nullptr) xcb_disconnect(held);
    held = nullptr;
#endif
}

}  // namespace morvelin::app
