#include "cli/stop_signal.h"

#include <csignal>
#include <cstring>

#include "cli/pending_files.h"

#ifndef _WIN32
#include <pthread.h>
#endif

namespace {

// The signal that asked a batch to stop; written only by the handler.
volatile std::sig_atomic_t stop_signal = 0;

#ifdef _WIN32
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGBREAK};
#else
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
#endif

void SetHandler(int signal, void (*handler)(int)) noexcept {
#ifdef _WIN32
  std::signal(signal, handler);
#else
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns EINTR
  sigaction(signal, &action, nullptr);
#endif
}

// Removes what is half written and ends the program as the signal would.
void EndAtOnce(int signal) {
  RemovePendingFiles();
  SetHandler(signal, SIG_DFL);
  std::raise(signal);
}

// The first signal winds the batch down; a second ends it at once.
void NoteStop(int signal) {
  if (stop_signal != 0) {
    EndAtOnce(signal);
    return;
  }
  stop_signal = signal;
}

}  // namespace

// Whether the signal was ignored when the program started (nohup, a
// background job of a shell): it stays ignored, as the caller asked.
bool Ignored(int signal) noexcept {
#ifdef _WIN32
  void (*old)(int) = std::signal(signal, SIG_IGN);
  std::signal(signal, old);
  return old == SIG_IGN;
#else
  struct sigaction old {};
  sigaction(signal, nullptr, &old);
  return old.sa_handler == SIG_IGN;
#endif
}

void InstallStopSignals(StopMode mode) noexcept {
  for (const int s : kStopSignals) {
    if (!Ignored(s)) SetHandler(s, mode == StopMode::kAtOnce ? EndAtOnce : NoteStop);
  }
}

int StopSignal() noexcept { return stop_signal; }

#ifdef _WIN32
StopSignalsBlocked::StopSignalsBlocked() noexcept : saved_{} {}
StopSignalsBlocked::~StopSignalsBlocked() = default;
#else
static_assert(sizeof(sigset_t) <= 256, "the saved mask fits");

StopSignalsBlocked::StopSignalsBlocked() noexcept : saved_{} {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int s : kStopSignals) sigaddset(&blocked, s);
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &blocked, &old);
  std::memcpy(saved_, &old, sizeof old);
}

StopSignalsBlocked::~StopSignalsBlocked() {
  sigset_t old;
  std::memcpy(&old, saved_, sizeof old);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}
#endif
