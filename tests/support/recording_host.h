// A search host for tests: fixed or scripted settings, and a record of what
// the search drew.
#pragma once

#include <functional>
#include <vector>

#include "geometry/search_host.h"

struct Drawing {
  long double r1, r2, d;
};

class RecordingHost : public SearchHost {
 public:
  RecordingHost(long double step, int places, bool animated = false)
      : resolution(step), decimals(places), animate(animated) {}

  long double Resolution() const override { return resolution; }
  int Decimals() const override { return decimals; }
  bool Animate() const override { return animate; }
  bool RadiusOneUnknown() const override { return radius_one_unknown; }
  void FitPicture(long double, long double) override { ++fits; }
  void Draw(long double r1, long double r2, long double d) override {
    drawings.push_back({r1, r2, d});
  }
  bool ProcessPendingEvents() override {
    ++event_rounds;
    return on_events ? on_events(*this) : true;
  }

  long double resolution;
  int decimals;
  bool animate;
  bool radius_one_unknown = false;
  int fits = 0;
  int event_rounds = 0;
  std::vector<Drawing> drawings;
  // Runs where the window would process its events; false stops the search.
  std::function<bool(RecordingHost&)> on_events;
};
