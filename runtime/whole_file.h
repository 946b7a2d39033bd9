#pragma once
// Files read and written whole. A file is read only when it is a regular file, so that a pipe or a
// device named in its place is refused at once instead of being waited on. A file is written into
// a temporary file beside it, flushed to the disk and renamed over it: a write that fails leaves
// the old file whole and no temporary file behind.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/text.h"

namespace morvelin {

// The bytes of the file at `path`, up to `most` + 1 of them (one beyond `most` is enough to know a
// file too large), or why it cannot be read: "it is a folder", "it is not a regular file", or the
// system's reason.
std::variant<std::string, Text> readWholeFile(const std::string& path, std::size_t most);

// Writes `bytes` as the file at `path` (the file a symbolic link names, when it is one), keeping
// an old file's permissions; nothing when written, else why not, as readWholeFile says it.
std::optional<Text> writeWholeFile(const std::string& path, std::string_view bytes);

// The message of a file that could not be written, `why` the reason (empty when none was given).
Text notWritten(TextView file, TextView why);

}  // namespace morvelin
