// What a name a file is to be written to stands for, once its symbolic
// links are followed, and so how the file is written there.
#pragma once

#include <string>

enum class TargetKind {
  kNewFile,      // nothing there yet: a file is made there
  kRegularFile,  // a file, replaced whole by a rename
  kInPlace,      // a device, FIFO, socket or open descriptor: written into, never replaced
  kFolder,       // refused: a folder is not written over
  kFailed,       // the name cannot be looked at; `error` says why
};

struct WriteTarget {
  TargetKind kind = TargetKind::kFailed;
  std::string path;  // where the file is written: the name with its links followed
  int error = 0;     // the errno, for kFailed
};

// Looks at `path` without changing anything:
// - a symbolic link is followed, link after link (up to 40, then ELOOP), a
//   relative one from the folder that holds it, to the name it ends on;
//   a link that names nothing (dangling) gives kNewFile at the name it
//   names, as writing through it with open(O_CREAT) would;
// - a link in a sticky folder that others may write to (/tmp) is followed
//   only if it belongs to this user or to the folder's owner: EACCES
//   otherwise, the rule the Linux kernel applies to open() there
//   (fs.protected_symlinks), since following the links here bypasses it;
// - a link that lives in /proc (/dev/stdout, /proc/self/fd/1) names an open
//   file of its own, not a path: it is kInPlace at that name (kFolder if it
//   is a folder);
// - a name ending in '/' is a folder's name: kFolder if it is one, else the
//   error (ENOENT, ENOTDIR);
// - on Windows, links are not followed; a device name (NUL, CON, COM1,
//   "nul.svg", "\\.\pipe\x") is kInPlace.
//   FindWriteTarget("lens.svg") -> kNewFile "lens.svg", or kRegularFile
//   FindWriteTarget("out/link") with out/link -> ../pics/a.svg
//       -> kRegularFile "out/../pics/a.svg"
//   FindWriteTarget("/dev/null") -> kInPlace "/dev/null"
//   FindWriteTarget(".") -> kFolder
//   FindWriteTarget("missing/lens.svg") -> kNewFile (the folder's absence
//       shows when the file is made)
//   FindWriteTarget("file.txt/lens.svg") -> kFailed, ENOTDIR
WriteTarget FindWriteTarget(const std::string& path);

// The folder part of a path with its final separator ("a/b.svg" -> "a/"),
// or "" for a name in the current folder.
std::string FolderOf(const std::string& path);
