/*
 * Works out the scale of the form and places the window and its controls. Two scales run side by
 * side: the monitor's, at which Windows draws the window frame, and the layout's, which LayoutDpi
 * lowers when the smallest form would not fit the screen. Functions that take both use the
 * layout's for the client area and the monitor's for the frame around it. Arrange fits the
 * controls to the current client area.
 */
#include "win32/form_placement.h"

#include <algorithm>

#include "command/resolution_items.h"
#include "form/docking.h"
#include "form/layout.h"
#include "form/scale.h"
#include "form/screen_place.h"
#include "win32/control_ids.h"
#include "win32/control_table.h"

namespace {

// The radio group's items share the height below its caption evenly, inset
// from its sides as the group's frame needs.
constexpr int kItemSideInset = 4;
constexpr int kItemHeightSpare = 5;

// The outer size of a window whose client area is `client` at `dpi`.
SIZE OuterSize(SIZE client, DWORD style, DWORD ex_style, int dpi) {
  RECT rect{0, 0, client.cx, client.cy};
  using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  // The function is looked up at run time because older Windows lacks it, and a direct import
  // would keep the program from starting there. The fallback computes the frame at the system's
  // scale and ignores `dpi`.
  static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpiFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32"), "AdjustWindowRectExForDpi")));
  if (adjust_for_dpi != nullptr) {
    adjust_for_dpi(&rect, style, FALSE, ex_style, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  }
  // The frame pushes left and top below zero, so the size is a difference: a client width of 400
  // with 8 pixels at each side runs from -8 to 408, which makes 416.
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The same for `window` with its own styles.
SIZE OuterSizeOf(HWND window, SIZE client, int dpi) {
  return OuterSize(client, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                   static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
}

// The work area of the monitor the window is on.
RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless the size is filled in first.
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

void Place(HWND control, const PixelRect& rect) {
  // The stacking order of the children is also their Tab order, so placing a control must not
  // change it.
  SetWindowPos(control, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Move(HWND control, const PixelRect& rect) {
  MoveWindow(control, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

int TextHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

// The table's controls, `shift` pixels (at 96 dots per inch) above their
// places, and the resolution items below their group's caption, in one
// column, at the caption font's height.
void PlaceFixed(HWND form, int shift, int dpi, HFONT caption_font) {
  for (const ControlPlace& place : kPanelControls) {
    Place(ControlOf(form, ControlIdOf(place.name)), layout::PanelPlace(place, shift, dpi));
  }
  const auto scaled = [dpi](int pixels) { return layout::Scaled(pixels, dpi); };
  const ControlPlace& group = PlaceOf("ResolutionGrp");
  const int text_height = TextHeight(form, caption_font);
  const int room = scaled(group.height) - text_height - scaled(kItemHeightSpare);
  // The division's remainder is split so that the column sits in the middle. If 4 items had 83
  // pixels, each would get 20, and of the 3 left over 1 would go above the first item.
  const int item_height = room / kResolutionItemCount;
  const int first_top =
      scaled(group.top - shift) + text_height + 1 + (room % kResolutionItemCount) / 2;
  const int item_left = scaled(group.left + kItemSideInset);
  const int item_width = scaled(group.width - 2 * kItemSideInset - 2);
  for (int i = 0; i < kResolutionItemCount; ++i) {
    // Each item ends where the next begins, so the items neither overlap nor leave gaps.
    Place(ControlOf(form, kFirstResolutionItem + i),
          PixelRect{item_left, first_top + i * item_height, item_left + item_width,
                    first_top + (i + 1) * item_height});
  }
}

// A memo's vertical scroll bar shown or hidden, its frame redrawn.
void SetScrollBar(HWND memo, bool scroll) {
  const LONG_PTR style = GetWindowLongPtrW(memo, GWL_STYLE);
  // Memos that are already right are left alone, which spares them a redrawn frame.
  if (((style & WS_VSCROLL) != 0) == scroll) return;
  SetWindowLongPtrW(memo, GWL_STYLE, scroll ? style | WS_VSCROLL : style & ~WS_VSCROLL);
  // Windows keeps the frame it worked out earlier; SWP_FRAMECHANGED makes it apply the new style,
  // while the other flags keep place, size and order.
  SetWindowPos(memo, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto get_dpi = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32"), "GetDpiForWindow")));
  // This is the scale of the window itself; the fallback below reads one value from the screen,
  // whatever the window.
  if (get_dpi != nullptr) return static_cast<int>(get_dpi(window));
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int LayoutDpi(HWND form, int monitor_dpi) {
  // An empty client area leaves just the frame, which is then taken off the work area to find the
  // room for the contents.
  const SIZE frame = OuterSizeOf(form, SIZE{0, 0}, monitor_dpi);
  const RECT work = WorkArea(form);
  // This is the scale at which the smallest client width just fills the room. If that width were
  // 800 at 96 dots per inch and 1000 pixels were free, the result would be 120, and a monitor at
  // 144 would get a layout at 120.
  const int fit_width =
      MulDiv(work.right - work.left - frame.cx, USER_DEFAULT_SCREEN_DPI, layout::MinClientWidth());
  const int fit_height =
      MulDiv(work.bottom - work.top - frame.cy, USER_DEFAULT_SCREEN_DPI, layout::MinClientHeight());
  // The tightest of the three limits wins, but never less than 48, half the default; on a very
  // small screen the form may then be larger than the work area.
  return std::max(USER_DEFAULT_SCREEN_DPI / 2, std::min({monitor_dpi, fit_width, fit_height}));
}

void PlaceOnWorkArea(HWND form, int dpi, int monitor_dpi) {
  const RECT work = WorkArea(form);
  const SIZE frame = OuterSizeOf(form, SIZE{0, 0}, monitor_dpi);
  // The opening size is chosen from the room inside the frame, and the frame is added back before
  // centring, so it is the whole window that ends up centred.
  const PixelSize client = layout::OpeningClientSize(
      PixelSize{work.right - work.left - frame.cx, work.bottom - work.top - frame.cy}, dpi);
  const SIZE outer = OuterSizeOf(form, SIZE{client.width, client.height}, monitor_dpi);
  SetWindowPos(form, nullptr, layout::CentredStart(work.left, work.right - work.left, outer.cx),
               layout::CentredStart(work.top, work.bottom - work.top, outer.cy), outer.cx, outer.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE LeastOuterSize(HWND form, int dpi, int monitor_dpi) {
  // The result is an outer size, frame included, for the smallest client area at the layout's
  // scale.
  return OuterSizeOf(form,
                     SIZE{layout::Scaled(layout::MinClientWidth(), dpi),
                          layout::Scaled(layout::MinClientHeight(), dpi)},
                     monitor_dpi);
}

void DockedPlacement::Arrange(HWND form, int dpi, HFONT caption_font) {
  RECT client;
  GetClientRect(form, &client);
  const layout::DockedRects docked = layout::Dock(client.right, client.bottom, dpi);
  // The table's controls depend on the height only through this shift, so they and the scroll bars
  // are handled again only when it differs from the last one placed. The docked controls below
  // follow every call.
  if (docked.controls_shift != placed_shift_) {
    PlaceFixed(form, docked.controls_shift, dpi, caption_font);
    placed_shift_ = docked.controls_shift;
    for (int memo : {kMemo1, kMemo2}) SetScrollBar(ControlOf(form, memo), docked.memos_scroll);
  }
  // A STATIC control repaints only what a new size uncovers; its centred
  // text moves with the width, so all of it is repainted.
  const HWND footer = ControlOf(form, kStaticText1);
  Move(footer, docked.footer);
  InvalidateRect(footer, nullptr, TRUE);
  Move(ControlOf(form, kPanel1), docked.panel);
  Move(ControlOf(form, kMemo1), docked.memo1);
  Move(ControlOf(form, kMemo2), docked.memo2);
}
