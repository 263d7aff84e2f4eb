// Writing a file onto whatever its name stands for, so that a file is
// never left half written and nothing that is not a file is replaced.
#pragma once

#include <string>
#include <string_view>

// Writes `data` to `path`, as FindWriteTarget (cli/write_target.h) decides:
// - a file, or a name where nothing is yet, is replaced whole: the data goes
//   to a new hidden temporary file in the same folder (".NAME.XXXXXX", NAME
//   cut to fit the folder's longest name, so any legal name works), which
//   is flushed to disk and renamed over the file. A reader sees the old file
//   or the whole new one, never a part; several writers at once leave one
//   whole file. A new file gets the permissions the umask allows (0666 less
//   the umask); a replaced file keeps its permissions and, where the system
//   lets this user give them, its owner and group.
// - a symbolic link is followed to the file it names, which is replaced the
//   same way in that file's folder; the link stays as it was. A link that
//   names nothing gets the file it names made.
// - a device, a FIFO, a socket or an open descriptor (/dev/null,
//   /dev/stdout, /proc/self/fd/1, a named pipe; NUL or CON on Windows) is
//   opened without being made and written into directly, never replaced:
//   not truncated, except a plain file opened through a descriptor link. A
//   FIFO's open waits for its reader.
// - a folder is refused with the reason "it is a folder".
// - hard links: a file with several names is replaced like any other, so
//   the name written to gets the new content and its other names keep the
//   old.
// On Windows the UTF-8 path is opened through the wide (UTF-16) calls, so
// that any name works, and must be shorter than MAX_PATH UTF-16 units
// ("File name too long").
// While the temporary file exists its name is registered for
// RemovePendingFiles (cli/pending_files.h); once that has run, no more are
// made ("Interrupted system call").
// On failure the old file is untouched, no temporary file is left, and
// `reason` says why: the system's error text, such as "No space left on
// device", "No such file or directory", "Too many levels of symbolic links"
// or "File name too long", or "it is a folder".
//   WriteFileReplacing("lens.svg", svg, reason) -> true
//   WriteFileReplacing("/dev/null", svg, reason) -> true, /dev/null intact
//   WriteFileReplacing("missing/lens.svg", svg, reason) -> false,
//       reason "No such file or directory"
//   WriteFileReplacing(".", svg, reason) -> false, reason "it is a folder"
bool WriteFileReplacing(const std::string& path, std::string_view data, std::string& reason);
