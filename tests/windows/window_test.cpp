// The real lenscalc.exe under wine, driven from outside as a user would
// drive it: the layout, the commands on the defaults, the messages, an
// arithmetic fault, clicks during an animated search, closing mid-search and
// the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "form/layout.h"
#include "tests/windows/window_driver.h"
#include "win32/control_ids.h"

namespace {

using std::chrono::seconds;
// The longest wait for a result or a message box; a wait that succeeds ends as soon as the change
// is seen.
constexpr seconds kLimit(60);
// The ids of the resolution items follow one another from kFirstResolutionItem: +0 is "0.1", +2 is
// "0.001", the one selected at start-up, and +3 is "0.0001".
constexpr int kItem0001 = kFirstResolutionItem + 3;  // "0.0001"
constexpr int kItem01 = kFirstResolutionItem;        // "0.1"

// Turns each wide character into one char without any encoding step, which suits ASCII text such
// as numbers.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The result in `edit`: its text once it is neither `before` nor the
// marker "???".
std::wstring Result(WindowDriver& window, int edit, const std::wstring& before) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::wstring now = window.Text(edit);
    if (now != before && now != L"???") {
      // Callers look at the command's button right after the result, so the program answers once
      // more before the text is handed on.
      window.Settle();
      return now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The function returns a value, so it cannot use an ASSERT macro: it records the failure and
  // returns whatever the box holds.
  ADD_FAILURE() << "no result in the edit box " << edit;
  return window.Text(edit);
}

// Clicks `button` and waits for the result in `edit`.
std::wstring Command(WindowDriver& window, int button, int edit) {
  // Read before the click, as the text to wait away from. A result equal to the old text would
  // count as no result; the leading space and fixed decimals keep them apart, as in ".522" and "
  // 0.522".
  const std::wstring before = window.Text(edit);
  window.Click(button);
  return Result(window, edit, before);
}

// A long animated search: at the finest resolution the distance of two
// large circles sharing a tiny area lies millions of steps away.
void StartLongSearch(WindowDriver& window) {
  // Waits for the item's command, so the fine step is in force before the search starts.
  window.ClickAndWait(kItem0001);
  // Radii 200 and 100 sharing an area of 1 barely overlap, so the distance lies just under 300,
  // and 300 is 3,000,000 steps of 0.0001.
  window.SetText(kR1Edt, L"200");
  window.SetText(kR2Edt, L"100");
  window.SetText(kAreaEdt, L"1");
  // Posted, since a click that waits for its command would be held up by the search itself.
  window.Click(kDistBtn);
  ASSERT_TRUE(window.WaitForTextOtherThan(kDistEdt, L"2.5", kLimit));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(window.Text(kDistEdt), L"???") << "the search ended too soon to be clicked into";
}

TEST(window, has_the_layout_of_the_table) {
  WindowDriver window;
  RECT client;
  GetClientRect(window.Form(), &client);
  EXPECT_EQ(client.right, layout::kClientWidth);
  EXPECT_EQ(client.bottom, layout::kClientHeight);
  const struct {
    const char* name;
    int id;
  } controls[] = {{"Image1", kImage1},        {"R1Btn", kR1Btn},
                  {"DistBtn", kDistBtn},      {"AreaBtn", kAreaBtn},
                  {"R2Btn", kR2Btn},          {"AreaEdt", kAreaEdt},
                  {"DistEdt", kDistEdt},      {"R1Edt", kR1Edt},
                  {"R2Edt", kR2Edt},          {"ResolutionGrp", kResolutionGrp},
                  {"AnimateBox", kAnimateBox}};
  for (const auto& control : controls) {
    SCOPED_TRACE(control.name);
    RECT rect;
    GetWindowRect(window.Control(control.id), &rect);
    // The two corners of the rectangle are mapped as two points, from the screen to the panel's
    // client area, because the table's places are relative to the panel.
    MapWindowPoints(nullptr, window.Control(kPanel1), reinterpret_cast<POINT*>(&rect), 2);
    const ControlPlace& place = PlaceOf(control.name);
    EXPECT_EQ(rect.left, place.left);
    EXPECT_EQ(rect.top, place.top);
    EXPECT_EQ(rect.right - rect.left, place.width);
    EXPECT_EQ(rect.bottom - rect.top, place.height);
    // A control without a caption in the table is not compared here; the texts of the edit boxes
    // are checked below.
    if (!place.caption.empty()) {
      EXPECT_EQ(Narrow(window.Text(control.id)), place.caption);
    }
  }
  EXPECT_EQ(window.Text(kAreaEdt), L".522");
  EXPECT_EQ(window.Text(kDistEdt), L"2.5");
  EXPECT_EQ(window.Text(kR1Edt), L"2.0");
  EXPECT_EQ(window.Text(kR2Edt), L"1.0");
  EXPECT_TRUE(window.Checked(kFirstResolutionItem + 2));
  EXPECT_TRUE(window.Checked(kAnimateBox));
  for (int id : {kR1Btn, kDistBtn, kAreaBtn, kR2Btn}) EXPECT_FALSE(window.Checked(id));
}

// The client area's size and the place of `control` in its parent's client area.
RECT PlaceIn(HWND parent, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // A null source window means screen coordinates, which is what GetWindowRect gives.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(window, resizing_keeps_the_docking_and_stops_where_controls_would_be_cut) {
  WindowDriver window;
  // The size given is that of the whole window with its frame, so the client area is smaller than
  // 1000 by 800, and the checks below use its measured size.
  SetWindowPos(window.Form(), nullptr, 0, 0, 1000, 800, SWP_NOZORDER | SWP_NOMOVE);
  window.Settle();
  RECT client;
  GetClientRect(window.Form(), &client);
  const RECT footer = PlaceIn(window.Form(), window.Control(kStaticText1));
  EXPECT_EQ(footer.bottom, client.bottom);
  EXPECT_EQ(footer.right - footer.left, client.right);
  const RECT memo = PlaceIn(window.Control(kPanel1), window.Control(kMemo2));
  // The memo fills the panel's width except for the bevel on the left and on the right.
  EXPECT_EQ(memo.right - memo.left, client.right - 2 * layout::kBevel);
  const RECT button = PlaceIn(window.Control(kPanel1), window.Control(kR1Btn));
  EXPECT_EQ(button.left, PlaceOf("R1Btn").left);
  EXPECT_EQ(button.top, PlaceOf("R1Btn").top);

  // Asks for far less than the minimum, so the size that results is the limit itself.
  SetWindowPos(window.Form(), nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOMOVE);
  window.Settle();
  GetClientRect(window.Form(), &client);
  EXPECT_EQ(client.right, layout::MinClientWidth());
  EXPECT_EQ(client.bottom, layout::MinClientHeight());
}

// The Tab stops in their cycle at start-up; into the resolution items Tab
// goes to the selected one ("0.001").
constexpr int kTabCycle[] = {kR1Edt,      kR2Edt,       kFirstResolutionItem + 2,
                             kAnimateBox, kStaticText1, kMemo1,
                             kMemo2,      kR1Btn,       kDistBtn,
                             kAreaBtn,    kR2Btn,       kAreaEdt,
                             kDistEdt};
constexpr std::size_t kStops = std::size(kTabCycle);

// Returns kStops for a control outside the cycle, which the caller's ASSERT_LT catches.
std::size_t StopIndex(int id) {
  for (std::size_t i = 0; i < kStops; ++i) {
    if (kTabCycle[i] == id) return i;
  }
  return kStops;
}

// From the focused control, Tab visits the whole cycle forward and
// Shift+Tab backward.
void ExpectTabCycle(WindowDriver& window) {
  // The cycle is checked from wherever the focus is, so the helper can follow any command.
  const std::size_t start = StopIndex(window.FocusedId());
  ASSERT_LT(start, kStops) << "the focus is on no Tab stop: " << window.FocusedId();
  for (std::size_t i = 1; i <= kStops; ++i) {
    window.PressKey(VK_TAB);
    // The remainder wraps the cycle of 13 stops: from kDistEdt at index 12 the first Tab gives 13
    // % 13 = 0, which is kR1Edt. After 13 Tabs the focus is back at the start, where the backward
    // loop begins.
    EXPECT_EQ(window.FocusedId(), kTabCycle[(start + i) % kStops]) << "after Tab number " << i;
  }
  for (std::size_t i = 1; i <= kStops; ++i) {
    window.PressShiftTab();
    // kStops is added before subtracting because the index is unsigned: from 0 the first Shift+Tab
    // gives (0 + 13 - 1) % 13 = 12, which is kDistEdt.
    EXPECT_EQ(window.FocusedId(), kTabCycle[(start + kStops - i) % kStops])
        << "after Shift+Tab number " << i;
  }
}

// Where two pictures of the client area differ: the count of pixels and
// the rectangle around them; "" when they are the same.
std::string Differences(const WindowDriver::Pixels& a, const WindowDriver::Pixels& b) {
  // Pixels can only be compared by index when both pictures have the same size.
  if (a.width != b.width || a.height != b.height) return "the sizes differ";
  // The rectangle starts inside out, left at the width and right at -1, so the first differing
  // pixel sets all four sides.
  int count = 0, left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                             static_cast<std::size_t>(x);
      if (a.values[at] == b.values[at]) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ within x " + std::to_string(left) + ".." +
         std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom);
}

