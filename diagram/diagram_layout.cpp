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

// The left edge of a text's box.
double LeftOf(const DiagramText& t, double w) {
  return t.anchor == TextAnchor::kStart    ? t.x
         : t.anchor == TextAnchor::kMiddle ? t.x - w / 2
                                           : t.x - w;
}

// A text moved sideways, if need be, so its box lies in [lo, hi].
void KeepWithin(DiagramText& t, double w, double lo, double hi) {
  const double left = LeftOf(t, w);
  if (left < lo) t.x += lo - left;
  if (LeftOf(t, w) + w > hi) t.x -= LeftOf(t, w) + w - hi;
}

bool Meet(const DiagramText& a, const DiagramText& b, double f) {
  const double wa = TextWidth(a.text, f), wb = TextWidth(b.text, f);
  const double la = LeftOf(a, wa), lb = LeftOf(b, wb);
  return la < lb + wb + f / 2 && lb < la + wa + f / 2 && std::fabs(a.y - b.y) < 1.1 * f;
}

// Whether a text's box, with a little room, touches the circle of radius r
// centred at (cx, 0).
bool Touches(const DiagramText& t, double w, double f, double cx, double r) {
  const double x0 = LeftOf(t, w) - f / 4, x1 = x0 + w + f / 2;
  const double y0 = t.y - 0.8 * f - f / 4, y1 = t.y + 0.25 * f + f / 4;
  const double nx = std::clamp(cx, x0, x1) - cx, ny = std::clamp(0.0, y0, y1);
  return nx * nx + ny * ny < r * r;
}

// The names above the circles: each just above its own circle where its
// text keeps clear of the other circle, otherwise above the higher top.
// Names that would meet are pushed apart sideways, and where the picture
// has no room for that, the second goes a row higher.
void PlaceNames(const DiagramStyle& style, double pad, double lo, double hi,
                DiagramLayout& layout) {
  const double f = layout.font_size;
  const std::string n1 = PictureLabel(style.name1), n2 = PictureLabel(style.name2);
  const double x1 = layout.circles[0].x, x2 = layout.circles[1].x;
  const double r1 = layout.circles[0].r, r2 = layout.circles[1].r;
  const double top = -std::max(r1, r2) - pad;
  const double wa = TextWidth(n1, f), wb = TextWidth(n2, f);
  DiagramText a{x1, -r1 - pad, TextAnchor::kMiddle, 1, n1};
  DiagramText b{x2, -r2 - pad, TextAnchor::kMiddle, 2, n2};
  KeepWithin(a, wa, lo, hi);
  KeepWithin(b, wb, lo, hi);
  if (Touches(a, wa, f, x2, r2)) a.y = top;
  if (Touches(b, wb, f, x1, r1)) b.y = top;
  if (!n1.empty() && !n2.empty() && Meet(a, b, f)) {
    const double mid = (x1 + x2) / 2, row = std::min(a.y, b.y);
    DiagramText pa{mid - f / 2, row, TextAnchor::kEnd, 1, n1};
    DiagramText pb{mid + f / 2, row, TextAnchor::kStart, 2, n2};
    KeepWithin(pa, wa, lo, hi);
    KeepWithin(pb, wb, lo, hi);
    if (!Meet(pa, pb, f)) {
      a = pa;
      b = pb;
    } else {
      b.y = std::min(a.y, b.y) - 1.2 * f;
    }
  }
  if (!n1.empty()) layout.texts.push_back(a);
  if (!n2.empty()) layout.texts.push_back(b);
}

struct Pending {
  double anchor = 0;  // where on the axis the region is
  std::string text;
  unsigned region = 0;
};

}  // namespace

double TextWidth(const std::string& utf8, double font_size) {
  return kAdvance * font_size * static_cast<double>(CodePointCount(utf8));
}

RegionTexts RegionSizeTexts(const DiagramSizes& s, bool percent) {
  const Extended only1 = s.size1 - s.overlap, only2 = s.size2 - s.overlap;
  const Extended values[3] = {only1, s.overlap, only2};
  const Extended whole = only1 + s.overlap + only2;
  return {RegionSizeText(values[0], whole, percent), RegionSizeText(values[1], whole, percent),
          RegionSizeText(values[2], whole, percent)};
}

