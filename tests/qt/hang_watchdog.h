// Turns a hang into a failure: a thread that ends the test program with
// status kHungStatus when the GUI thread has not reported progress for
// `limit`, after printing what it was doing. It measures nothing; it only
// keeps a runaway search from blocking a test run until the CI kills it.
//
//   HangWatchdog watchdog(std::chrono::seconds(20));
//   watchdog.Beat("click DistBtn");   // at every step of the work
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HangWatchdog {
 public:
  static constexpr int kHungStatus = 3;

  explicit HangWatchdog(std::chrono::milliseconds limit)
      : limit_(limit), thread_([this] { Watch(); }) {}

  ~HangWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  HangWatchdog(const HangWatchdog&) = delete;
  HangWatchdog& operator=(const HangWatchdog&) = delete;

  // Progress; `doing` names the step now under way.
  void Beat(const std::string& doing) {
    const std::lock_guard lock(mutex_);
    ++beats_;
    doing_ = doing;
  }
  // Progress within the same step (a drawing of a running search).
  void Beat() {
    const std::lock_guard lock(mutex_);
    ++beats_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    long seen = beats_;
    while (!stopping_) {
      const bool stopped = wake_.wait_for(lock, limit_, [this] { return stopping_; });
      if (stopped) return;
      if (beats_ == seen) {
        std::fprintf(stderr, "no progress for %lld ms while: %s\n",
                     static_cast<long long>(limit_.count()), doing_.c_str());
        std::fflush(stderr);
        std::_Exit(kHungStatus);
      }
      seen = beats_;
    }
  }

  std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  long beats_ = 0;
  bool stopping_ = false;
  std::string doing_ = "starting";
  std::thread thread_;  // last: it starts once everything above exists
};
