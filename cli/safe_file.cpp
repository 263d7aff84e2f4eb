#include "cli/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/system_io.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The folder part of a path with its final separator ("a/b.svg" -> "a/"),
// or "" for a name in the current folder.
std::string_view FolderOf(std::string_view path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\:");
#else
  const std::size_t slash = path.rfind('/');
#endif
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

#ifdef _WIN32

// A new file of a unique name from the pattern, opened for writing.
int CreateTemporary(std::vector<char>& name) {
  const std::vector<char> pattern = name;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = pattern;
    if (::_mktemp_s(name.data(), name.size()) != 0) return -1;
    const int fd =
        ::_open(name.data(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int Finish(int fd) { return ::_commit(fd) == 0 ? 0 : errno; }
int CloseFile(int fd) { return ::_close(fd) == 0 ? 0 : errno; }
int RemoveFile(const char* name) { return ::_unlink(name); }

int ReplaceTarget(const char* from, const char* to) {
  if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

// Windows files have no permission bits to keep.
int KeepMode(int /*fd*/, const std::string& /*path*/) { return 0; }

#else

int CreateTemporary(std::vector<char>& name) { return ::mkstemp(name.data()); }
int Finish(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }
int CloseFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }
int RemoveFile(const char* name) { return ::unlink(name); }
int ReplaceTarget(const char* from, const char* to) { return ::rename(from, to) == 0 ? 0 : errno; }

// mkstemp makes the file 0600: give it what the target has, or what a new
// file gets from open(..., 0666), 0666 less the umask.
int KeepMode(int fd, const std::string& path) {
  struct stat old {};
  mode_t mode;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

#endif

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view data, std::string& reason) {
  const std::string_view folder = FolderOf(path);
  std::string pattern(folder);
  pattern += '.';
  pattern += std::string_view(path).substr(folder.size());
  pattern += ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  const int fd = CreateTemporary(name);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  int error = KeepMode(fd, path);
  if (error == 0) error = WriteAll(fd, data);
  if (error == 0) error = Finish(fd);
  if (const int closed = CloseFile(fd); error == 0) error = closed;
  if (error == 0) error = ReplaceTarget(name.data(), path.c_str());
  if (error != 0) {
    RemoveFile(name.data());
    reason = std::strerror(error);
    return false;
  }
  return true;
}
