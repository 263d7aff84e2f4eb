// A search host with settings fixed at construction, for running a search
// without a window: the command line, the batch and the benchmarks. It
// draws nothing and has no events to run. With a pass budget, a search on it
// stops (kStopped) after exactly that many passes, so a problem of huge
// circles cannot hold a script forever; the budget costs the search nothing
// between keep-alive points.
//
//   FixedSettingsHost host(0.001L, 3);
//   SearchDistance(2, 1, 0.522L, host)  -> steps of 0.001, results to 3 places
//   FixedSettingsHost budget(0.0001L, 4, 1000);
//   SearchDistance(30, 30, 1, budget) -> kStopped, counts.passes 1000
//
// Nothing here can fail; the values are returned as given. Each search on
// the host has the whole budget; a host serves one search at a time.
#pragma once

#include "geometry/search_host.h"
#include "numeric/extended.h"

class FixedSettingsHost final : public SearchHost {
 public:
  static constexpr long long kNoBudget = 0;
  // Asked at every keep-alive point: true stops the search (kStopped), as a
  // signal to the command line does.
  using StopAsked = bool (*)() noexcept;

  FixedSettingsHost(Extended resolution, int decimals, long long max_passes = kNoBudget,
                    StopAsked stop_asked = nullptr) noexcept
      : resolution_(resolution),
        decimals_(decimals),
        max_passes_(max_passes),
        stop_asked_(stop_asked) {}

  Extended Resolution() const noexcept override { return resolution_; }
  int Decimals() const noexcept override { return decimals_; }
  bool Animate() const noexcept override { return false; }

  long PassesToKeepAlive(long passes_done) noexcept override {
    long long grant = kKeepAlivePasses;
    if (max_passes_ != kNoBudget && max_passes_ - passes_done < grant) {
      grant = max_passes_ - passes_done > 0 ? max_passes_ - passes_done : 1;
    }
    reach_ = passes_done + grant;
    return static_cast<long>(grant);
  }
  // Called once the passes granted have run: the search goes on while the
  // budget lasts.
  bool ProcessPendingEvents() noexcept override {
    if (stop_asked_ != nullptr && stop_asked_()) return false;
    return max_passes_ == kNoBudget || reach_ < max_passes_;
  }

 private:
  Extended resolution_;
  int decimals_;
  long long max_passes_;
  StopAsked stop_asked_;
  long long reach_ = 0;  // the passes run when the next keep-alive comes
};
