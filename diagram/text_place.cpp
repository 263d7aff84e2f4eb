#include "diagram/text_place.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDirections = 24;            // one each 15 degrees
constexpr double kPadEms = 0.4;            // room between a text and a circle
constexpr double kTextGapEms = 0.25;       // room between two texts
constexpr double kLeaderGapEms = 1.0 / 6;  // between a leader's end and its text
constexpr double kStepEms = 1.0 / 3;       // the march outwards of a text too big for its region
constexpr int kMaxSteps = 4096;            // and the most steps of that march
constexpr int kMaxPushes = 64;             // pushes of a name clear of its own circle
// Penalties of a name's place: an outline it crosses or a text it meets
// outweighs every preference, and lying inside another circle most of
// them; then each em of distance from its circle, each unit of turn away
// from the other circles and towards the bottom.
constexpr double kMeetCost = 100;
constexpr double kWithinCost = 20;
constexpr double kFarCost = 0.5;
constexpr double kTowardsCost = 1.5;
constexpr double kDownCost = 0.5;
// An outside text's cost, in ems of leader, for a unit of turn towards the
// circles' middle, and for a leader that crosses another text.
constexpr double kInwardEms = 2;
constexpr double kCrossingEms = 20;

// sin(15 k degrees) for k = 0 to 6, so that every direction comes from the
// same constants on every machine.
constexpr double kSin15[7] = {0,
                              0.25881904510252076235,
                              0.5,
                              0.70710678118654752440,
                              0.86602540378443864676,
                              0.96592582628906828675,
                              1};

double Sin15(int k) {
  k %= kDirections;
  const int quarter = k / 6, rest = k % 6;
  switch (quarter) {
    case 0:
      return kSin15[rest];
    case 1:
      return kSin15[6 - rest];
    case 2:
      return -kSin15[rest];
    default:
      return -kSin15[6 - rest];
  }
}

struct Direction {
  double x = 0, y = 0;
};

// Direction k: 15 k degrees clockwise from straight up (y points down).
Direction Towards(int k) { return {Sin15(k), -Sin15(k + 6)}; }

Direction Unit(double x, double y) {
  const double n = std::sqrt(x * x + y * y);
  return n > 0 ? Direction{x / n, y / n} : Direction{0, -1};
}

