// Stopping on SIGINT, SIGTERM and SIGHUP (Ctrl+C and Ctrl+Break on Windows).
//
// A single run ends at once: any temporary picture file is removed and the
// signal ends the program as it would have. A batch stops reading instead,
// writes every answer already computed as whole lines and exits with 128 +
// the signal's number; a second signal ends it at once. Signals are
// handled by the thread that reads the problems: workers run with them
// blocked.
#pragma once

enum class StopMode {
  kAtOnce,          // remove temporary files, then end as the signal would
  kAfterWholeLines  // note the signal; the batch winds down
};

// Installs the handlers for the rest of the run; a signal that was ignored
// when the program started (nohup, a shell's background job) stays ignored. Without SA_RESTART, so
// a read or a write waiting in the kernel returns EINTR once the signal came.
void InstallStopSignals(StopMode mode) noexcept;

// 0, or the number of the signal that asked the batch to stop.
int StopSignal() noexcept;

// The exit status of a run a signal stopped.
inline int StoppedStatus(int signal) noexcept { return 128 + signal; }

// While one lives, the stop signals are blocked in the calling thread, and
// so in the threads it starts: build workers under one.
class StopSignalsBlocked {
 public:
  StopSignalsBlocked() noexcept;
  ~StopSignalsBlocked();
  StopSignalsBlocked(const StopSignalsBlocked&) = delete;
  StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

 private:
  unsigned char saved_[256];  // the thread's earlier signal mask
};
