#pragma once
// The scenario language of morvelin-script: one user action a line, played against the window.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "form/emi.h"
#include "tools/script/recording_platform.h"

namespace morvelin {

// A command that the language does not have, or a control it does not know.
struct ScriptError {
    std::string message;
};

class ScriptRunner {
public:
    // `out` receives each dump, one JSON line; `notes` what the window would not take.
    ScriptRunner(std::ostream& out, std::ostream& notes);

    // Plays one line. Throws ScriptError for an unknown command, control or key.
    void run(std::string_view line);
    // Plays a whole script; returns the exit status: 0, or 2 after a ScriptError (reported on `notes`).
    int runAll(std::istream& in);

    // The state as one JSON object; clears the messages recorded so far.
    nlohmann::ordered_json dump();

    EMI& window() { return window_; }
    RecordingPlatform& platform() { return platform_; }
    bool ended() const { return window_.ended(); }

private:
    Control& controlNamed(std::string_view name);
    void refused(std::string_view what);
    // A mouse action that went no further: refused, or spent on a message box shown meanwhile.
    void untaken(std::string_view what, size_t messagesBefore);

    std::ostream& out_;
    std::ostream& notes_;
    RecordingPlatform platform_;
    EMI window_;
};

}  // namespace morvelin
