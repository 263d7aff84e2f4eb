// The form's placement arithmetic that both front ends lay the window out
// with: the table's pixels at another scale, rounded as Windows' MulDiv
// rounds, and the docked parts at any size and scale.
#include "form/docking.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PixelRect and outside the unnamed one below; failures then print the four edges.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
}

namespace {

TEST(docking, scaling_rounds_halves_away_from_zero) {
  struct Row {
    const char* name;
    int value, numerator, denominator;
    int expected;
  };
  // 22 * 120 / 96 = 27.5 gives 28 and -3 / 2 = -1.5 gives -2, while 16.25 gives 16. In the last
  // row the product is 6,000,000,000, which a 32-bit int cannot hold, so it must be formed in a
  // wider type.
  const Row rows[] = {
      {"the table's own scale", 292, 96, 96, 292},
      {"a half rounds up", 22, 120, 96, 28},
      {"13 pixels at 150 %", 13, 144, 96, 20},
      {"a quarter rounds down", 13, 120, 96, 16},
      {"one pixel at 125 %", 1, 120, 96, 1},
      {"one pixel at 150 %", 1, 144, 96, 2},
      {"back to the table, down", 700, 96, 120, 560},
      {"back to the table, up", 701, 96, 120, 561},
      {"a negative half rounds down", -3, 1, 2, -2},
      {"a negative quarter rounds up", -1, 1, 4, 0},
      {"no overflow on the way", 2'000'000'000, 3, 4, 1'500'000'000},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(layout::MulDivRounded(row.value, row.numerator, row.denominator), row.expected)
        << row.name;
  }
  EXPECT_EQ(layout::Scaled(22, 120), 28);
  // The way back absorbs the rounding: 673 scales to 1009.5, thus 1010, and 1010 * 96 / 144 =
  // 673.33 returns to 673.
  EXPECT_EQ(layout::Unscaled(1010, 144), 673);
}

TEST(docking, docks_the_footer_the_panel_and_the_memos) {
  struct Row {
    const char* name;
    int width, height, dpi;
    PixelRect footer, panel, memo1, memo2;
    // In pixels at 96 dpi, whatever the row's scale: 700 at 120 dpi is 560, and 673 - 560 = 113.
    int shift;
  };
  // The memos are 213 and 275 high at full size and keep at least 45 each, so they can give up 168
  // + 230 = 398. A shortage is split by that room: of 173, memo1 loses 173 * 168 / 398 = 73 and
  // keeps 140. At other scales each reduced height is scaled by itself and stacked: 213 * 1.5
  // rounds to 320, so memo1 ends at 2 + 320 = 322.
  const Row rows[] = {
      {"the table's size",
       820,
       673,
       96,
       {0, 651, 820, 673},
       {0, 0, 820, 651},
       {1, 1, 819, 214},
       {1, 214, 819, 489},
       0},
      {"wider and lower, the memos give up 173 in proportion",
       1000,
       500,
       96,
       {0, 478, 1000, 500},
       {0, 0, 1000, 478},
       {1, 1, 999, 141},
       {1, 141, 999, 316},
       173},
      {"the least height, both memos at their least",
       758,
       275,
       96,
       {0, 253, 758, 275},
       {0, 0, 758, 253},
       {1, 1, 757, 46},
       {1, 46, 757, 91},
       398},
      {"lower still, the memos give up no more",
       758,
       200,
       96,
       {0, 178, 758, 200},
       {0, 0, 758, 178},
       {1, 1, 757, 46},
       {1, 46, 757, 91},
       398},
      {"125 %, 560 high at the table's scale",
       1025,
       700,
       120,
       {0, 672, 1025, 700},
       {0, 0, 1025, 672},
       {1, 1, 1024, 209},
       {1, 209, 1024, 470},
       113},
      {"150 % at the full height, a bevel of 2",
       1230,
       1010,
       144,
       {0, 977, 1230, 1010},
       {0, 0, 1230, 977},
       {2, 2, 1228, 322},
       {2, 322, 1228, 735},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const layout::DockedRects docked = layout::Dock(row.width, row.height, row.dpi);
    EXPECT_EQ(docked.footer, row.footer);
    EXPECT_EQ(docked.panel, row.panel);
    EXPECT_EQ(docked.memo1, row.memo1);
    EXPECT_EQ(docked.memo2, row.memo2);
    EXPECT_EQ(docked.controls_shift, row.shift);
    // The memos scroll exactly when they had to give up height.
    EXPECT_EQ(docked.memos_scroll, row.shift > 0);
  }
}

TEST(docking, places_each_edge_of_a_control_scaled_on_its_own) {
  struct Row {
    const char* name;
    const char* control;
    int shift, dpi;
    PixelRect expected;
  };
  // The shift is taken off first, in table pixels, and then each edge is scaled: a right edge of
  // 129 becomes 161.25 at 120 dpi, thus 161.
  const Row rows[] = {
      {"at the table's scale", "R1Btn", 0, 96, {16, 512, 129, 529}},
      {"moved up", "R1Btn", 100, 96, {16, 412, 129, 429}},
      {"at 125 %", "R1Btn", 0, 120, {20, 640, 161, 661}},
      {"moved up at 125 %, above the footer at 672", "Image1", 113, 120, {581, 491, 946, 671}},
      {"halves up at 150 %", "AnimateBox", 0, 144, {516, 924, 662, 950}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(layout::PanelPlace(PlaceOf(row.control), row.shift, row.dpi), row.expected)
        << row.name;
  }
}

// However low the window (down to its least size) and at any scale, every
// control of the table lies whole between the memos and the footer, and the
// memos keep at least their least height.
TEST(docking, no_control_is_cut_at_any_height_and_scale) {
  for (int dpi : {96, 120, 144, 168, 192}) {
    const int width = layout::Scaled(layout::kClientWidth, dpi);
    const int least = layout::Scaled(layout::MinClientHeight(), dpi);
    // Edges round separately, so a one-pixel overlap could show at a single height only; hence
    // every height is tried, up to 20 pixels above the full one.
    for (int height = least; height <= layout::Scaled(layout::kClientHeight, dpi) + 20; ++height) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + std::to_string(height) + " high");
      const layout::DockedRects docked = layout::Dock(width, height, dpi);
      ASSERT_EQ(docked.footer.Height(), layout::Scaled(layout::kFooterHeight, dpi));
      ASSERT_EQ(docked.footer.top, docked.panel.bottom);
      ASSERT_EQ(docked.memo1.bottom, docked.memo2.top);
      ASSERT_GE(docked.memo1.Height(), layout::Scaled(layout::kMemoMinHeight, dpi));
      ASSERT_GE(docked.memo2.Height(), layout::Scaled(layout::kMemoMinHeight, dpi));
      for (const ControlPlace& place : kPanelControls) {
        const PixelRect rect = layout::PanelPlace(place, docked.controls_shift, dpi);
        ASSERT_GE(rect.top, docked.memo2.bottom) << place.name;
        ASSERT_LE(rect.bottom, docked.footer.top) << place.name;
        ASSERT_LE(rect.right, docked.panel.right) << place.name;
      }
    }
  }
}

}  // namespace
