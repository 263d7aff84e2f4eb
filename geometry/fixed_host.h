// A search host with settings fixed at construction, for running a search
// without a window: the command line, the batch and the benchmarks. It
// draws nothing and has no events to run. With a pass budget, a search on it
// stops (kStopped) at the first keep-alive point at or past that many
// passes, so a problem of huge circles cannot hold a script forever.
//
//   FixedSettingsHost host(0.001L, 3);
//   SearchDistance(2, 1, 0.522L, host)  -> steps of 0.001, results to 3 places
//   FixedSettingsHost budget(0.01L, 2, 1 << 20);
//   SearchDistance(1e1700L, 1e1700L, 3, budget) -> kStopped after 2^20 passes
//
// Nothing here can fail; the values are returned as given.
#pragma once

#include "geometry/search_host.h"
#include "numeric/extended.h"

class FixedSettingsHost final : public SearchHost {
 public:
  static constexpr long long kNoBudget = 0;

  FixedSettingsHost(Extended resolution, int decimals, long long max_passes = kNoBudget) noexcept
      : resolution_(resolution), decimals_(decimals), max_passes_(max_passes) {}

  Extended Resolution() const noexcept override { return resolution_; }
  int Decimals() const noexcept override { return decimals_; }
  bool Animate() const noexcept override { return false; }
  bool ProcessPendingEvents() noexcept override {
    passes_seen_ += kKeepAlivePasses;
    return max_passes_ == kNoBudget || passes_seen_ < max_passes_;
  }

 private:
  Extended resolution_;
  int decimals_;
  long long max_passes_;
  long long passes_seen_ = 0;
};
