#pragma once
// The scenario language of morvelin-script: one user action a line, played against the window.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "form/emi.h"
#include "tools/script/offer_commands.h"
#include "tools/script/plan_commands.h"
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

    // Plays one line; comments (also "#>" lines) do nothing. Throws ScriptError for an unknown
    // command, control or key.
    void run(std::string_view line);

    // The state as one JSON object; clears the messages recorded so far.
    nlohmann::ordered_json dump();
    // What a "#>" line checks: the last JSON printed (a dump, a schedule) when no command has been
    // played since, else the state at this point, dumped now and not printed. A dump's messages are
    // those since the dump before it.
    const nlohmann::ordered_json& state();

    EMI& window() { return window_; }
    RecordingPlatform& platform() { return platform_; }
    bool ended() const { return window_.ended(); }

private:
    // A line being played: its words as each command reads them.
    struct Played {
        std::string_view line, rest, name, text;
        size_t messages = 0;  // message boxes shown before it
    };
    // Gives `c` the focus as a click would; false (the line refused) when it does not take it.
    bool focus(Control& c, const Played& p);
    Control& controlNamed(std::string_view name);
    void print(nlohmann::ordered_json json);
    void refused(std::string_view what);
    // A mouse action that went no further: refused, or spent on a message box shown meanwhile.
    void untaken(std::string_view what, size_t messagesBefore);

    std::ostream& out_;
    std::ostream& notes_;
    RecordingPlatform platform_;
    EMI window_;
    PlanCommands plan_{window_};
    OfferCommands offers_{window_};
    nlohmann::ordered_json lastPrinted_;
    bool sincePrint_ = false;  // a command has been played since lastPrinted_
};

}  // namespace morvelin
