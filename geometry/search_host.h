// What a step search needs from whoever runs it: the window, the command
// line, a test or a benchmark. The searches read these values at the moments
// they matter, so a host whose settings change while a search runs (the
// window during an animation) is followed at once.
#pragma once

#include "numeric/extended.h"

// However a search is run, it lets the host process pending events at least
// once every this many passes, so that a search of a huge problem, which may
// take hours, never freezes the window and ends when the window closes.
inline constexpr long kKeepAlivePasses = 1L << 20;

class SearchHost {
 public:
  virtual ~SearchHost() = default;

  // The step, re-read wherever a search advances its trial value.
  virtual Extended Resolution() const = 0;
  // 1 to 4: the places of results and of the radius search's area rounding.
  virtual int Decimals() const = 0;
  // Whether every accepted step is to be drawn.
  virtual bool Animate() const = 0;
  // True when radius 1 is the unknown of a radius search (else radius 2).
  virtual bool RadiusOneUnknown() const { return false; }

  // Fits the picture to two radii before anything is drawn.
  virtual void FitPicture(Extended /*r1*/, Extended /*r2*/) {}
  // Draws circle 1 of radius r1 and circle 2 of radius r2, d to its right.
  virtual void Draw(Extended /*r1*/, Extended /*r2*/, Extended /*d*/) {}
  // Lets pending window events run after a drawn step, and now and then
  // during a long search (see PassesToKeepAlive). Returns false when the
  // search is to stop at once (its window is closing, its budget is spent).
  virtual bool ProcessPendingEvents() { return true; }
  // The number of passes a search runs before its next keep-alive call to
  // ProcessPendingEvents, at least 1; asked with passes_done 0 at the start
  // of a search and with the passes run so far after each keep-alive. The
  // default, kKeepAlivePasses, keeps a window responsive; a host with a pass
  // budget grants what is left of it, so a search stops after exactly that
  // many passes.
  virtual long PassesToKeepAlive(long /*passes_done*/) { return kKeepAlivePasses; }
};

// How a search ended, and how much work it did. A pass is one run of the
// loop body; an accepted pass is one that took a step.
struct SearchCounts {
  long passes = 0;
  long accepted = 0;
};
