// Where the window opens, in both front ends: its size within the screen's
// free area and its place centred on it.
#include "form/screen_place.h"

#include <gtest/gtest.h>

namespace {

TEST(screen_place, the_client_area_fits_the_room_down_to_the_least_size) {
  struct Row {
    const char* name;
    PixelSize room;
    int dpi;
    PixelSize expected;
  };
  // At 144 dpi the width 820 grows by 1.5 to 1230, while the height, 673 * 1.5, would pass the 700
  // free and is cut to that. The least size wins over the room: a width of 758 is kept in a room
  // of 700, and at 120 dpi it becomes 947.5, rounded to 948.
  const Row rows[] = {
      {"a roomy screen", {1366, 700}, 96, {820, 673}},
      {"150 % on a small screen: the height is what is free", {1366, 700}, 144, {1230, 700}},
      {"a tiny room: the least size", {700, 300}, 96, {758, 300}},
      {"a tiny room at 125 %: the least size scaled", {600, 200}, 120, {948, 344}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PixelSize size = layout::OpeningClientSize(row.room, row.dpi);
    EXPECT_EQ(size.width, row.expected.width);
    EXPECT_EQ(size.height, row.expected.height);
  }
}

TEST(screen_place, the_window_is_centred_the_odd_pixel_after_it) {
  struct Row {
    const char* name;
    int area_start, area_length, length;
    int expected;
  };
  // Half the spare length, rounded down, goes before the window: 11 - 4 leaves 7, so 3 pixels
  // before and 4 after. On the left monitor -1920 + 542 gives -1378. A negative spare length
  // counts as none.
  const Row rows[] = {
      {"an even split", 0, 10, 4, 3},
      {"the odd pixel after the window", 0, 11, 4, 3},
      {"a wide screen", 0, 1366, 836, 265},
      {"an area that starts further on", 40, 700, 600, 90},
      {"a monitor left of the primary one", -1920, 1920, 836, -1378},
      {"exactly as long as the area", 0, 836, 836, 0},
      {"longer than the area: at its start", 40, 700, 900, 40},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(layout::CentredStart(row.area_start, row.area_length, row.length), row.expected)
        << row.name;
  }
}

}  // namespace