std::string RegionSizeText(Extended size, Extended whole, bool percent) {
  if (size <= 0) return "";
  return percent ? SignificantText(100 * (size / whole), kShareDigits, '.') + " %"
                 : SignificantText(size, kSizeDigits, '.');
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
  const RegionTexts texts = RegionSizeTexts(g.sizes, style.percent);
  const auto size = [](Extended v) { return SignificantText(v, kSizeDigits, '.'); };
  const std::string n1 = PictureLabel(style.name1), n2 = PictureLabel(style.name2);
  layout.title = (n1.empty() ? "set 1" : n1) + " " + size(g.sizes.size1) + ", " +
                 (n2.empty() ? "set 2" : n2) + " " + size(g.sizes.size2) + ", " +
                 size(g.sizes.overlap) + " shared";

  // The picture is as wide as asked, or as the circles or the widest text
  // need; the circles sit in its middle and every text within its margins.
  const double left = std::min(-r1, d - r2), right = std::max(r1, d + r2);
  double widest = 0;
  for (const std::string* t :
       {&style.name1, &style.name2, &texts.only1, &texts.both, &texts.only2}) {
    widest = std::max(widest, TextWidth(PictureLabel(*t), f));
  }
  layout.width = std::max({style.width, right - left + 2 * margin, widest + 2 * margin});
  const double ox = (layout.width - (right - left)) / 2 - left;  // circle 1's centre
  layout.circles = {{ox, 0, r1}, {ox + d, 0, r2}};
  const double lo = margin, hi = layout.width - margin;

  PlaceNames(style, pad, lo, hi, layout);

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
    unsigned sets;
  };
  const Region regions[3] = {
      {only1, 2 * HalfHeight(r1, only1.mid()), &texts.only1, 1},
      {both, both_height(both.mid()), &texts.both, 3},
      {only2, 2 * HalfHeight(r2, only2.mid() - d), &texts.only2, 2},
  };
  std::vector<Pending> outside;
  for (const Region& region : regions) {
    if (region.text->empty()) continue;
    const double w = TextWidth(*region.text, f);
    if (region.span.width() >= w + 2 * pad && region.height >= 1.6 * f) {
      layout.texts.push_back(
          {ox + region.span.mid(), 0.35 * f, TextAnchor::kMiddle, 0, *region.text, region.sets});
    } else {
      outside.push_back({region.span.mid(), *region.text, region.sets});
    }
  }
  // Too narrow a region gets its text just below the circles under it,
  // joined to the region by a leader line; texts that would meet go a row
  // lower.
  std::size_t last = 0;  // the index of the text placed before, 0 for none yet
  for (const Pending& p : outside) {
    const double w = TextWidth(p.text, f);
    DiagramText t{ox + p.anchor, 0, TextAnchor::kMiddle, 0, p.text, p.region};
    KeepWithin(t, w, lo, hi);
    const double l = t.x - ox - w / 2, h = t.x - ox + w / 2;  // in circle 1's frame
    t.y = std::max(LowestIn(r1, 0, l, h), LowestIn(r2, d, l, h)) + pad + f;
    if (last > 0 && Meet(t, layout.texts[last - 1], f)) t.y = layout.texts[last - 1].y + 1.2 * f;
    layout.leaders.push_back({ox + p.anchor, 0, t.x, t.y - 0.9 * f, p.region});
    layout.texts.push_back(t);
    last = layout.texts.size();
  }

  // Everything moves down so the contents start at the top margin.
  double top = -big, bottom = big;
  for (const DiagramText& t : layout.texts) {
    top = std::min(top, t.y - 0.8 * f);
    bottom = std::max(bottom, t.y + 0.25 * f);
  }
  layout.height = bottom - top + 2 * margin;
  const double dy = margin - top;
  for (LayoutCircle& c : layout.circles) c.y = dy;
  for (DiagramText& t : layout.texts) t.y += dy;
  for (DiagramLine& line : layout.leaders) {
    line.y1 += dy;
    line.y2 += dy;
  }
  return layout;
}

Extended FitScale(const Diagram& g, const DiagramStyle& style) {
  const Extended extent = std::max(g.r1, g.d + g.r2) - std::min(-g.r1, g.d - g.r2);
  const double margin = kMarginPoints * style.dpi / kPointsPerInch;
  return std::max(style.width - 2 * margin, 1.0) / extent;
}
