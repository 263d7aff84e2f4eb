/*
 * Solves two-circle diagrams, lays them out and checks the resulting numbers without drawing a
 * picture. Each test turns two set sizes and their overlap into circles, asks FitScale for the
 * pixels per unit that suit the style, and passes both to LayOutDiagram. The checks then read the
 * layout's circles, texts and leaders in pixels, where y grows downwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"

namespace {

// The widest diagram fills the width; a batch at its scale keeps every
// circle's radius in the same pixels per unit.
TEST(layout, one_scale_serves_a_batch) {
  const Diagram small = SolveDiagram({12, 8, 3}).diagram;
  const Diagram big = SolveDiagram({1200, 800, 300}).diagram;
  DiagramStyle style;
  // The smaller scale is the one at which both diagrams fit. Sizes 100 times larger are areas, so
  // the big circles' radii are 10 times longer: the big diagram sets the scale, and the small
  // one's radius comes out at 0.1 of the big one's.
  const Extended k = std::min(FitScale(small, style), FitScale(big, style));
  const DiagramLayout a = LayOutDiagram(small, style, k), b = LayOutDiagram(big, style, k);
  EXPECT_NEAR(b.width, style.width, 0.5);
  EXPECT_NEAR(a.circles[0].r / static_cast<double>(small.r1),
              b.circles[0].r / static_cast<double>(big.r1), 1e-9);
  EXPECT_NEAR(a.circles[0].r / b.circles[0].r, 0.1, 1e-12);
}

TEST(layout, texts_too_wide_for_a_region_go_below_with_a_leader) {
  // An overlap of 0.01 beside sets of 100 and 50 makes a lens far too thin for its figure, so just
  // that one region needs a leader.
  const Diagram g = SolveDiagram({100, 50, 0.01}).diagram;
  const DiagramLayout l = LayOutDiagram(g, DiagramStyle{}, FitScale(g, DiagramStyle{}));
  ASSERT_EQ(l.leaders.size(), 1u);
  const double bottom = l.circles[0].y + std::max(l.circles[0].r, l.circles[1].r);
  bool below = false;
  for (const DiagramText& t : l.texts)
    below = below || (t.text == "0.01" && t.y > l.circles[0].y + 10);
  EXPECT_TRUE(below);
  EXPECT_LE(l.leaders[0].y2, bottom + 2 * l.font_size);
  EXPECT_LE(l.width, DiagramStyle{}.width + 0.5);
}

// Whatever the sizes and names, every text lies inside the picture, and
// the circles fill its width at the fitted scale.
TEST(layout, every_text_stays_inside_the_picture) {
  const DiagramSizes problems[] = {{120, 80, 30},     {120, 80, 80},      {80, 120, 80},
                                   {50, 50, 50},      {120, 80, 0},       {1, 1e-15L, 5e-16L},
                                   {100, 100, 1e-4L}, {100, 1, 0.999999L}};
  const char* names[][2] = {{"", ""},
                            {"A", "B"},
                            {"A very long name for the first set that goes on",
                             "And a second one that is also rather long"},
                            {"x", "A name far wider than the whole picture is, on and on and on"}};
  for (const DiagramSizes& sizes : problems) {
    const Diagram g = SolveDiagram(sizes).diagram;
    for (const auto& pair : names) {
      DiagramStyle style;
      style.name1 = pair[0];
      style.name2 = pair[1];
      const DiagramLayout l = LayOutDiagram(g, style, FitScale(g, style));
      SCOPED_TRACE(std::string(pair[0]) + " / " + std::to_string(static_cast<double>(sizes.size1)));
      const double left =
          std::min(l.circles[0].x - l.circles[0].r, l.circles[1].x - l.circles[1].r);
      const double right =
          std::max(l.circles[0].x + l.circles[0].r, l.circles[1].x + l.circles[1].r);
      // Points to pixels: 72 points make an inch, and dpi is pixels per inch.
      const double margin = kMarginPoints * l.dpi / 72;
      EXPECT_GE(left, margin - 1e-6);
      EXPECT_LE(right, l.width - margin + 1e-6);
      // Where no text widens the picture, the circles fill it.
      if (l.width == style.width) {
        EXPECT_NEAR(right - left, l.width - 2 * margin, 1e-6);
      }
      for (const DiagramText& t : l.texts) {
        const double w = TextWidth(t.text, l.font_size);
        // A text's x is its left end, its middle or its right end, depending on the anchor; x0 is
        // the left end in all three cases.
        const double x0 = t.anchor == TextAnchor::kStart    ? t.x
                          : t.anchor == TextAnchor::kMiddle ? t.x - w / 2
                                                            : t.x - w;
        EXPECT_GE(x0, -1e-9) << t.text;
        EXPECT_LE(x0 + w, l.width + 1e-9) << t.text;
        EXPECT_GE(t.y - 0.8 * l.font_size, -1e-9) << t.text;
        EXPECT_LE(t.y, l.height) << t.text;
      }
    }
  }
}

}  // namespace
