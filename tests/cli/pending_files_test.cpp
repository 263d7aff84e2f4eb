#include "cli/pending_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cli/safe_file.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(pending_files, a_name_longer_than_a_slot_is_refused) {
  errno = 0;
  EXPECT_EQ(AddPendingFile(std::string(kPendingNameSize, 'n')), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
  const int slot = AddPendingFile(std::string(kPendingNameSize - 1, 'n'));
  EXPECT_GE(slot, 0);
  EXPECT_FALSE(PendingFileKept(slot));  // not made yet
  PendingFileCreated(slot);
  EXPECT_TRUE(PendingFileKept(slot));
  DropPendingFile(slot);
}

#ifndef _WIN32

// RemovePendingFiles closes the table for good, so each case that calls it
// runs in a child process: its exit status, 0 or the number of the first
// check that failed.
int RunInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

class PendingFiles : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("lenscalc-pending-") + test->name());
    fs::remove_all(dir_);
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The names in the folder that start with a dot: temporary files.
  std::vector<std::string> Hidden() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.front() == '.') names.push_back(name);
    }
    return names;
  }
  fs::path dir_;
};

TEST_F(PendingFiles, removal_takes_the_held_files_and_refuses_new_ones) {
  const int status = RunInChild([this] {
    const std::string held = (dir_ / ".held").string(), dropped = (dir_ / ".dropped").string();
    std::ofstream(held) << "x";
    std::ofstream(dropped) << "x";
    const int held_slot = AddPendingFile(held);
    const int dropped_slot = AddPendingFile(dropped);
    if (held_slot < 0 || dropped_slot < 0 || held_slot == dropped_slot) return 1;
    PendingFileCreated(held_slot);
    PendingFileCreated(dropped_slot);
    DropPendingFile(dropped_slot);  // renamed by its writer: no longer removed
    RemovePendingFiles();
    if (fs::exists(held)) return 2;
    if (!fs::exists(dropped)) return 3;
    if (PendingFileKept(held_slot)) return 4;
    errno = 0;
    if (AddPendingFile((dir_ / ".later").string()) != -1 || errno != EINTR) return 5;
    // The writer makes no more temporary files and leaves the old file.
    std::ofstream(dir_ / "a.svg") << "old";
    std::string reason;
    if (WriteFileReplacing((dir_ / "a.svg").string(), "new", reason)) return 6;
    if (reason != "Interrupted system call") return 7;
    std::ifstream in(dir_ / "a.svg");
    std::string text;
    in >> text;
    if (text != "old") return 8;
    RemovePendingFiles();  // again, as a second signal would
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Hidden(), std::vector<std::string>{".dropped"});
}

extern "C" void RemoveAndEnd(int) {
  RemovePendingFiles();
  ::_exit(130);
}

TEST_F(PendingFiles, a_signal_in_the_middle_of_writing_leaves_no_temporary_file) {
  // Four threads replace their pictures without end; SIGINT comes at a
  // different moment each round, and its handler does what the program's
  // does. No round may leave a hidden file.
  const std::string picture(1 << 20, 'x');
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    const int status = RunInChild([&]() -> int {
      struct sigaction action {};
      action.sa_handler = RemoveAndEnd;
      ::sigaction(SIGINT, &action, nullptr);
      for (int i = 0; i < 4; ++i) {
        std::thread([&, i] {
          std::string reason;
          while (
              WriteFileReplacing((dir_ / ("pic" + std::to_string(i))).string(), picture, reason)) {
          }
        }).detach();
      }
      // Once every writer is under way, at a moment of the round's own.
      for (int i = 0; i < 4; ++i) {
        while (!fs::exists(dir_ / ("pic" + std::to_string(i)))) std::this_thread::yield();
      }
      const timespec pause{0, round * 1500000L};
      ::nanosleep(&pause, nullptr);
      ::kill(::getpid(), SIGINT);
      for (;;) ::pause();
    });
    EXPECT_EQ(status, 130);
    EXPECT_EQ(Hidden(), std::vector<std::string>{});
  }
}

#endif

}  // namespace
