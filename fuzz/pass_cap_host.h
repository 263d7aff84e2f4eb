// A search host for the fuzz targets: settings drawn from the input, a
// resolution click that may come in the middle of an animated search, a
// window that may close, and a hard cap on the work a search may do.
//
//   PassCapHost host(in);        // resolution item, animation, changes
//   host.SetCap(5000);           // a search asking for more aborts the run
//
// The cap counts the host reads a search makes once per step: Resolution()
// for the distance search (every accepted pass and the step back),
// Decimals() for the radius search (every evaluation).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "geometry/search_host.h"
#include "numeric/number_text.h"

class PassCapHost : public SearchHost {
 public:
  static constexpr int kItems = 4;
  static constexpr const char* kItemTexts[kItems] = {"0.1", "0.01", "0.001", "0.0001"};

  explicit PassCapHost(FuzzInput& in) noexcept {
    const std::uint8_t settings = in.TakeByte();
    item_ = settings % kItems;
    changed_item_ = (settings / kItems) % kItems;
    animate_ = (settings & 0x10) != 0;
    const bool changes = (settings & 0x20) != 0;
    const bool closes = (settings & 0x40) != 0;
    change_at_round_ = changes ? static_cast<long>(in.TakeByte()) : -1;
    stop_at_round_ = closes ? static_cast<long>(in.TakeByte()) : -1;
    if (!changes) changed_item_ = item_;
    current_ = item_;
  }

  // The steps of the resolution items, read as the window reads them.
  static Extended Step(int item) noexcept { return *ReadNumberText(kItemTexts[item], '.'); }
  Extended FinestStep() const noexcept {
    return Step(item_ > changed_item_ ? item_ : changed_item_);
  }
  Extended CoarsestStep() const noexcept {
    return Step(item_ < changed_item_ ? item_ : changed_item_);
  }
  Extended FirstStep() const noexcept { return Step(item_); }

  void SetCap(long reads) noexcept { cap_ = reads; }
  bool AskedToStop() const noexcept { return asked_to_stop_; }
  long Drawings() const noexcept { return drawings_; }
  Extended LastDrawnDistance() const noexcept { return last_d_; }

  Extended Resolution() const override {
    Count();
    return Step(current_);
  }
  int Decimals() const override {
    Count();
    return current_ + 1;
  }
  bool Animate() const override { return animate_; }
  void Draw(Extended, Extended, Extended d) override {
    ++drawings_;
    last_d_ = d;
  }
  bool ProcessPendingEvents() override {
    if (rounds_ == change_at_round_) current_ = changed_item_;
    if (rounds_ == stop_at_round_) asked_to_stop_ = true;
    ++rounds_;
    return !asked_to_stop_;
  }

 private:
  void Count() const {
    if (++reads_ > cap_) {
      std::fprintf(stderr, "search still running after %ld steps\n", cap_);
      std::abort();
    }
  }

  int item_ = 0, changed_item_ = 0, current_ = 0;
  bool animate_ = false;
  long change_at_round_ = -1, stop_at_round_ = -1;
  long cap_ = 0;
  mutable long reads_ = 0;
  long rounds_ = 0, drawings_ = 0;
  bool asked_to_stop_ = false;
  Extended last_d_ = 0;
};
