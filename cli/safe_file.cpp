#include "cli/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#include "cli/pending_files.h"
#include "cli/system_io.h"
#include "cli/temporary_name.h"
#include "cli/utf16_text.h"
#include "cli/write_target.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Errors of our own beside errno's, for the reasons the system has no text
// for.
constexpr int kIsFolder = -1;
constexpr int kIsSocket = -2;

std::string Reason(int error) {
  switch (error) {
    case kIsFolder:
      return "it is a folder";
    case kIsSocket:
      return "it is a socket";
    default:
      return std::strerror(error);
  }
}

// Fresh temporary names tried before giving up, as mkstemp does.
constexpr int kNameAttempts = 100;

std::uint64_t Seed() noexcept {
  auto seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= static_cast<std::uint64_t>(device()) << 32 | device();
  } catch (...) {
    // The clock alone still differs between processes started apart.
  }
  return seed;
}

// Random bits for temporary names: a seed of this process's own, and a
// count so that no two names in it repeat (the splitmix64 mixer).
std::uint64_t NextRandom() noexcept {
  static const std::uint64_t seed = Seed();
  static std::atomic<std::uint64_t> count{0};
  std::uint64_t x = seed + 0x9E3779B97F4A7C15u * ++count;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

#ifdef _WIN32

// Windows has no call that says a folder's longest name; NTFS and FAT's
// long names take 255 UTF-16 units.
std::size_t LongestName(const std::string& /*folder*/) { return 255; }

// The calls take paths shorter than MAX_PATH UTF-16 units only (without
// the "\\?\" form, which Explorer and most programs cannot open).
constexpr std::size_t kLongestPath = MAX_PATH - 1;

// A path's length as the limits above count it.
std::size_t PathLength(const std::string& utf8) { return Utf16FromUtf8(utf8).size(); }

struct Old {};  // Windows files have no permission bits or owners to keep

int OpenNew(const std::string& name, bool /*replacing*/) {
  return ::_wopen(WideFromUtf8(name).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
}
int KeepOwnerAndMode(int /*fd*/, const Old& /*old*/) { return 0; }
bool LookAtOld(const std::string& /*path*/, Old& /*old*/) { return false; }
int Finish(int fd) { return ::_commit(fd) == 0 ? 0 : errno; }
int CloseFile(int fd) { return ::_close(fd) == 0 ? 0 : errno; }
void RemoveFile(const std::string& name) { ::_wunlink(WideFromUtf8(name).c_str()); }

int ReplaceTarget(const std::string& from, const std::string& to) {
  if (::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}

#else

constexpr std::size_t kLongestPath = kPendingNameSize - 1;

std::size_t PathLength(const std::string& path) { return path.size(); }

std::size_t LongestName(const std::string& folder) {
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

using Old = struct stat;

// A replacement is made 0600 and given the old file's mode before any byte
// is in it; a new file gets 0666 less the umask from open itself (reading
// the umask would change it for every thread a moment).
int OpenNew(const std::string& name, bool replacing) {
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                replacing ? 0600 : 0666);
}

bool LookAtOld(const std::string& path, Old& old) { return ::stat(path.c_str(), &old) == 0; }

// The owner and group where the system allows (root may give both, an
// owner a group of their own), then the mode, as a change of owner clears
// the set-ID bits.
int KeepOwnerAndMode(int fd, const Old& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid) {
    static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int Finish(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }
int CloseFile(int fd) { return ::close(fd) == 0 ? 0 : errno; }
void RemoveFile(const std::string& name) { ::unlink(name.c_str()); }
int ReplaceTarget(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

#endif

// A temporary file created and registered, or the error.
struct Temporary {
  int fd = -1;
  int slot = -1;
  std::string name;
  int error = 0;
};

Temporary CreateTemporary(const std::string& path, bool replacing) {
  Temporary made;
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(folder.size());
  if (PathLength(path) > kLongestPath) {
    made.error = ENAMETOOLONG;
    return made;
  }
  // The name is cut in bytes to a limit counted in UTF-16 units on Windows:
  // no character takes fewer bytes than units, so it always fits.
  const std::size_t longest = std::min(LongestName(folder), kLongestPath - PathLength(folder));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string short_name = TemporaryName(name, longest, NextRandom());
    if (short_name.empty()) {
      made.error = ENAMETOOLONG;
      return made;
    }
    made.name = folder + short_name;
    // Registered before it exists, so that it never exists unregistered.
    made.slot = AddPendingFile(made.name);
    if (made.slot < 0) {
      made.error = errno;
      return made;
    }
    made.fd = OpenNew(made.name, replacing);
    PendingFileCreated(made.slot);
    if (made.fd >= 0) break;
    made.error = errno;
    DropPendingFile(made.slot);
    made.slot = -1;
    if (made.error != EEXIST) return made;
  }
  if (made.fd < 0) return made;
  made.error = 0;
  if (!PendingFileKept(made.slot)) {
    // RemovePendingFiles ran while the file was made: the program is ending.
    static_cast<void>(CloseFile(made.fd));
    RemoveFile(made.name);
    made.fd = -1;
    made.error = EINTR;
  }
  return made;
}

// The atomic replacement of a file, or the making of a new one.
int Replace(const std::string& path, std::string_view data) {
  Old old{};
  const bool replacing = LookAtOld(path, old);
  Temporary temporary = CreateTemporary(path, replacing);
  if (temporary.fd < 0) return temporary.error;
  int error = replacing ? KeepOwnerAndMode(temporary.fd, old) : 0;
  if (error == 0) error = WriteAll(temporary.fd, data);
  if (error == 0) error = Finish(temporary.fd);
  if (const int closed = CloseFile(temporary.fd); error == 0) error = closed;
  if (error == 0) error = ReplaceTarget(temporary.name, path);
  if (error != 0) RemoveFile(temporary.name);
  DropPendingFile(temporary.slot);
  return error;
}

#ifdef _WIN32

// A device is written into; a name this Windows takes as an ordinary file
// ("nul.svg" on some versions) is replaced as one.
int WriteInPlace(const std::string& path, std::string_view data) {
  const int fd = ::_wopen(WideFromUtf8(path).c_str(), _O_WRONLY | _O_BINARY);
  if (fd < 0) return errno == ENOENT ? Replace(path, data) : errno;
  if (::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) == FILE_TYPE_DISK) {
    ::_close(fd);
    return Replace(path, data);
  }
  int error = WriteAll(fd, data);
  if (const int closed = CloseFile(fd); error == 0) error = closed;
  return error;
}

#else

int WriteInPlace(const std::string& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat about {};
    if (error == ENXIO && ::stat(path.c_str(), &about) == 0 && S_ISSOCK(about.st_mode)) {
      return kIsSocket;
    }
    return error;
  }
  struct stat about {};
  int error = ::fstat(fd, &about) == 0 ? 0 : errno;
  // A plain file reached through a descriptor link (/dev/stdout onto a
  // file) gets the picture alone, as a file opened for writing would.
  const bool plain = error == 0 && S_ISREG(about.st_mode);
  if (plain && ::ftruncate(fd, 0) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, data);
  if (error == 0 && plain) error = Finish(fd);
  if (const int closed = CloseFile(fd); error == 0) error = closed;
  return error;
}

#endif

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view data, std::string& reason) {
  const WriteTarget target = FindWriteTarget(path);
  int error = 0;
  switch (target.kind) {
    case TargetKind::kNewFile:
    case TargetKind::kRegularFile:
      error = Replace(target.path, data);
      break;
    case TargetKind::kInPlace:
      error = WriteInPlace(target.path, data);
      break;
    case TargetKind::kFolder:
      error = kIsFolder;
      break;
    case TargetKind::kFailed:
      error = target.error;
      break;
  }
  if (error == 0) return true;
  reason = Reason(error);
  return false;
}
