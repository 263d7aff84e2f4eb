// Writing a file so that nobody ever sees half of it: the bytes go to a new
// temporary file in the target's own folder, which is renamed over the
// target only once every byte is written and flushed. On any failure the
// temporary file is removed and the target is left as it was. A new file
// gets the permissions the umask allows (0666 less the umask); a file that
// is replaced keeps its own.
#pragma once

#include <string>
#include <string_view>

// True when `path` now holds `bytes`; otherwise false with the reason
// ("cannot write out/a.svg: No such file or directory").
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error);
