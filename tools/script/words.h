#pragma once
// The words of the driver's commands, and what a command that the core refused prints.
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/text.h"

namespace morvelin {

// The line split at its blanks.
inline std::vector<std::string> wordsOf(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// {"refused": WHY}
inline nlohmann::ordered_json refused(const Text& why) { return {{"refused", toUtf8(why)}}; }

}  // namespace morvelin
