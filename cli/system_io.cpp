#include "cli/system_io.h"

#include <cerrno>

#include "cli/stop_signal.h"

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

}  // namespace

int WriteAll(int fd, std::string_view data) noexcept {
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
