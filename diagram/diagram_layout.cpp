#include "diagram/diagram_layout.h"

#include <algorithm>
#include <cmath>

#include "diagram/label_text.h"
#include "numeric/significant_text.h"

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kAdvance = 0.58;  // average advance per character, in ems
constexpr int kSizeDigits = 6;     // significant digits of a region's size
constexpr int kShareDigits = 3;    // and of its share in percent
constexpr int kFitRounds = 4;      // rounds of FitScale's fixed-point search

struct Interval {
  double lo = 0, hi = 0;
  double width() const { return hi - lo; }
  double mid() const { return (lo + hi) / 2; }
};

Interval Wider(Interval a, Interval b) { return a.width() >= b.width() ? a : b; }

// The part of the axis inside circle `i` and not the other, the wider
// piece when there are two. Circle 1 spans [-r1, r1], circle 2 [d - r2, d + r2].
Interval OnlyIn(const Interval& in, const Interval& other) {
  return Wider({in.lo, std::min(in.hi, other.lo)}, {std::max(in.lo, other.hi), in.hi});
}

// Half the height of a circle of radius r at horizontal offset dx from its centre.
double HalfHeight(double r, double dx) { return std::sqrt(std::max(0.0, r * r - dx * dx)); }

// How far below the axis a circle of radius r centred at c reaches over [lo, hi].
double LowestIn(double r, double c, double lo, double hi) {
  if (lo <= c && c <= hi) return r;
  return HalfHeight(r, std::min(std::fabs(lo - c), std::fabs(hi - c)));
}

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void Add(double x, double y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
};

void AddText(DiagramLayout& layout, Box& box, DiagramText text) {
  const double w = TextWidth(text.text, layout.font_size);
  const double left = text.anchor == TextAnchor::kStart    ? text.x
                      : text.anchor == TextAnchor::kMiddle ? text.x - w / 2
                                                           : text.x - w;
  box.Add(left, text.y - 0.8 * layout.font_size);
  box.Add(left + w, text.y + 0.25 * layout.font_size);
  layout.texts.push_back(std::move(text));
}

// The names above the circles: each just above its own circle, unless that
// spot lies inside the other circle (or both names share a line), then both
// above the higher top, pushed apart where they would meet.
void PlaceNames(const DiagramStyle& style, double pad, DiagramLayout& layout, Box& box) {
  const double f = layout.font_size;
  const std::string n1 = PictureLabel(style.name1), n2 = PictureLabel(style.name2);
  const double w1 = TextWidth(n1, f), w2 = TextWidth(n2, f);
  const double space = f;
  const double x1 = layout.cx[0], x2 = layout.cx[1];
  const double r1 = layout.r[0], r2 = layout.r[1];
  const double top = -std::max(r1, r2) - pad;
  const bool meet = !n1.empty() && !n2.empty() && x1 + w1 / 2 + space > x2 - w2 / 2;
  const auto inside = [](double dx, double dy, double r) { return dx * dx + dy * dy < r * r; };
  const bool own = !meet && !inside(x1 - x2, -r1 - f, r2) && !inside(x2 - x1, -r2 - f, r1);
  if (meet) {
    const double mid = (x1 + x2) / 2;
    AddText(layout, box, {mid - space / 2, top, TextAnchor::kEnd, 1, n1});
    AddText(layout, box, {mid + space / 2, top, TextAnchor::kStart, 2, n2});
    return;
  }
  if (!n1.empty()) AddText(layout, box, {x1, own ? -r1 - pad : top, TextAnchor::kMiddle, 1, n1});
  if (!n2.empty()) AddText(layout, box, {x2, own ? -r2 - pad : top, TextAnchor::kMiddle, 2, n2});
}

struct Pending {
  double anchor = 0;  // where on the axis the region is
  std::string text;
};

}  // namespace

double TextWidth(const std::string& utf8, double font_size) {
  return kAdvance * font_size * static_cast<double>(CodePointCount(utf8));
}

RegionTexts RegionSizeTexts(const DiagramSizes& s, bool percent) {
  const Extended only1 = s.size1 - s.overlap, only2 = s.size2 - s.overlap;
  const Extended values[3] = {only1, s.overlap, only2};
  const Extended whole = only1 + s.overlap + only2;
  std::string texts[3];
  for (int i = 0; i < 3; ++i) {
    if (values[i] <= 0) continue;
    texts[i] = percent ? SignificantText(100 * (values[i] / whole), kShareDigits, '.') + " %"
                       : SignificantText(values[i], kSizeDigits, '.');
  }
  return {texts[0], texts[1], texts[2]};
}

