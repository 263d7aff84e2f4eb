// A search host with settings fixed at construction, for running a search
// without a window: the command line, the batch and the benchmarks. It
// draws nothing and has no events to run, so a search on it never stops early.
//
//   FixedSettingsHost host(0.001L, 3);
//   SearchDistance(2, 1, 0.522L, host)  -> steps of 0.001, results to 3 places
//
// Nothing here can fail; the values are returned as given.
#pragma once

#include "geometry/search_host.h"
#include "numeric/extended.h"

class FixedSettingsHost final : public SearchHost {
 public:
  FixedSettingsHost(Extended resolution, int decimals) noexcept
      : resolution_(resolution), decimals_(decimals) {}

  Extended Resolution() const noexcept override { return resolution_; }
  int Decimals() const noexcept override { return decimals_; }
  bool Animate() const noexcept override { return false; }

 private:
  Extended resolution_;
  int decimals_;
};
