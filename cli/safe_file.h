// Replacing a file so that it is never left half written.
#pragma once

#include <string>
#include <string_view>

// Replaces the file at `path` with `data`: the data goes to a new temporary
// file in the same folder (".NAME.XXXXXX"), which is flushed to disk and then
// renamed over `path`, so a reader sees the old file or the whole new one,
// never a part, and several writers at once leave one whole file. A new file
// gets the permissions the umask allows (0666 less the umask); a file that
// is replaced keeps its own. On failure nothing is left behind, the old file
// is untouched, and `reason` is the system's error text, such as "No space
// left on device" or "No such file or directory".
//   WriteFileReplacing("lens.svg", svg, reason) -> true
//   WriteFileReplacing("missing/lens.svg", svg, reason) -> false,
//       reason "No such file or directory"
bool WriteFileReplacing(const std::string& path, std::string_view data, std::string& reason);
