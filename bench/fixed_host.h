// A search host with fixed settings that draws nothing and runs no events:
// what a search costs on its own, host calls included.
#pragma once

#include "geometry/search_host.h"
#include "numeric/extended.h"

class FixedHost final : public SearchHost {
 public:
  FixedHost(Extended resolution, int decimals) noexcept
      : resolution_(resolution), decimals_(decimals) {}

  Extended Resolution() const override { return resolution_; }
  int Decimals() const override { return decimals_; }
  bool Animate() const override { return false; }

 private:
  Extended resolution_;
  int decimals_;
};
