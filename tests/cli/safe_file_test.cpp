/*
 * Checks WriteFileReplacing by what it leaves on disk: where the picture lands, what reason a
 * refusal gives, and whether links, modes and neighbouring files survive. The main test is a table
 * whose rows build a small folder, write to one target in it and compare the whole folder with an
 * expected listing. The later tests take up what a listing cannot show, such as exact bytes,
 * owners, readers at the other end of a pipe and open descriptors. The fixture gives each test an
 * empty folder that Put fills, and Read and Tree look at the outcome.
 */
#include "cli/safe_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// step finds the text in the file. An existing file is emptied first.
void Put(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a missing picture shows up as a failed
// comparison with the expected text.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything under `dir`, sorted, one entry a line: "sub/" for a folder,
// "l -> text" for a link (DIR standing for `dir` in it), "f|" for a FIFO,
// "s=" for a socket, the name for a file. What was left behind and what became of links shows at
// once.
std::vector<std::string> Tree(const fs::path& dir) {
  // The iterator does not go into folders through links by default, so a link to a folder is one
  // entry and a loop of links cannot trap the walk.
  std::vector<std::string> entries;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
    std::string entry = e.path().lexically_relative(dir).generic_string();
    // symlink_status looks at the link itself. Following it would list a dangling link as a
    // missing file and a link to a folder as a folder.
    const fs::file_status status = e.symlink_status();
    if (fs::is_symlink(status)) {
      std::string text = fs::read_symlink(e.path()).generic_string();
      // An absolute link holds the temporary folder's path, which changes with the process ID;
      // with DIR in its place the expected listing can be a constant.
      if (text.rfind(dir.generic_string(), 0) == 0) {
        text.replace(0, dir.generic_string().size(), "DIR");
      }
      entry += " -> " + text;
    } else if (fs::is_directory(status)) {
      entry += "/";
    } else if (fs::is_fifo(status)) {
      entry += "|";
    } else if (fs::is_socket(status)) {
      entry += "=";
    }
    entries.push_back(entry);
  }
  // The iterator promises no order, and the callers compare whole vectors.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Each case in a folder of its own, removed afterwards, so what is left
// behind can be listed.
class SafeFile : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process ID keep tests that run at the same time out of each other's
    // folders. The same name can still be left from a run that was cut short, so it is removed
    // before the folder is made.
    dir_ = fs::temp_directory_path() /
           (std::string("lenscalc-safe-file-") + test->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

const std::string kPicture = "<svg>the new picture</svg>\n";

// A row either has `written` filled and `reason` empty, or the reverse. `tree` lists what must be
// there afterwards, the entries made by `setup` included, in the byte order that Tree sorts by.
struct TargetCase {
  const char* name;
  void (*setup)(const fs::path& dir);
  std::string target;
  std::string written;  // where the picture lands; "" when refused
  std::string reason;   // why it is refused
  std::vector<std::string> tree;
  std::string unchanged = "";  // a file that keeps its old content ("old")
};

void Nothing(const fs::path&) {}
void OldFile(const fs::path& dir) { Put(dir / "a.svg", "old"); }
void Folders(const fs::path& dir) {
  fs::create_directory(dir / "empty");
  fs::create_directory(dir / "full");
  Put(dir / "full" / "a.svg", "old");
}
// Both names lead to one file. Writing into it would change b.svg too, so b.svg keeping "old"
// shows that a.svg was given a new file.
void HardLink(const fs::path& dir) {
  Put(dir / "a.svg", "old");
  fs::create_hard_link(dir / "a.svg", dir / "b.svg");
}

#ifndef _WIN32
void PlainFile(const fs::path& dir) { Put(dir / "f", "old"); }
void LinkToFile(const fs::path& dir) {
  Put(dir / "t.svg", "old");
  fs::create_symlink("t.svg", dir / "l");
}
// The link's text counts from "sub", the folder that holds it: ../other/t.svg is then other/t.svg.
// Read from `dir` or from the working folder it would name another place.
void LinkFromOtherFolder(const fs::path& dir) {
  fs::create_directory(dir / "other");
  fs::create_directory(dir / "sub");
  Put(dir / "other" / "t.svg", "old");
  fs::create_symlink("../other/t.svg", dir / "sub" / "l");
}
void ChainOfLinks(const fs::path& dir) {
  // Each link is read from its own folder: a/l1 -> ../b/l2 -> t.svg is b/t.svg.
  fs::create_directory(dir / "a");
  fs::create_directory(dir / "b");
  Put(dir / "b" / "t.svg", "old");
  fs::create_symlink("../b/l2", dir / "a" / "l1");
  fs::create_symlink("t.svg", dir / "b" / "l2");
}
void AbsoluteLink(const fs::path& dir) {
  fs::create_directory(dir / "b");
  Put(dir / "b" / "t.svg", "old");
  fs::create_symlink(dir / "b" / "t.svg", dir / "l");
}
// The link names new.svg, which does not exist yet; writing through the link has to create it
// beside the link and leave the link alone.
void Dangling(const fs::path& dir) { fs::create_symlink("new.svg", dir / "l"); }
void DanglingIntoNothing(const fs::path& dir) { fs::create_symlink("missing/new.svg", dir / "l"); }
// Each link names the other, so following them reaches no file, and the row expects the system's
// error for too many links.
void Loop(const fs::path& dir) {
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
}
void LinkToFolder(const fs::path& dir) {
  fs::create_directory(dir / "d");
  fs::create_symlink("d", dir / "l");
}
void Socket(const fs::path& dir) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = (dir / "s").string();
  // sun_path is a short fixed array, so a long temporary path would not fit. The strict comparison
  // leaves one byte for the closing NUL, which the zeroed address supplies.
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::copy(name.begin(), name.end(), address.sun_path);
  // bind makes the name in the folder, and the name stays after the descriptor is closed. That is
  // how the row has a socket to find with nobody listening.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}
#endif

TEST_F(SafeFile, each_kind_of_target_gets_the_picture_or_a_reason) {
  // 255 bytes is the usual longest name. A temporary file named by adding a suffix to 250 or 255
  // bytes would go past that, so these lengths show that long targets still work, while 256 must
  // be refused.
  const std::string n250(250, 'n'), n255(255, 'n'), n256(256, 'n');
  std::string e255;  // 127 two-byte letters and one more byte
  // 127 letters of two bytes make 254, and the "x" brings it to 255. The limit counts bytes, not
  // letters, and shortening such a name at a fixed byte could split a letter.
  for (int i = 0; i < 127; ++i) e255 += "\xC3\xA9";
  e255 += 'x';
  const TargetCase cases[] = {
      {"a new name", Nothing, "a.svg", "a.svg", "", {"a.svg"}},
      {"a file", OldFile, "a.svg", "a.svg", "", {"a.svg"}},
#ifdef _WIN32
      // The narrow calls Windows has take no path as long as MAX_PATH.
      {"a path past MAX_PATH", Nothing, n250, "", "File name too long", {}},
#else
      {"a 250-byte name", Nothing, n250, n250, "", {n250}},
      {"a 255-byte name", OldFile, n255, n255, "", {"a.svg", n255}, "a.svg"},
      {"a 255-byte name of two-byte letters", Nothing, e255, e255, "", {e255}},
      {"a 256-byte name", Nothing, n256, "", "File name too long", {}},
#endif
      {"a hard link: the other name keeps the old",
       HardLink,
       "a.svg",
       "a.svg",
       "",
       {"a.svg", "b.svg"},
       "b.svg"},
      {"an empty folder",
       Folders,
       "empty",
       "",
       "it is a folder",
       {"empty/", "full/", "full/a.svg"}},
      {"a folder with files",
       Folders,
       "full",
       "",
       "it is a folder",
       {"empty/", "full/", "full/a.svg"},
       "full/a.svg"},
      {"a folder's name ending in a slash",
       Folders,
       "empty/",
       "",
       "it is a folder",
       {"empty/", "full/", "full/a.svg"}},
      {"the folder itself", Nothing, ".", "", "it is a folder", {}},
      {"a missing folder", Nothing, "missing/a.svg", "", "No such file or directory", {}},
#ifndef _WIN32
      {"a file's name ending in a slash", PlainFile, "f/", "", "Not a directory", {"f"}, "f"},
      {"a file as a folder", PlainFile, "f/a.svg", "", "Not a directory", {"f"}, "f"},
      {"a link to a file", LinkToFile, "l", "t.svg", "", {"l -> t.svg", "t.svg"}},
      {"a relative link in another folder",
       LinkFromOtherFolder,
       "sub/l",
       "other/t.svg",
       "",
       {"other/", "other/t.svg", "sub/", "sub/l -> ../other/t.svg"}},
      {"a chain of links, each from its folder",
       ChainOfLinks,
       "a/l1",
       "b/t.svg",
       "",
       {"a/", "a/l1 -> ../b/l2", "b/", "b/l2 -> t.svg", "b/t.svg"}},
      {"an absolute link", AbsoluteLink, "l", "b/t.svg", "", {"b/", "b/t.svg", "l -> DIR/b/t.svg"}},
      {"a dangling link makes the file it names",
       Dangling,
       "l",
       "new.svg",
       "",
       {"l -> new.svg", "new.svg"}},
      {"a dangling link into a missing folder",
       DanglingIntoNothing,
       "l",
       "",
       "No such file or directory",
       {"l -> missing/new.svg"}},
      {"a loop of links", Loop, "a", "", "Too many levels of symbolic links", {"a -> b", "b -> a"}},
      {"a link to a folder", LinkToFolder, "l", "", "it is a folder", {"d/", "l -> d"}},
      {"a socket", Socket, "s", "", "it is a socket", {"s="}},
#endif
  };
  int row = 0;
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a numbered folder, so its listing holds nothing from earlier rows and two rows
    // can use the same names.
    const fs::path dir = dir_ / std::to_string(row++);
    ASSERT_TRUE(fs::create_directory(dir));
    c.setup(dir);
    std::string reason;
    const bool written = WriteFileReplacing((dir / c.target).string(), kPicture, reason);
    EXPECT_EQ(written, !c.written.empty());
    // On success the expected reason is "", so a call that works must also leave `reason` empty.
    EXPECT_EQ(reason, c.reason);
    if (!c.written.empty()) {
      EXPECT_EQ(Read(dir / c.written), kPicture);
    }
    if (!c.unchanged.empty()) {
      EXPECT_EQ(Read(dir / c.unchanged), "old");
    }
    // The listing must match exactly, so a temporary file left behind fails the row even when the
    // picture itself is right.
    EXPECT_EQ(Tree(dir), c.tree);
  }
}

TEST_F(SafeFile, replaces_every_byte) {
  // Bytes a text stream would change: a NUL, a lone CR, a CR LF pair, 0x1A.
  const std::string bytes("\x89PNG\r\n\x1A\n\0\r", 10);
  // The old content is longer than the ten new bytes, so a tail that was not cut off would show.
  Put(dir_ / "a.png", "an older and longer picture");
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(Path("a.png"), bytes, reason)) << reason;
  EXPECT_EQ(Read(dir_ / "a.png"), bytes);
}