TEST(window, after_each_resize_it_looks_as_after_a_full_repaint) {
  WindowDriver window;
  // The focus on the box, whose frame stays still (a caret would blink).
  for (int i = 0; i < 3; ++i) window.PressKey(VK_TAB);
  // Three Tabs from kR1Edt, the focus at start-up, pass kR2Edt and the selected resolution item.
  ASSERT_EQ(window.FocusedId(), kAnimateBox);
  // Draws a picture first, so that its repainting is compared as well.
  window.ClickAndWait(kAreaBtn);
  const HWND form = window.Form();
  const struct {
    const char* name;
    std::function<void()> resize;
  } steps[] = {{"enlarged", [&] { SetWindowPos(form, nullptr, 0, 0, 1000, 740, SWP_NOZORDER); }},
               {"shrunk to the smallest",
                [&] { SetWindowPos(form, nullptr, 0, 0, 100, 100, SWP_NOZORDER); }},
               {"maximised", [&] { ShowWindow(form, SW_MAXIMIZE); }},
               {"restored", [&] { ShowWindow(form, SW_RESTORE); }},
               {"narrowed by a few pixels", [&] {
                  RECT outer;
                  GetWindowRect(form, &outer);
                  // Takes the window's present size and removes 7 pixels from the width only, a
                  // change small enough that most of the old content could be kept.
                  SetWindowPos(form, nullptr, 0, 0, outer.right - outer.left - 7,
                               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOMOVE);
                }}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.resize();
    // The order matters: this picture must be taken before RepaintAll, which would wipe out
    // whatever the resize left undrawn. A difference from the second picture is such a leftover.
    const WindowDriver::Pixels resized = window.ClientPixels();
    window.RepaintAll();
    EXPECT_EQ(Differences(resized, window.ClientPixels()), "");
  }
}