DiagramLayout LayOutDiagram(const Diagram& g, const DiagramStyle& style, Extended k) {
  DiagramLayout layout;
  layout.dpi = style.dpi;
  layout.pixels_per_unit = k;
  const double f = layout.font_size = kFontPoints * style.dpi / kPointsPerInch;
  const double margin = kMarginPoints * style.dpi / kPointsPerInch;
  const double pad = 0.4 * f;
  const double r1 = static_cast<double>(g.r1 * k), r2 = static_cast<double>(g.r2 * k);
  const double d = static_cast<double>(g.d * k);
  const double big = std::max(r1, r2);
  layout.cx[0] = 0;
  layout.cx[1] = d;
  layout.r[0] = r1;
  layout.r[1] = r2;
  Box box{std::min(-r1, d - r2), -big, std::max(r1, d + r2), big};

  PlaceNames(style, pad, layout, box);

  const RegionTexts texts = RegionSizeTexts(g.sizes, style.percent);
  const Interval in1{-r1, r1}, in2{d - r2, d + r2};
  const Interval both{std::max(in1.lo, in2.lo), std::min(in1.hi, in2.hi)};
  const Interval only1 = OnlyIn(in1, in2), only2 = OnlyIn(in2, in1);
  const auto both_height = [&](double x) {
    return 2 * std::min(HalfHeight(r1, x), HalfHeight(r2, x - d));
  };
  struct Region {
    Interval span;
    double height;
    const std::string* text;
  };
  const Region regions[3] = {
      {only1, 2 * HalfHeight(r1, only1.mid()), &texts.only1},
      {both, both_height(both.mid()), &texts.both},
      {only2, 2 * HalfHeight(r2, only2.mid() - d), &texts.only2},
  };
  std::vector<Pending> outside;
  for (const Region& region : regions) {
    if (region.text->empty()) continue;
    const double w = TextWidth(*region.text, f);
    if (region.span.width() >= w + 2 * pad && region.height >= 1.6 * f) {
      AddText(layout, box, {region.span.mid(), 0.35 * f, TextAnchor::kMiddle, 0, *region.text});
    } else {
      outside.push_back({region.span.mid(), *region.text});
    }
  }
  // Too narrow a region gets its text just below the circles under it,
  // joined to the region by a leader line; texts that would meet go a row
  // lower.
  double last_right = -INFINITY, last_y = -INFINITY;
  for (const Pending& p : outside) {
    const double w = TextWidth(p.text, f);
    const double lo = p.anchor - w / 2, hi = p.anchor + w / 2;
    const double bottom = std::max(LowestIn(r1, 0, lo, hi), LowestIn(r2, d, lo, hi));
    double y = bottom + pad + f;
    if (p.anchor - w / 2 < last_right + f / 2 && y < last_y + 1.2 * f) y = last_y + 1.2 * f;
    layout.leaders.push_back({p.anchor, 0, p.anchor, y - 0.9 * f});
    AddText(layout, box, {p.anchor, y, TextAnchor::kMiddle, 0, p.text});
    last_right = p.anchor + w / 2;
    last_y = y;
  }

  // Everything moves so the contents start at the margin, centred across
  // the picture's width when that is wider.
  layout.width = std::max(box.x1 - box.x0 + 2 * margin, style.width);
  layout.height = box.y1 - box.y0 + 2 * margin;
  const double dx = (layout.width - (box.x1 - box.x0)) / 2 - box.x0;
  const double dy = margin - box.y0;
  for (double& x : layout.cx) x += dx;
  layout.cy = dy;
  for (DiagramText& t : layout.texts) {
    t.x += dx;
    t.y += dy;
  }
  for (DiagramLine& l : layout.leaders) {
    l.x1 += dx;
    l.x2 += dx;
    l.y1 += dy;
    l.y2 += dy;
  }
  return layout;
}

Extended FitScale(const Diagram& g, const DiagramStyle& style) {
  const Extended extent = std::max(g.r1, g.d + g.r2) - std::min(-g.r1, g.d - g.r2);
  const double margin = kMarginPoints * style.dpi / kPointsPerInch;
  Extended k = (style.width - 2 * margin) / extent;
  const Extended floor = k / 20;  // texts wider than the picture: keep the circles visible
  for (int round = 0; round < kFitRounds; ++round) {
    DiagramStyle content = style;
    content.width = 0;
    const double used = LayOutDiagram(g, content, k).width;
    const Extended next = (style.width - used + static_cast<double>(extent * k)) / extent;
    k = std::max(next, floor);
  }
  return k;
}
