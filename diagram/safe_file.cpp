#include "diagram/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The permissions of the file being replaced, or for a new file those that
// open(path, O_CREAT, 0666) would give it.
mode_t ModeFor(const std::string& path) {
  struct stat s {};
  if (stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode)) return s.st_mode & 07777;
  // umask can only be read by setting it: read once, before any thread
  // could race another's write (static initialisation runs once).
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

}  // namespace

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error) {
  const auto fail = [&](int code) {
    error = "cannot write " + path + ": " + std::strerror(code);
    return false;
  };
  if (path.empty() || path.back() == '/') return fail(EISDIR);
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = (slash == std::string::npos ? "" : folder) + "." + name + ".XXXXXX";
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(errno);
  const auto discard = [&](int code) {
    close(fd);
    unlink(temp.data());
    return fail(code);
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return discard(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (fchmod(fd, ModeFor(path)) != 0 || fsync(fd) != 0) return discard(errno);
  if (close(fd) != 0) {
    const int code = errno;
    unlink(temp.data());
    return fail(code);
  }
  if (rename(temp.data(), path.c_str()) != 0) {
    const int code = errno;
    unlink(temp.data());
    return fail(code);
  }
  return true;
}