// The user's display scale for the programs started while it lives, as
// the Control Panel stores it; the default again afterwards.
class DisplayScale {
 public:
  // The value is in dots per inch, where 96 is 100 %, so 120 is 125 % and 144 is 150 %. A program
  // takes it at its start, so this object has to be made before the WindowDriver.
  explicit DisplayScale(DWORD dpi) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi,
                    sizeof dpi);
  }
  ~DisplayScale() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels");
  }
  // A copy's destructor would remove the setting while the original still needs it.
  DisplayScale(const DisplayScale&) = delete;
  DisplayScale& operator=(const DisplayScale&) = delete;
};

// Edges may coincide: a window that exactly fills the work area is inside it.
bool Inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// How many black pixels run through x, y: down the column, or along the row.
int BlackRun(const WindowDriver::Pixels& p, int x, int y, bool down) {
  // A point outside the picture counts as not black, which ends the runs below at the border
  // without reading past the values.
  const auto black = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < p.width && py < p.height &&
           p.values[static_cast<std::size_t>(py) * static_cast<std::size_t>(p.width) +
                    static_cast<std::size_t>(px)] == 0;
  };
  // Returns 0 when the starting pixel itself is not black, which lets the caller try a
  // neighbouring row.
  if (!black(x, y)) return 0;
  int first = down ? y : x, last = first;
  while (down ? black(x, first - 1) : black(first - 1, y)) --first;
  while (down ? black(x, last + 1) : black(last + 1, y)) ++last;
  // Both ends belong to the run: black rows 71 and 72 give 72 - 71 + 1 = 2.
  return last - first + 1;
}

