#include "cli/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Each case in a folder of its own, removed afterwards, so what is left
// behind can be listed.
class SafeFile : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("lenscalc-safe-file-") + test->name());
    fs::remove_all(dir_);
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(SafeFile, replaces_every_byte_and_leaves_nothing_else) {
  std::string reason;
  ASSERT_TRUE(WriteFileReplacing(Path("a.png"), "an older and longer picture", reason)) << reason;
  // Bytes a text stream would change: a NUL, a lone CR, a CR LF pair, 0x1A.
  const std::string bytes("\x89PNG\r\n\x1A\n\0\r", 10);
  ASSERT_TRUE(WriteFileReplacing(Path("a.png"), bytes, reason)) << reason;
  EXPECT_EQ(Read("a.png"), bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"a.png"});
}

TEST_F(SafeFile, a_rename_that_fails_leaves_no_temporary_file) {
  // Every byte goes to the temporary file before the rename over a folder fails.
  ASSERT_TRUE(fs::create_directory(dir_ / "taken"));
  std::string reason;
  EXPECT_FALSE(WriteFileReplacing(Path("taken"), "bytes", reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
}

#ifndef _WIN32
TEST_F(SafeFile, a_new_file_gets_the_mode_the_umask_allows) {
  const mode_t mask = ::umask(022);
  std::string reason;
  const bool written = WriteFileReplacing(Path("new.svg"), "<svg/>", reason);
  ::umask(mask);
  ASSERT_TRUE(written) << reason;
  struct stat s {};
  ASSERT_EQ(::stat(Path("new.svg").c_str(), &s), 0);
  // Not the 0600 a temporary file is made with.
  EXPECT_EQ(s.st_mode & 07777, 0644u);
}
#endif

}  // namespace
