// The few calls on files and descriptors the command line needs beyond the
// C++ library, for POSIX systems and for Windows: whole writes, reads that
// return what has come, whether a read would wait, and the processors the
// program may run on.
#pragma once

#include <cstddef>
#include <string_view>

// Writes all of `data` to the descriptor, going on after short writes and
// interruptions. Returns 0, or the errno of the write that failed (EPIPE for
// a reader that has gone, ENOSPC for a full disk, EBADF for a closed one).
// On Windows a console is given the UTF-8 text as characters (UTF-16, bytes
// that are not UTF-8 as U+FFFD), so that it shows every one; EIO when the
// console refuses it.
int WriteAll(int fd, std::string_view data) noexcept;

// Reads what has come, up to `size` bytes, waiting only when nothing has:
// the count, 0 at the end, or -1 with errno set (EINTR is retried, unless a
// stop signal came: then -1 with EINTR). On Windows a console's typed text
// is read as characters (UTF-16) and given in UTF-8, so that any typed
// label arrives whole; a line that starts with Ctrl+Z ends the input.
// `size` is at least 4 there (EINVAL otherwise).
long ReadSome(int fd, char* buffer, std::size_t size) noexcept;

// False when a read of the descriptor would wait for a writer (an empty
// pipe or terminal); true when data, the end or an error is there to read,
// and for files.
bool InputReady(int fd) noexcept;

// The processors this process may run on (its affinity), at least 1.
int ProcessorCount() noexcept;

// Whether the descriptor is open.
bool DescriptorOpen(int fd) noexcept;