bool Meet(const TextBox& a, const TextBox& b, double gap) {
  return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

void Shift(TextBox& b, double dx, double dy) {
  b.x0 += dx;
  b.x1 += dx;
  b.y0 += dy;
  b.y1 += dy;
}

double Width(const TextBox& b) { return b.x1 - b.x0; }

// Whether the segment from (x0, y0) to (x1, y1) passes through the box
// (clipped to it, Liang and Barsky's way).
bool Crosses(double x0, double y0, double x1, double y1, const TextBox& b) {
  double enter = 0, leave = 1;
  const double d[2] = {x1 - x0, y1 - y0};
  const double from[2] = {x0, y0}, lo[2] = {b.x0, b.y0}, hi[2] = {b.x1, b.y1};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
      continue;
    }
    double t0 = (lo[axis] - from[axis]) / d[axis], t1 = (hi[axis] - from[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

TextBox Grown(const TextBox& b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

bool InsideCircle(const TextBox& b, const LayoutCircle& c) {
  for (const double x : {b.x0, b.x1}) {
    for (const double y : {b.y0, b.y1}) {
      const double dx = x - c.x, dy = y - c.y;
      if (!(dx * dx + dy * dy < c.r * c.r)) return false;
    }
  }
  return true;
}

}  // namespace

TextBox BoxOf(const DiagramText& t, double f) {
  const double w = TextWidth(t.text, f);
  const double left = t.anchor == TextAnchor::kStart    ? t.x
                      : t.anchor == TextAnchor::kMiddle ? t.x - w / 2
                                                        : t.x - w;
  return {left, t.y - kTextAscent * f, left + w, t.y + kTextDescent * f};
}

double DistanceToBox(double x, double y, const TextBox& b) noexcept {
  const double dx = x - std::clamp(x, b.x0, b.x1), dy = y - std::clamp(y, b.y0, b.y1);
  return std::sqrt(dx * dx + dy * dy);
}

TextPlacer::TextPlacer(DiagramLayout& layout, double margin)
    : layout_(layout),
      f_(layout.font_size),
      pad_(kPadEms * layout.font_size),
      lo_(margin),
      hi_(layout.width - margin) {}

TextBox TextPlacer::Centred(double cx, double cy, double w) const {
  const double h = (kTextAscent + kTextDescent) * f_;
  return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

void TextPlacer::KeepWithin(TextBox& b) const {
  if (b.x0 < lo_) Shift(b, lo_ - b.x0, 0);
  if (b.x1 > hi_) Shift(b, hi_ - b.x1, 0);
}

bool TextPlacer::ClearOfTexts(const TextBox& box) const {
  return std::none_of(layout_.texts.begin(), layout_.texts.end(), [&](const DiagramText& t) {
    return Meet(box, BoxOf(t, f_), kTextGapEms * f_);
  });
}

bool TextPlacer::ClearOfCircles(const TextBox& box) const {
  return std::all_of(layout_.circles.begin(), layout_.circles.end(), [&](const LayoutCircle& c) {
    return !(c.r > 0) || DistanceToBox(c.x, c.y, box) >= c.r + pad_ / 2;
  });
}

void TextPlacer::Add(const TextBox& box, const std::string& text, int circle, unsigned sets) {
  // The glyphs' box is centred on the box's centre: the baseline lies
  // below the middle by half the ascent less the descent.
  const double baseline = (box.y0 + box.y1) / 2 + (kTextAscent - kTextDescent) / 2 * f_;
  layout_.texts.push_back(
      {(box.x0 + box.x1) / 2, baseline, TextAnchor::kMiddle, circle, text, sets});
}

bool TextPlacer::PlaceInside(const std::string& text, unsigned sets, double x, double y) {
  const double w = TextWidth(text, f_);
  const TextBox room{x - w / 2 - pad_, y - kTextAscent * f_, x + w / 2 + pad_,
                     y + kTextAscent * f_};
  for (std::size_t i = 0; i < layout_.circles.size(); ++i) {
    const LayoutCircle& c = layout_.circles[i];
    const bool in = (sets & (1u << i)) != 0;
    if (in && !InsideCircle(room, c)) return false;
    if (!in && c.r > 0 && DistanceToBox(c.x, c.y, room) < c.r) return false;
  }
  // The baseline where the glyphs' box is centred on the point.
  layout_.texts.push_back(
      {x, y + (kTextAscent - kTextDescent) / 2 * f_, TextAnchor::kMiddle, 0, text, sets});
  return true;
}

void TextPlacer::PlaceName(const std::string& text, int circle) {
  const std::size_t own = static_cast<std::size_t>(circle);
  const LayoutCircle& c = layout_.circles[own];
  const double w = TextWidth(text, f_), h = (kTextAscent + kTextDescent) * f_;
  // Away from the middle of the other circles.
  double mx = 0, my = 0;
  int others = 0;
  for (std::size_t j = 0; j < layout_.circles.size(); ++j) {
    if (j == own || !(layout_.circles[j].r > 0)) continue;
    mx += layout_.circles[j].x;
    my += layout_.circles[j].y;
    ++others;
  }
  const Direction away = others > 0 ? Unit(c.x - mx / others, c.y - my / others) : Direction{0, -1};
  const double room = c.r + pad_ / 2;

  TextBox best;
  double best_cost = INFINITY;
  for (int k = 0; k < kDirections; ++k) {
    const Direction u = Towards(k);
    // The box's side facing the circle just off it, then pushed along u
    // until its nearest corner is clear of the circle too.
    TextBox box =
        Centred(c.x + (c.r + pad_) * u.x + u.x * w / 2, c.y + (c.r + pad_) * u.y + u.y * h / 2, w);
    for (int push = 0; push < kMaxPushes; ++push) {
      const double d = DistanceToBox(c.x, c.y, box);
      if (d >= room) break;
      const double step = room - d + 0.01 * f_;
      Shift(box, step * u.x, step * u.y);
    }
    KeepWithin(box);
    double cost = 0;
    for (const LayoutCircle& other : layout_.circles) {
      if (!(other.r > 0)) continue;
      const double d = DistanceToBox(other.x, other.y, box);
      if (&other != &c && InsideCircle(Grown(box, pad_ / 2), other)) {
        cost += kWithinCost;
      } else if (d < other.r + pad_ / 2) {
        cost += kMeetCost + (other.r + pad_ / 2 - d) / f_;
      }
    }
    if (!ClearOfTexts(box)) cost += kMeetCost;
    cost += kFarCost * std::max(0.0, DistanceToBox(c.x, c.y, box) - room) / f_;
    cost += kTowardsCost * (1 - (u.x * away.x + u.y * away.y)) + kDownCost * (1 + u.y);
    if (cost < best_cost) {
      best_cost = cost;
      best = box;
    }
  }
  Add(best, text, circle + 1, 0);
}

void TextPlacer::PlaceOutside(const std::string& text, unsigned sets, double x, double y) {
  const double w = TextWidth(text, f_);
  // The middle of the circles and how far from the point they reach.
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY, reach = 0;
  for (const LayoutCircle& c : layout_.circles) {
    if (!(c.r > 0)) continue;
    x0 = std::min(x0, c.x - c.r);
    x1 = std::max(x1, c.x + c.r);
    y0 = std::min(y0, c.y - c.r);
    y1 = std::max(y1, c.y + c.r);
    reach = std::max(reach, std::sqrt((c.x - x) * (c.x - x) + (c.y - y) * (c.y - y)) + c.r);
  }
  for (const DiagramText& t : layout_.texts) {
    const TextBox b = BoxOf(t, f_);
    reach = std::max(reach, std::max(std::fabs(b.x0 - x), std::fabs(b.x1 - x)) +
                                std::max(std::fabs(b.y0 - y), std::fabs(b.y1 - y)));
  }
  const Direction outwards =
      x0 <= x1 ? Unit(x - (x0 + x1) / 2, y - (y0 + y1) / 2) : Direction{0, 1};
  const double limit = reach + 4 * f_;
  // Steps of a third of an em, or longer where the picture is vast.
  const double step = std::max(kStepEms * f_, limit / kMaxSteps);

  bool found = false;
  TextBox best;
  double best_cost = INFINITY;
  for (int k = 0; k < kDirections; ++k) {
    const Direction u = Towards(k);
    for (int n = 0; n <= kMaxSteps && std::isfinite(step); ++n) {
      const double s = n * step;
      TextBox box = Centred(x + s * u.x, y + s * u.y, w);
      KeepWithin(box);
      if (!ClearOfCircles(box) || !ClearOfTexts(box)) continue;
      const double cx = (box.x0 + box.x1) / 2 - x, cy = (box.y0 + box.y1) / 2 - y;
      double cost = std::sqrt(cx * cx + cy * cy) +
                    kInwardEms * f_ * (1 - (u.x * outwards.x + u.y * outwards.y));
      for (const DiagramText& t : layout_.texts) {
        if (Crosses(x, y, x + cx, y + cy, BoxOf(t, f_))) cost += kCrossingEms * f_;
      }
      if (cost < best_cost) {
        best_cost = cost;
        best = box;
        found = true;
      }
      break;
    }
  }
  if (!found) {  // below everything
    double bottom = y1;
    for (const DiagramText& t : layout_.texts) bottom = std::max(bottom, BoxOf(t, f_).y1);
    best = Centred(x, bottom + pad_ + (kTextAscent + kTextDescent) * f_ / 2, w);
    KeepWithin(best);
  }
  // The leader runs from the point towards the text's middle and stops a
  // little short of its box.
  const double cx = (best.x0 + best.x1) / 2, cy = (best.y0 + best.y1) / 2;
  const double dx = x - cx, dy = y - cy;
  const double hw = Width(best) / 2 + kLeaderGapEms * f_;
  const double hh = (best.y1 - best.y0) / 2 + kLeaderGapEms * f_;
  double t = 1;
  if (dx != 0) t = std::min(t, hw / std::fabs(dx));
  if (dy != 0) t = std::min(t, hh / std::fabs(dy));
  layout_.leaders.push_back({x, y, cx + t * dx, cy + t * dy, sets});
  Add(best, text, 0, sets);
}