#ifdef _WIN32
TEST_F(SafeFile, a_device_name_is_written_into_not_replaced) {
  // The name counts as the device even with a folder in front or an extension behind. The write
  // succeeds and the folder stays empty, since the bytes go to the device and no file is made.
  for (const char* device : {"NUL", "nul", "NUL.svg"}) {
    SCOPED_TRACE(device);
    std::string reason;
    EXPECT_TRUE(WriteFileReplacing(Path(device), kPicture, reason)) << reason;
    EXPECT_EQ(Tree(dir_), std::vector<std::string>{});
  }
}
#else
TEST_F(SafeFile, a_new_file_gets_the_mode_the_umask_allows) {
  // The umask belongs to the whole process, so it is put back before the first assertion that
  // could leave the test. With 022 the usual 0666 for a new file becomes 0644.
  const mode_t mask = ::umask(022);
  std::string reason;
  const bool written = WriteFileReplacing(Path("new.svg"), kPicture, reason);
  ::umask(mask);
  ASSERT_TRUE(written) << reason;
  struct stat s {};
  ASSERT_EQ(::stat(Path("new.svg").c_str(), &s), 0);
  // Not the 0600 a temporary file is made with.
  EXPECT_EQ(s.st_mode & 07777, 0644u);
}

TEST_F(SafeFile, a_replaced_file_keeps_its_mode_and_owner_through_a_link) {
  Put(dir_ / "t.svg", "old");
  fs::create_symlink("t.svg", dir_ / "l");
  const bool root = ::geteuid() == 0;
  // As root, another user's file, whose set-group-ID bit a change of owner
  // would clear.
  if (root) {
    ASSERT_EQ(::chown(Path("t.svg").c_str(), 65534, 65534), 0);
  }
  // Neither mode is what a new file would get by default, 0644 under a umask of 022 or 0600 for a
  // temporary one, so a mode that was not carried over shows. It is set after the owner, so the
  // test starts from exactly these bits.
  const mode_t mode = root ? 02640 : 0640;
  ASSERT_EQ(::chmod(Path("t.svg").c_str(), mode), 0);
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(Path("l"), kPicture, reason)) << reason;
  struct stat s {};
  ASSERT_EQ(::stat(Path("t.svg").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, mode);
  if (root) {
    EXPECT_EQ(s.st_uid, 65534u);
    EXPECT_EQ(s.st_gid, 65534u);
  }
  // The link must still be a link: the file it names was replaced, not the link.
  EXPECT_TRUE(fs::is_symlink(dir_ / "l"));
}

