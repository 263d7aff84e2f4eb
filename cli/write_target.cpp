#include "cli/write_target.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <string_view>

#include "cli/portable_file_name.h"
#include "cli/utf16_text.h"
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace {

WriteTarget Failed(int error, const std::string& path) {
  return {TargetKind::kFailed, path, error};
}

bool EndsWithSeparator(const std::string& path) {
#ifdef _WIN32
  return path.back() == '/' || path.back() == '\\';
#else
  return path.back() == '/';
#endif
}

#ifdef _WIN32

// The names Windows gives to devices in every folder, and the device
// namespace.
bool IsDeviceName(const std::string& path) {
  if (path.rfind("\\\\.\\", 0) == 0 || path.rfind("//./", 0) == 0) return true;
  return IsWindowsDeviceName(std::string_view(path).substr(FolderOf(path).size()));
}

#else

// Symbolic links followed before the name counts as a loop (Linux's limit).
constexpr int kMaxLinks = 40;

// Whether the folder is on the process file system, whose links name open
// files and processes rather than paths.
bool InProcessFileSystem(const std::string& folder) {
#ifdef __linux__
  struct statfs about {};
  return ::statfs(folder.c_str(), &about) == 0 && about.f_type == PROC_SUPER_MAGIC;
#else
  static_cast<void>(folder);
  return false;
#endif
}

// The kernel's rule for links in a sticky folder that everyone may write to.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == folder.st_uid || link.st_uid == ::geteuid();
}

// What the link at `path` holds, or false with errno set.
bool ReadLink(const std::string& path, const struct stat& link, std::string& text) {
  std::vector<char> buffer(static_cast<std::size_t>(link.st_size) + 2);
  const ssize_t size = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (size < 0) return false;
  // A link that grew since lstat, or one with no text: not followed.
  if (static_cast<std::size_t>(size) >= buffer.size() || size == 0) {
    errno = size == 0 ? ENOENT : EAGAIN;
    return false;
  }
  text.assign(buffer.data(), static_cast<std::size_t>(size));
  return true;
}

#endif

}  // namespace

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\:");
#else
  const std::size_t slash = path.rfind('/');
#endif
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

#ifdef _WIN32

WriteTarget FindWriteTarget(const std::string& path) {
  if (path.empty()) return Failed(ENOENT, path);
  if (IsDeviceName(path)) return {TargetKind::kInPlace, path, 0};
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return EndsWithSeparator(path) ? Failed(ENOENT, path)
                                   : WriteTarget{TargetKind::kNewFile, path, 0};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {TargetKind::kFolder, path, 0};
  if (EndsWithSeparator(path)) return Failed(ENOTDIR, path);
  return {TargetKind::kRegularFile, path, 0};
}

#else

WriteTarget FindWriteTarget(const std::string& path) {
  if (path.empty()) return Failed(ENOENT, path);
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat about {};
    if (EndsWithSeparator(current)) {
      if (::stat(current.c_str(), &about) != 0) return Failed(errno, current);
      return {TargetKind::kFolder, current, 0};  // stat fails with ENOTDIR on anything else
    }
    if (::lstat(current.c_str(), &about) != 0) {
      if (errno == ENOENT) return {TargetKind::kNewFile, current, 0};
      return Failed(errno, current);
    }
    if (S_ISDIR(about.st_mode)) return {TargetKind::kFolder, current, 0};
    if (S_ISREG(about.st_mode)) return {TargetKind::kRegularFile, current, 0};
    if (!S_ISLNK(about.st_mode)) return {TargetKind::kInPlace, current, 0};

    if (links == kMaxLinks) return Failed(ELOOP, current);
    std::string folder = FolderOf(current);
    const std::string folder_name = folder.empty() ? std::string(".") : folder;
    struct stat folder_about {};
    if (::stat(folder_name.c_str(), &folder_about) != 0) return Failed(errno, current);
    if (!MayFollow(about, folder_about)) return Failed(EACCES, current);
    if (InProcessFileSystem(folder_name)) {
      // The kernel alone can follow this link: open the name itself.
      if (::stat(current.c_str(), &about) != 0) return Failed(errno, current);
      if (S_ISDIR(about.st_mode)) return {TargetKind::kFolder, current, 0};
      return {TargetKind::kInPlace, current, 0};
    }
    std::string text;
    if (!ReadLink(current, about, text)) return Failed(errno, current);
    current = text.front() == '/' ? text : folder + text;
  }
}

#endif