TEST(window, at_125_and_150_percent_it_fits_a_small_screen_and_draws_even_lines) {
  const struct {
    const char* name;
    int dpi;
    int line_width;
  } scales[] = {{"125 %", 120, 1}, {"150 %", 144, 2}};
  for (const auto& scale : scales) {
    SCOPED_TRACE(scale.name);
    // Declared before the window, so the scale is set when the program starts and removed only
    // after it has ended.
    const DisplayScale display(static_cast<DWORD>(scale.dpi));
    WindowDriver window;
    // MulDiv rounds to the nearest whole number: 292 pixels become 365 at 120 dpi and 438 at 144.
    const auto scaled = [&](int pixels) { return MulDiv(pixels, scale.dpi, 96); };
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window.Form(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area leaves out the taskbar.
    const RECT work = monitor.rcWork;
    // These three checks are preconditions: on a screen where the window fits at its full scaled
    // height, nothing would have to give way and the test would show nothing.
    ASSERT_LE(work.right - work.left, 1366) << "the test's screen is not a small one";
    ASSERT_LE(work.bottom - work.top, 768) << "the test's screen is not a small one";
    ASSERT_GT(scaled(layout::kClientHeight), work.bottom - work.top)
        << "the window would fit at its full height";

    RECT outer;
    GetWindowRect(window.Form(), &outer);
    EXPECT_TRUE(Inside(work, outer)) << Text(outer) << " outside the work area " << Text(work);
    RECT client;
    GetClientRect(window.Form(), &client);
    // The width keeps its full scaled size; only the height has to give way to the screen.
    EXPECT_EQ(client.right, scaled(layout::kClientWidth)) << "laid out at the display's scale";
    const RECT footer = PlaceIn(window.Form(), window.Control(kStaticText1));
    EXPECT_EQ(footer.bottom, client.bottom);
    EXPECT_EQ(footer.right - footer.left, client.right);
    EXPECT_EQ(footer.bottom - footer.top, scaled(layout::kFooterHeight));
    RECT footer_on_screen;
    GetWindowRect(window.Control(kStaticText1), &footer_on_screen);
    EXPECT_TRUE(Inside(work, footer_on_screen)) << Text(footer_on_screen);

    // Every control whole, at its scaled size, between the memos and the footer.
    const RECT memo2 = PlaceIn(window.Form(), window.Control(kMemo2));
    for (const ControlPlace& place : kPanelControls) {
      SCOPED_TRACE(std::string(place.name));
      const int id = std::string_view(place.name) == "Image1" ? kImage1 : 0;
      static constexpr struct {
        std::string_view name;
        int id;
      } ids[] = {
          {"R1Btn", kR1Btn},          {"DistBtn", kDistBtn}, {"AreaBtn", kAreaBtn},
          {"R2Btn", kR2Btn},          {"AreaEdt", kAreaEdt}, {"DistEdt", kDistEdt},
          {"R1Edt", kR1Edt},          {"R2Edt", kR2Edt},     {"ResolutionGrp", kResolutionGrp},
          {"AnimateBox", kAnimateBox}};
      int control = id;
      for (const auto& row : ids) {
        // Finds the control id for the table's name. Image1 is set before this loop, and a name
        // that is in neither place stays 0 and fails the ASSERT below.
        if (row.name == place.name) control = row.id;
      }
      ASSERT_NE(control, 0);
      const RECT rect = PlaceIn(window.Form(), window.Control(control));
      // Edges are scaled, not sizes, so that neighbours still meet after rounding. At 120 dpi a
      // control at 10 with width 10 runs from 13 to 25 and is 12 wide, while scaling the width
      // alone would give 13.
      EXPECT_EQ(rect.right - rect.left, scaled(place.left + place.width) - scaled(place.left));
      EXPECT_EQ(rect.bottom - rect.top, scaled(place.top + place.height) - scaled(place.top));
      EXPECT_GE(rect.top, memo2.bottom) << Text(rect);
      EXPECT_LE(rect.bottom, footer.top) << Text(rect);
      EXPECT_LE(rect.right, client.right) << Text(rect);
    }
    // The memos gave up the height, and scroll.
    for (int memo : {kMemo1, kMemo2}) {
      // Each memo must be shorter than its scaled height, no smaller than the scaled minimum, and
      // able to scroll to the text that no longer fits.
      const RECT rect = PlaceIn(window.Form(), window.Control(memo));
      EXPECT_LT(rect.bottom - rect.top,
                scaled(memo == kMemo1 ? layout::kMemo1Height : layout::kMemo2Height));
      EXPECT_GE(rect.bottom - rect.top, scaled(layout::kMemoMinHeight));
      EXPECT_NE(GetWindowLongPtrW(window.Control(memo), GWL_STYLE) & WS_VSCROLL, 0);
    }

    // The picture's lines: the centre line, the frame's top edge and circle
    // 1's outline on the centre line, all of one width.
    EXPECT_EQ(Command(window, kAreaBtn, kAreaEdt), L" 0.522");
    // Taken after the first command, while the frame is still black; a second drawing would make
    // it red, and BlackRun would not find it.
    const WindowDriver::Pixels picture = window.ControlPixels(kImage1);
    ASSERT_EQ(picture.width, scaled(292));
    // The middle row: a picture 216 pixels high gives 108.
    const int centre_y = MulDiv(72, picture.height, 144);
    // Between the centres (86 to 158 at 96 dpi), away from circle 2's outline at 130.
    for (int x : {95, 100, 105, 110, 115, 120, 140, 145, 150}) {
      SCOPED_TRACE("x " + std::to_string(x));
      // Carries a column of the 292-pixel picture over to the scaled one: 95 becomes 119 at a
      // width of 365.
      const int px = MulDiv(x, picture.width, 292);
      int run = 0;
      // Rounding can put the line one row off the computed middle, so the rows above, at and below
      // it are tried until one is black. BlackRun then measures the full thickness from there.
      for (int dy = -1; dy <= 1 && run == 0; ++dy) run = BlackRun(picture, px, centre_y + dy, true);
      EXPECT_EQ(run, scale.line_width) << "the line between the centres";
      EXPECT_EQ(BlackRun(picture, px, 0, true), scale.line_width) << "the frame's top edge";
    }
    // The outline's left end is near column 29, where it runs almost straight down, so its
    // thickness is measured along the row. Three rows above the middle keeps clear of the centre
    // line. At 144 dpi the starting column is 44 + 2 - 1 = 45.
    EXPECT_EQ(BlackRun(picture, MulDiv(29, picture.width, 292) + scale.line_width - 1, centre_y - 3,
                       false),
              scale.line_width)
        << "circle 1's outline";
  }
}

TEST(window, tab_and_shift_tab_visit_the_controls_in_order) {
  WindowDriver window;
  EXPECT_EQ(window.FocusedId(), kR1Edt) << "typing at start-up goes into R1Edt";
  ExpectTabCycle(window);
}

TEST(window, the_space_bar_runs_a_command_and_escape_closes_nothing) {
  WindowDriver window;
  // Tab from R1Edt: R2Edt, the selected item, AnimateBox, the footer, the
  // memos, then the four buttons; AreaBtn is the third of them.
  for (int i = 0; i < 9; ++i) window.PressKey(VK_TAB);
  ASSERT_EQ(window.FocusedId(), kAreaBtn);
  EXPECT_FALSE(window.Checked(kAreaBtn)) << "tabbing onto a radio button runs no command";
  EXPECT_EQ(window.Text(kAreaEdt), L".522");
  window.PressKey(VK_SPACE);
  // A timeout gives nullopt, which equals no text and so fails the comparison.
  EXPECT_EQ(window.WaitForTextOtherThan(kAreaEdt, L".522", kLimit), L" 0.522");
  window.PressKey(VK_ESCAPE);  // the dialog manager's Cancel closes nothing
  EXPECT_TRUE(window.Running());
}

TEST(window, every_command_keeps_the_tab_order_and_the_space_bar_runs_the_next) {
  WindowDriver window;
  EXPECT_EQ(Command(window, kAreaBtn, kAreaEdt), L" 0.522");
  {
    SCOPED_TRACE("after a click on Area");
    ExpectTabCycle(window);
  }
  const struct {
    const char* name;
    int button;
    int edit;
    const wchar_t* result;
  } rows[] = {{"distance", kDistBtn, kDistEdt, L" 2.500"},
              {"radius 2", kR2Btn, kR2Edt, L" 1.000"},
              {"radius 1", kR1Btn, kR1Edt, L" 2.000"},
              {"area", kAreaBtn, kAreaEdt, L" 0.522"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Emptied so that Result can see a new text arrive: by the last row the area box already holds
    // " 0.522" from the first command.
    window.SetText(row.edit, L"");
    // One full cycle of Tabs is enough to reach any stop; the ASSERT below reports a button that
    // was not reached.
    for (std::size_t i = 0; i < kStops && window.FocusedId() != row.button; ++i) {
      window.PressKey(VK_TAB);
    }
    ASSERT_EQ(window.FocusedId(), row.button) << "Tab does not reach the button";
    window.PressKey(VK_SPACE);
    EXPECT_EQ(Result(window, row.edit, L""), row.result);
    EXPECT_FALSE(window.Checked(row.button));
    // The helper goes round forward and then backward, so it leaves the focus where it found it.
    ExpectTabCycle(window);
  }
}

TEST(window, solves_all_four_unknowns_on_the_defaults) {
  WindowDriver window;
  const struct {
    const char* name;
    int button;
    int edit;
    const wchar_t* result;
  } rows[] = {{"area", kAreaBtn, kAreaEdt, L" 0.522"},
              {"distance", kDistBtn, kDistEdt, L" 2.500"},
              {"radius 2", kR2Btn, kR2Edt, L" 1.000"},
              {"radius 1", kR1Btn, kR1Edt, L" 2.000"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each result stays in its box and is an input of the next command, so the four values have to
    // agree with one another at three decimals.
    EXPECT_EQ(Command(window, row.button, row.edit), row.result);
    EXPECT_FALSE(window.Checked(row.button)) << "the button is cleared for the next command";
  }
}

TEST(window, the_picture_is_framed_black_then_red) {
  constexpr COLORREF kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);
  WindowDriver window;
  // Points are in the picture's own pixels at 96 dpi; 291, 143 is the last pixel of a picture of
  // 292 by 144.
  const struct {
    const char* name;
    int x, y;
    COLORREF first, second;
  } pixels[] = {{"frame, top left", 0, 0, kBlack, kRed},
                {"frame, bottom right", 291, 143, kBlack, kRed},
                {"the line between the centres", 100, 72, kBlack, kBlack},
                {"a centre mark", 83, 72, kRed, kRed},
                {"inside circle 1", 60, 72, kWhite, kWhite}};
  // Returns after the command has run, so the first colours are looked for in the first drawing
  // and the second click cannot overtake it.
  window.ClickAndWait(kAreaBtn);
  for (const auto& pixel : pixels) {
    EXPECT_EQ(window.PicturePixel(pixel.x, pixel.y, pixel.first), pixel.first) << pixel.name;
  }
  // The same command draws again: the frame is now red, and the points inside it keep their
  // colours.
  window.ClickAndWait(kAreaBtn);
  for (const auto& pixel : pixels) {
    EXPECT_EQ(window.PicturePixel(pixel.x, pixel.y, pixel.second), pixel.second) << pixel.name;
  }
}

TEST(window, an_impossible_area_gives_no_solution_found_and_the_distance_back) {
  WindowDriver window;
  // The radii are 2 and 1, and two circles share at most the smaller one, about 3.14, so no
  // distance gives 100.
  window.SetText(kAreaEdt, L"100");
  // Posted, because the command stays inside its message box until PressOk.
  window.Click(kDistBtn);
  EXPECT_EQ(window.WaitForMessageBox(kLimit), L"No solution found");
  window.PressOk();
  window.Settle();
  // The box gets back the text it had before the command, "2.5" and not the " 2.500" of a computed
  // result.
  EXPECT_EQ(window.Text(kDistEdt), L"2.5");
  EXPECT_FALSE(window.Checked(kDistBtn));
}

TEST(window, an_impossible_radius_gives_no_solution) {
  WindowDriver window;
  // The other circle keeps its radius of 1, so the shared area stays below 3.15 however large
  // radius 1 becomes.
  window.SetText(kAreaEdt, L"100");
  window.Click(kR1Btn);
  EXPECT_EQ(window.WaitForMessageBox(kLimit), L"No solution");
  window.PressOk();
  window.Settle();
  // Unlike the distance after its failed search, the radius is not put back, and the marker stays.
  EXPECT_EQ(window.Text(kR1Edt), L"???");
}

TEST(window, an_arithmetic_fault_shows_an_error_box_and_the_program_goes_on) {
  WindowDriver window;
  window.SetText(kR1Edt, L"0");
  window.SetText(kR2Edt, L"0");
  window.Click(kAreaBtn);
  EXPECT_EQ(window.WaitForMessageBox(kLimit), L"Floating point division by zero.");
  window.PressOk();
  window.Settle();
  EXPECT_EQ(window.Text(kAreaEdt), L"???");
  EXPECT_TRUE(window.Checked(kAreaBtn))
      << "the fault ended the command before its button was cleared";

  window.ClickAndWait(kAreaBtn);  // still checked: nothing happens
  EXPECT_EQ(window.Text(kAreaEdt), L"???");
  window.SetText(kR1Edt, L"2");
  window.SetText(kR2Edt, L"1");
  window.SetText(kAreaEdt, L".522");
  EXPECT_EQ(Command(window, kDistBtn, kDistEdt), L" 2.500");
  // Choosing the distance has cleared the area's button, so the click that follows is a fresh
  // choice and runs its command.
  EXPECT_FALSE(window.Checked(kAreaBtn));
  EXPECT_EQ(Command(window, kAreaBtn, kAreaEdt), L" 0.522");
}

TEST(window, clicks_during_an_animated_search_take_effect_inside_it) {
  WindowDriver window;
  StartLongSearch(window);
  // A coarser resolution reaches the running search (at 0.0001 it would run
  // for minutes), and another unknown is refused, since the distance box
  // shows "???".
  window.Click(kItem01);
  // Posted messages keep their order, so the coarser step arrives before the refused command.
  window.Click(kR1Btn);
  const auto result = window.WaitForTextOtherThan(kDistEdt, L"???", kLimit);
  // Stops on a timeout, since the next line reads the optional's value.
  ASSERT_TRUE(result);
  const std::wstring text = *result;
  // A point in the last place but one means one decimal: in " 2.5" it is at index 2 and the size
  // is 4.
  EXPECT_EQ(text.find(L'.'), text.size() - 2) << "one decimal, for 0.1: " << Narrow(text);
  window.Settle();
  // The refused command leaves the marker in its own box and its button cleared.
  EXPECT_EQ(window.Text(kR1Edt), L"???");
  EXPECT_FALSE(window.Checked(kR1Btn));
  EXPECT_FALSE(window.Checked(kDistBtn));
}

TEST(window, closing_during_a_search_stops_it_and_the_program_ends_cleanly) {
  WindowDriver window;
  StartLongSearch(window);
  // Ending within ten seconds shows that the close reached the running search, which would
  // otherwise go on for minutes. The code must be 0; a timeout gives nullopt and fails as well.
  EXPECT_EQ(window.CloseAndWait(seconds(10)), 0u);
}

// The address the program opened through the shell, which hands it to the
// stand-in browser record-url; "" when none came within a few seconds.
std::string OpenedAddress(const std::string& file) {
  const auto deadline = std::chrono::steady_clock::now() + seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::FILE* opened = std::fopen(file.c_str(), "r")) {
      char line[512] = {};
      const bool read = std::fgets(line, sizeof line, opened) != nullptr;
      std::fclose(opened);
      std::string address = read ? line : "";
      // Only a line that ends in a newline counts, so a file caught half written is read again in
      // the next round.
      if (!address.empty() && address.back() == '\n') {
        address.pop_back();
        return address;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

TEST(window, the_footer_opens_the_home_page_by_mouse_and_by_key) {
  const char* recorder = std::getenv("LENSCALC_URL_RECORDER");
  const char* record = std::getenv("LENSCALC_URL_FILE");
  const char* address = std::getenv("LENSCALC_HOME_URL");
  // Without these settings the result could not be observed, so the test is skipped rather than
  // failed.
  if (recorder == nullptr || record == nullptr || address == nullptr) {
    GTEST_SKIP() << "no stand-in browser given (LENSCALC_URL_RECORDER, LENSCALC_URL_FILE)";
  }
  // wine's shell opens web addresses with the first of these programs.
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", "Browsers", REG_SZ,
                            recorder, static_cast<DWORD>(std::strlen(recorder) + 1)),
            ERROR_SUCCESS);
  const std::string file = WindowsPath(record);
  WindowDriver window;
  const struct {
    const char* name;
    std::function<void()> open;
  } ways[] = {{"a click", [&] { window.MouseClick(kStaticText1); }},
              {"Enter on the focused link", [&] {
                 // From R1Edt: R2Edt, the selected item, AnimateBox, the footer.
                 for (int i = 0; i < 4; ++i) window.PressKey(VK_TAB);
                 // A failure here leaves only the lambda; the check of the address below then
                 // fails too. The four Tabs reach the footer only if the mouse click before has
                 // left the focus on R1Edt.
                 ASSERT_EQ(window.FocusedId(), kStaticText1);
                 window.PressKey(VK_RETURN);
               }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Removes the record of the way tried before, so that an address found afterwards comes from
    // this one.
    DeleteFileA(file.c_str());
    way.open();
    EXPECT_EQ(OpenedAddress(file), address);
  }
  EXPECT_TRUE(window.Running());
}

// The user's decimal symbol for the time of a test, announced as the
// Control Panel announces it; the period again afterwards.
class DecimalSymbol {
 public:
  explicit DecimalSymbol(const wchar_t* symbol) { Set(symbol); }
  // Sets the period whatever the symbol was before.
  ~DecimalSymbol() { Set(L"."); }
  DecimalSymbol(const DecimalSymbol&) = delete;
  DecimalSymbol& operator=(const DecimalSymbol&) = delete;

 private:
  static void Set(const wchar_t* symbol) {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
    DWORD_PTR result = 0;
    // Tells running programs to read the regional settings again; without it only programs started
    // later would see the change. The limit holds for each window, and hung ones are passed over.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
  }
};

TEST(window, numbers_follow_the_regional_decimal_symbol_as_it_changes) {
  WindowDriver window;
  {
    // Made while the first window is already running, so that window has to take up the change
    // from the announcement.
    DecimalSymbol comma(L",");
    window.SetText(kR1Edt, L"2,0");
    window.SetText(kR2Edt, L"1,0");
    window.SetText(kDistEdt, L"2,5");
    window.SetText(kAreaEdt, L"");
    EXPECT_EQ(Command(window, kAreaBtn, kAreaEdt), L" 0,522");
    // Started with the comma in force, the window shows its defaults with it.
    WindowDriver second;
    EXPECT_EQ(second.Text(kR1Edt), L"2,0");
    EXPECT_EQ(second.Text(kAreaEdt), L",522");
  }
  // The symbol is the period again, but the boxes still hold numbers with commas, so they are
  // typed anew.
  window.SetText(kR1Edt, L"2.0");
  window.SetText(kR2Edt, L"1.0");
  window.SetText(kDistEdt, L"2.5");
  // The area box holds " 0,522" from before, which differs from the expected text, so Command can
  // tell that the new result has come.
  EXPECT_EQ(Command(window, kAreaBtn, kAreaEdt), L" 0.522");
}

}  // namespace
