/*
 * Runs WriteFileSafely against real files and checks what is left on disk: the bytes, the
 * permissions and the names in the folder. The SafeFile fixture gives each test a fresh folder,
 * which Names and Read inspect after a write. A temporary file left behind would appear as an
 * extra name, so comparing the whole list catches it after successes and failures alike.
 */
#include "diagram/safe_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class SafeFile : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the folder's real name over the X's in place.
    char pattern[] = "/tmp/lenscalc-safe-file-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& name : Names()) {
      const std::string path = dir_ + "/" + name;
      // rmdir takes away an empty folder and fails on a file, which unlink then removes.
      if (rmdir(path.c_str()) != 0) unlink(path.c_str());
    }
    rmdir(dir_.c_str());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    return names;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};

TEST_F(SafeFile, replaces_the_target_and_leaves_nothing_else) {
  std::string error;
  ASSERT_TRUE(WriteFileSafely(dir_ + "/a.svg", "old", error)) << error;
  // The length 9 is given because the zero byte would otherwise end the string after "new".
  ASSERT_TRUE(WriteFileSafely(dir_ + "/a.svg", std::string("new\0bytes", 9), error)) << error;
  EXPECT_EQ(Read("a.svg"), std::string("new\0bytes", 9));
  EXPECT_EQ(Names(), std::vector<std::string>{"a.svg"});
  struct stat s {};
  ASSERT_EQ(stat((dir_ + "/a.svg").c_str(), &s), 0);
  // The mask can be read only by setting it, so it is put back at once. With a mask of 022, a new
  // file gets 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(s.st_mode & 0777, 0666 & ~mask);
  // A file replaced keeps its permissions.
  ASSERT_EQ(chmod((dir_ + "/a.svg").c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileSafely(dir_ + "/a.svg", "again", error)) << error;
  ASSERT_EQ(stat((dir_ + "/a.svg").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);
  EXPECT_EQ(Read("a.svg"), "again");
}

TEST_F(SafeFile, a_failed_write_leaves_no_temporary_file) {
  ASSERT_EQ(mkdir((dir_ + "/taken").c_str(), 0755), 0);
  std::string error;
  // The rename over a folder fails after every byte went to the temporary file.
  EXPECT_FALSE(WriteFileSafely(dir_ + "/taken", "bytes", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
  EXPECT_FALSE(WriteFileSafely(dir_ + "/missing/a.png", "bytes", error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
}

}  // namespace
