#include "cli/system_io.h"

#include <algorithm>
#include <cerrno>

#include "cli/stop_signal.h"
#ifdef _WIN32
#include "cli/utf16_text.h"
#endif

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>
#endif

namespace {

// One system call moves at most this much, so the count fits every API.
constexpr std::size_t kMaxTransfer = 1 << 30;

#ifdef _WIN32

// The console shows characters, not bytes in its code page: UTF-8 text is
// written to it as UTF-16. Pipes and files get the bytes as they are.
bool IsConsole(int fd, HANDLE& handle) noexcept {
  handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR &&
         ::GetConsoleMode(handle, &mode) != 0;
}

// The console takes at most this many characters a call on older Windows.
constexpr std::size_t kConsoleChunk = 8192;

int WriteConsoleText(HANDLE handle, std::string_view data) noexcept {
  try {
    const std::wstring wide = WideFromUtf8(data);
    for (std::size_t at = 0; at < wide.size();) {
      const std::size_t size = std::min(wide.size() - at, kConsoleChunk);
      DWORD written = 0;
      if (!::WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(size), &written, nullptr) ||
          written == 0) {
        return EIO;
      }
      at += written;
    }
    return 0;
  } catch (...) {
    return ENOMEM;
  }
}

// The most a console read takes at once; a console line is shorter.
constexpr std::size_t kConsoleReadUnits = 4096;
constexpr wchar_t kEndOfInput = 0x1A;  // Ctrl+Z, the console's end of input

// A console's typed text in UTF-8, a line at a time as the console gives
// it; a line that starts with Ctrl+Z is the end.
long ReadConsoleText(HANDLE handle, char* buffer, std::size_t size) noexcept {
  if (size < 4) {
    errno = EINVAL;
    return -1;
  }
  // A UTF-16 unit takes at most three bytes; a pair, completed below, four.
  const std::size_t room = std::min((size - 1) / 3, kConsoleReadUnits);
  wchar_t units[kConsoleReadUnits + 1];
  DWORD got = 0;
  for (;;) {
    if (!::ReadConsoleW(handle, units, static_cast<DWORD>(room), &got, nullptr)) {
      errno = StopSignal() != 0 ? EINTR : EIO;
      return -1;
    }
    if (got > 0) break;
    // Ctrl+C ends a read with nothing read.
    if (StopSignal() != 0) {
      errno = EINTR;
      return -1;
    }
  }
  if (units[0] == kEndOfInput) return 0;
  // A pair of surrogates is not split between reads.
  if (units[got - 1] >= 0xD800 && units[got - 1] <= 0xDBFF) {
    DWORD more = 0;
    if (::ReadConsoleW(handle, units + got, 1, &more, nullptr)) got += more;
  }
  try {
    const std::string text = Utf8FromWide(std::wstring_view(units, got));
    std::copy(text.begin(), text.end(), buffer);
    return static_cast<long>(text.size());
  } catch (...) {
    errno = ENOMEM;
    return -1;
  }
}

#endif

}  // namespace

int WriteAll(int fd, std::string_view data) noexcept {
#ifdef _WIN32
  if (HANDLE console = nullptr; !data.empty() && IsConsole(fd, console)) {
    return WriteConsoleText(console, data);
  }
#endif
  while (!data.empty()) {
    const std::size_t size = data.size() < kMaxTransfer ? data.size() : kMaxTransfer;
#ifdef _WIN32
    const long written = ::_write(fd, data.data(), static_cast<unsigned>(size));
#else
    const long written = ::write(fd, data.data(), size);
#endif
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

long ReadSome(int fd, char* buffer, std::size_t size) noexcept {
#ifdef _WIN32
  if (HANDLE console = nullptr; IsConsole(fd, console))
    return ReadConsoleText(console, buffer, size);
#endif
  if (size > kMaxTransfer) size = kMaxTransfer;
  for (;;) {
#ifdef _WIN32
    const long got = ::_read(fd, buffer, static_cast<unsigned>(size));
#else
    const long got = ::read(fd, buffer, size);
#endif
    // A stop signal ends the wait: the batch then stops reading.
    if (got >= 0 || errno != EINTR || StopSignal() != 0) return got;
  }
}

bool InputReady(int fd) noexcept {
#ifdef _WIN32
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return true;  // the read will say what is wrong
  switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK:
      return true;
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      if (!::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return true;
      return available > 0;
    }
    default:
      return false;  // a console: assume the user is about to type
  }
#else
  pollfd poll_fd{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&poll_fd, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;  // on a poll error the read itself will say what is wrong
#endif
}

int ProcessorCount() noexcept {
#ifdef _WIN32
  DWORD_PTR process = 0, system = 0;
  int count = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system)) {
    for (; process != 0; process &= process - 1) ++count;
  }
  return count > 0 ? count : 1;
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
#endif
}

bool DescriptorOpen(int fd) noexcept {
#ifdef _WIN32
  return ::_get_osfhandle(fd) >= 0;
#else
  return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
#endif
}
