/*
 * Works out a path, creates a directory there if it can, and exports the path only after checking
 * what it finds.
 */
#include "qt/runtime_directory.h"

#if defined(__unix__)
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#endif

void ProvideRuntimeDirectory() noexcept {
#if defined(__unix__)
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set != nullptr && *set != '\0') return;
  const uid_t uid = getuid();
  const passwd* user = getpwuid(uid);
  const std::string name = user != nullptr ? user->pw_name : std::to_string(uid);
  const char* tmp = std::getenv("TMPDIR");
  const std::string path =
      std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/runtime-" + name;
  mkdir(path.c_str(), 0700);  // fails harmlessly when it exists
  struct stat info {};
  // lstat looks at a link itself, so one pointing to a good directory still fails; so does mode
  // 0755, not being exactly 0700.
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid ||
      (info.st_mode & 0777) != 0700) {
    return;
  }
  setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
#endif
}
