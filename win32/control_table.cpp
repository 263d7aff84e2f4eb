#include "win32/control_table.h"

#include <commctrl.h>

#include <iterator>
#include <string>

#include "command/resolution_items.h"
#include "form/layout.h"
#include "form/window_texts.h"
#include "win32/control_ids.h"
#include "win32/picture_view.h"
#include "win32/wide_text.h"

namespace {

constexpr wchar_t kPanelClass[] = L"LenscalcPanel";

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Every control is a dialog group of its own, so that the arrow keys stay
// within the resolution items; all but the frame and the items after the
// first are Tab stops.
constexpr DWORD kStop = kChild | WS_TABSTOP | WS_GROUP;
constexpr DWORD kMemoStyle = kStop | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
constexpr DWORD kEditStyle = kStop | ES_AUTOHSCROLL;
// A frame one pixel wide: inside it Memo1's 14 lines fit whole (an EDIT
// control draws no line that it cannot show whole).
constexpr DWORD kMemoEdge = WS_EX_STATICEDGE;
constexpr DWORD kRadioStyle = kStop | BS_RADIOBUTTON;

// Panel1's controls in Tab order. A row with a place in form/layout.h's
// table is placed from it; the memos are docked.
struct ControlRow {
  std::string_view name;
  int id;
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

constexpr ControlRow kPanelRows[] = {
    {"Memo1", kMemo1, L"EDIT", kMemoStyle, kMemoEdge},
    {"Memo2", kMemo2, L"EDIT", kMemoStyle, kMemoEdge},
    {"R1Btn", kR1Btn, L"BUTTON", kRadioStyle, 0},
    {"DistBtn", kDistBtn, L"BUTTON", kRadioStyle, 0},
    {"AreaBtn", kAreaBtn, L"BUTTON", kRadioStyle, 0},
    {"R2Btn", kR2Btn, L"BUTTON", kRadioStyle, 0},
    {"AreaEdt", kAreaEdt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE},
    {"DistEdt", kDistEdt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE},
    {"R1Edt", kR1Edt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE},
    {"R2Edt", kR2Edt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE},
    {"ResolutionGrp", kResolutionGrp, L"BUTTON", kChild | WS_GROUP | BS_GROUPBOX, 0},
    {"AnimateBox", kAnimateBox, L"BUTTON", kStop | BS_AUTOCHECKBOX, 0},
};

// The rows are created in the window's Tab order, which the footer ends.
constexpr bool RowsFollowTabOrder() {
  std::size_t next = 0;
  for (const ControlRow& row : kPanelRows) {
    if (next >= std::size(kTabOrder) || kTabOrder[next] != row.name) return false;
    ++next;
  }
  return next + 1 == std::size(kTabOrder) && kTabOrder[next] == "StaticText1";
}
static_assert(RowsFollowTabOrder());

HMENU AsMenu(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// The panel's face and its raised bevel, one pixel wide.
void PaintPanel(HWND panel, HDC dc) {
  RECT client;
  GetClientRect(panel, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
}

// Panel1 paints its bevel and hands its controls' notifications to Form1.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return SendMessageW(GetParent(hwnd), message, wparam, lparam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      PaintPanel(hwnd, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      // Themed controls draw the panel beneath them through this.
      PaintPanel(hwnd, reinterpret_cast<HDC>(wparam));
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

// A multi-line EDIT control wants every key, Tab included; in the memos Tab
// moves on to the next control instead, as in the rest of the window.
LRESULT CALLBACK MemoSubclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                              UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
  if (message == WM_GETDLGCODE) {
    const auto* key = reinterpret_cast<const MSG*>(lparam);
    if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB) {
      result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    }
  }
  return result;
}
constexpr UINT_PTR kMemoSubclassId = 1;

// The text a row's control is created with.
std::wstring RowText(const ControlRow& row) {
  if (row.id == kMemo1) return Wide(WithCrLf(ProblemStatementText()));
  if (row.id == kMemo2) return Wide(WithCrLf(MethodText()));
  return Wide(PlaceOf(row.name).caption);
}

}  // namespace

void RegisterPanelClass(HINSTANCE instance) {
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  // Its bevel follows its edges: a new size repaints all of it, not only
  // the part uncovered.
  panel.style = CS_HREDRAW | CS_VREDRAW;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  panel.lpszClassName = kPanelClass;
  RegisterClassExW(&panel);
}

void CreateControls(HWND form, Win32PictureView& picture) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE));
  // The panel paints beneath its controls, as a dialog does: the group's
  // frame is transparent inside and its items lie within it. It comes
  // before the footer, whose place in the Tab order is last.
  const HWND panel = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", kChild, 0, 0, 0, 0,
                                     form, AsMenu(kPanel1), instance, nullptr);
  CreateWindowExW(0, L"STATIC", Wide(FooterText()).c_str(),
                  kChild | WS_TABSTOP | WS_GROUP | SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY, 0, 0, 0,
                  0, form, AsMenu(kStaticText1), instance, nullptr);

  for (const ControlRow& row : kPanelRows) {
    CreateWindowExW(row.ex_style, row.window_class, RowText(row).c_str(), row.style, 0, 0, 0, 0,
                    panel, AsMenu(row.id), instance, nullptr);
    if (row.id != kResolutionGrp) continue;
    // The items follow their frame; the first starts their dialog group.
    for (int i = 0; i < kResolutionItemCount; ++i) {
      const DWORD style = kChild | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
      CreateWindowExW(0, L"BUTTON", Wide(kResolutionItems[static_cast<std::size_t>(i)]).c_str(),
                      style, 0, 0, 0, 0, panel, AsMenu(kFirstResolutionItem + i), instance,
                      nullptr);
    }
  }
  picture.Create(panel, kImage1, RECT{});
  for (int memo : {kMemo1, kMemo2})
    SetWindowSubclass(GetDlgItem(panel, memo), MemoSubclass, kMemoSubclassId, 0);
}

HWND ControlOf(HWND form, int id) {
  if (id == kStaticText1 || id == kPanel1) return GetDlgItem(form, id);
  return GetDlgItem(GetDlgItem(form, kPanel1), id);
}

int ControlIdOf(std::string_view name) {
  if (name == "StaticText1") return kStaticText1;
  if (name == "Image1") return kImage1;
  for (const ControlRow& row : kPanelRows) {
    if (row.name == name) return row.id;
  }
  return 0;
}
