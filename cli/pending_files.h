// The temporary files being written at this moment, kept where a signal
// handler can reach them, so that a program stopped by SIGINT, SIGTERM or
// SIGHUP leaves none behind.
//
// This is the one piece of process-wide state in the command line: a signal
// handler can take no argument, so the table it empties must be global. It
// is a fixed array of slots, each an atomic state and a name buffer; nothing
// here allocates or locks.
//
// A writer registers a name before it creates the file, and drops it after
// the file is renamed or removed:
//   const int slot = AddPendingFile(".lens.svg.Ab12Cd");  // -1: stop, errno says why
//   ... create the file, PendingFileCreated(slot), check PendingFileKept(slot),
//   write, rename ...
//   DropPendingFile(slot);
// so that at every moment the file exists only while its name is in the
// table, and RemovePendingFiles, called from the handler, removes it.
#pragma once

#include <cstddef>
#include <string_view>

// One slot for each thread that may write a picture at once: the most jobs
// a batch may run (1024) and the main thread. A writer past that waits for
// a free slot.
inline constexpr int kMaxPendingFiles = 1024 + 1;

// The longest name a slot holds, the terminating NUL included: the longest
// path the system takes (PATH_MAX on Linux; MAX_PATH UTF-16 units on
// Windows, past which a picture is refused).
#ifdef _WIN32
inline constexpr std::size_t kPendingNameSize = 260;
#else
inline constexpr std::size_t kPendingNameSize = 4096;
#endif

// Registers `name` (UTF-8), a file about to be created: its slot, or -1
// with errno ENAMETOOLONG when the name does not fit a slot (ENOMEM when
// there is no memory for its UTF-16 form, on Windows), EINTR when
// RemovePendingFiles has run (the program is ending: create nothing more).
// Safe from any thread; not from a signal handler.
int AddPendingFile(std::string_view name) noexcept;

// Says the file of the slot now exists (or its making failed): until then
// RemovePendingFiles waits for it, so that no file is made after it ran.
void PendingFileCreated(int slot) noexcept;

// Whether the slot still holds its name: false once RemovePendingFiles has
// taken it (and removed the file, or will), when the writer must remove
// what it created and give up.
bool PendingFileKept(int slot) noexcept;

// Gives the slot back once its file has been renamed or removed. A slot
// RemovePendingFiles took stays its own.
void DropPendingFile(int slot) noexcept;

// Removes every registered file and makes every later AddPendingFile fail.
// Async-signal-safe: it does nothing but lock-free atomic operations on the
// fixed table and unlink() (_wunlink() on Windows, where a file still open
// cannot be removed). It may run in a handler on any thread, any number of
// times, while writers are working.
void RemovePendingFiles() noexcept;