TEST_F(SafeFile, a_fifo_is_written_into_for_its_reader) {
  ASSERT_EQ(::mkfifo(Path("f").c_str(), 0600), 0);
  // More than a pipe holds, so the writer must wait for the reader.
  const std::string big(1 << 20, 'x');
  std::string got;
  // Opening a FIFO waits until the other end is opened too, so reader and writer need separate
  // threads. Read returns once the writer has closed its end.
  std::thread reader([&] { got = Read(dir_ / "f"); });
  std::string reason;
  const bool written = WriteFileReplacing(Path("f"), big, reason);
  // `got` belongs to the reader until it has finished, so it is looked at after the join. If the
  // call did not open the FIFO, the reader would go on waiting and the join with it.
  reader.join();
  EXPECT_TRUE(written) << reason;
  // Compared inside EXPECT_TRUE so that a failure prints a size and not a megabyte of text.
  EXPECT_TRUE(got == big) << got.size() << " bytes read";
  EXPECT_EQ(Tree(dir_), std::vector<std::string>{"f|"});
}

#ifdef __linux__
TEST_F(SafeFile, a_descriptor_link_is_written_into_the_open_file) {
  // What /dev/stdout is: a link to /proc/self/fd/N, followed by the kernel
  // alone. Here N is a pipe, once by its own name and once by a link.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string descriptor = "/proc/self/fd/" + std::to_string(ends[1]);
  fs::create_symlink(descriptor, dir_ / "out");
  for (const std::string& target : {descriptor, Path("out")}) {
    SCOPED_TRACE(target);
    std::string reason;
    EXPECT_TRUE(WriteFileReplacing(target, kPicture, reason)) << reason;
    // One byte more than the picture, so an extra byte would be read and fail the comparison. The
    // picture is short enough for the pipe to hold, so writing first and reading afterwards in one
    // thread does not block.
    std::string got(kPicture.size() + 1, '\0');
    // A failed read returns -1; max makes that an empty string instead of a huge size.
    got.resize(static_cast<std::size_t>(std::max(0L, ::read(ends[0], got.data(), got.size()))));
    EXPECT_EQ(got, kPicture);
  }
  ::close(ends[0]);
  ::close(ends[1]);
  EXPECT_EQ(Tree(dir_), std::vector<std::string>{"out -> " + descriptor});

  // A plain file open on N gets the picture alone, in the same file.
  Put(dir_ / "f.svg", "an older and much longer picture than the new one");
  const int fd = ::open(Path("f.svg").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct stat before {
  }, after{};
  ASSERT_EQ(::fstat(fd, &before), 0);
  std::string reason;
  EXPECT_TRUE(WriteFileReplacing("/proc/self/fd/" + std::to_string(fd), kPicture, reason))
      << reason;
  ::close(fd);
  ASSERT_EQ(::stat(Path("f.svg").c_str(), &after), 0);
  // The same inode number means the open file itself was written. A replacement renamed over it
  // would have a new one, and whoever holds the descriptor would still see the old file.
  EXPECT_EQ(after.st_ino, before.st_ino);
  // The old text was longer, so this also shows that the file was cut before or after the write.
  EXPECT_EQ(Read(dir_ / "f.svg"), kPicture);
}
#endif

TEST_F(SafeFile, a_link_in_a_shared_sticky_folder_is_followed_only_if_trusted) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
  // /tmp's rule: a link there made by someone else (65534) who is not the
  // folder's owner is not followed, so no one can point another user's
  // picture at that user's files.
  ASSERT_TRUE(fs::create_directory(dir_ / "shared"));
  // The mode is set with chmod because the umask does not touch it there. The leading 1 is the
  // sticky bit, which together with write permission for everyone makes the folder like /tmp.
  ASSERT_EQ(::chmod(Path("shared").c_str(), 01777), 0);
  Put(dir_ / "t.svg", "old");
  fs::create_symlink("../t.svg", dir_ / "shared" / "theirs");
  fs::create_symlink("../t.svg", dir_ / "shared" / "mine");
  // lchown changes the link's own owner; chown would follow the link and give away t.svg instead.
  ASSERT_EQ(::lchown(Path("shared/theirs").c_str(), 65534, 65534), 0);
  std::string reason;
  EXPECT_FALSE(WriteFileReplacing(Path("shared/theirs"), kPicture, reason));
  EXPECT_EQ(reason, "Permission denied");
  EXPECT_EQ(Read(dir_ / "t.svg"), "old");
  reason.clear();
  // "mine" belongs to the user running the test and has the same text as "theirs", so the owner of
  // the link is what makes the difference.
  EXPECT_TRUE(WriteFileReplacing(Path("shared/mine"), kPicture, reason)) << reason;
  EXPECT_EQ(Read(dir_ / "t.svg"), kPicture);
  EXPECT_EQ(Tree(dir_), (std::vector<std::string>{"shared/", "shared/mine -> ../t.svg",
                                                  "shared/theirs -> ../t.svg", "t.svg"}));
}
#endif

}  // namespace
