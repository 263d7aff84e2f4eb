#include "win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "command/resolution_items.h"
#include "form/layout.h"
#include "form/window_texts.h"
#include "win32/control_ids.h"
#include "win32/wide_text.h"

namespace {

constexpr wchar_t kPanelClass[] = L"LenscalcPanel";

enum class FontKind { kWindow, kLarge, kLink };

constexpr int kWindowFontPixels = 13;
constexpr int kLargeFontPixels = 15;  // Memo2 and the footer
constexpr COLORREF kMemo1Background = RGB(255, 255, 220);
constexpr COLORREF kMemo2Background = RGB(189, 240, 251);
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

// The radio group's items share the height below its caption evenly, inset
// from its sides as the group's frame needs.
constexpr int kItemSideInset = 4;
constexpr int kItemHeightSpare = 5;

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
  FontKind font;
};

constexpr ControlRow kPanelRows[] = {
    {"Memo1", kMemo1, L"EDIT", kMemoStyle, kMemoEdge, FontKind::kWindow},
    {"Memo2", kMemo2, L"EDIT", kMemoStyle, kMemoEdge, FontKind::kLarge},
    {"R1Btn", kR1Btn, L"BUTTON", kRadioStyle, 0, FontKind::kWindow},
    {"DistBtn", kDistBtn, L"BUTTON", kRadioStyle, 0, FontKind::kWindow},
    {"AreaBtn", kAreaBtn, L"BUTTON", kRadioStyle, 0, FontKind::kWindow},
    {"R2Btn", kR2Btn, L"BUTTON", kRadioStyle, 0, FontKind::kWindow},
    {"AreaEdt", kAreaEdt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE, FontKind::kWindow},
    {"DistEdt", kDistEdt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE, FontKind::kWindow},
    {"R1Edt", kR1Edt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE, FontKind::kWindow},
    {"R2Edt", kR2Edt, L"EDIT", kEditStyle, WS_EX_CLIENTEDGE, FontKind::kWindow},
    {"ResolutionGrp", kResolutionGrp, L"BUTTON", kChild | WS_GROUP | BS_GROUPBOX, 0,
     FontKind::kWindow},
    {"AnimateBox", kAnimateBox, L"BUTTON", kStop | BS_AUTOCHECKBOX, 0, FontKind::kWindow},
};

constexpr bool IsDocked(std::string_view name) { return name == "Memo1" || name == "Memo2"; }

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

// The monitor's dots per inch for a window, on systems that know them
// (Windows 10 1607 and later), and the screen's otherwise.
int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto get_dpi = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32"), "GetDpiForWindow")));
  if (get_dpi != nullptr) return static_cast<int>(get_dpi(window));
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The outer size of a window whose client area is `client` at `dpi`.
SIZE OuterSize(SIZE client, DWORD style, DWORD ex_style, int dpi) {
  RECT rect{0, 0, client.cx, client.cy};
  using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpiFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32"), "AdjustWindowRectExForDpi")));
  if (adjust_for_dpi != nullptr) {
    adjust_for_dpi(&rect, style, FALSE, ex_style, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  }
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// The work area of the monitor the window is on.
RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

// The scale, as dots per inch, that the window is laid out at: the
// monitor's, or less where the window at its smallest would not fit the
// work area at the monitor's (a small screen at a high scale), so that
// every control stays whole and on the screen.
int LayoutDpi(HWND window, int monitor_dpi) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const SIZE frame = OuterSize(SIZE{0, 0}, style, ex_style, monitor_dpi);
  const RECT work = WorkArea(window);
  const int fit_width =
      MulDiv(work.right - work.left - frame.cx, USER_DEFAULT_SCREEN_DPI, layout::MinClientWidth());
  const int fit_height =
      MulDiv(work.bottom - work.top - frame.cy, USER_DEFAULT_SCREEN_DPI, layout::MinClientHeight());
  return std::max(USER_DEFAULT_SCREEN_DPI / 2, std::min({monitor_dpi, fit_width, fit_height}));
}

HFONT ArialFont(int pixels, int dpi, bool link) {
  return CreateFontW(-MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, 0,
                     link ? FW_BOLD : FW_NORMAL, FALSE, link ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Arial");
}

// The panel's face and its raised bevel, one pixel wide.
void PaintPanel(HWND panel, HDC dc) {
  RECT client;
  GetClientRect(panel, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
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

void SetFont(HWND control, HFONT font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

void MainWindow::RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = WindowProc;
  form.hInstance = instance;
  form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kForm1Class;
  RegisterClassExW(&form);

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

  Win32PictureView::RegisterClass(instance);
}

MainWindow::~MainWindow() {
  form_.reset();
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  DeleteFonts();
  if (memo1_brush_ != nullptr) DeleteObject(memo1_brush_);
  if (memo2_brush_ != nullptr) DeleteObject(memo2_brush_);
}

bool MainWindow::Create(HINSTANCE instance) {
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
  window_ = CreateWindowExW(kExStyle, kForm1Class, Wide(kCaption).c_str(), kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, layout::kClientWidth, layout::kClientHeight, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) return false;

  // The client area at the layout's scale, no larger than the work area
  // (the memos give up the height it lacks), centred on it.
  const RECT work = WorkArea(window_);
  const SIZE frame = OuterSize(SIZE{0, 0}, kStyle, kExStyle, monitor_dpi_);
  const SIZE client{
      std::min(Scaled(layout::kClientWidth), static_cast<int>(work.right - work.left - frame.cx)),
      std::min(Scaled(layout::kClientHeight), static_cast<int>(work.bottom - work.top - frame.cy))};
  const SIZE outer = OuterSize(client, kStyle, kExStyle, monitor_dpi_);
  // Centred, or at the top-left corner of the free area when it is larger.
  const int left = work.left + std::max(LONG{0}, (work.right - work.left - outer.cx) / 2);
  const int top = work.top + std::max(LONG{0}, (work.bottom - work.top - outer.cy) / 2);
  SetWindowPos(window_, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<MainWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

// Panel1 paints its bevel and hands its controls' notifications to Form1.
LRESULT CALLBACK MainWindow::PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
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

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnControlColour(message, reinterpret_cast<HDC>(wparam),
                             reinterpret_cast<HWND>(lparam));
    case WM_SETCURSOR:
      if (OnSetCursor(reinterpret_cast<HWND>(wparam))) return TRUE;
      break;
    case WM_SETTINGCHANGE:
      OnSettingChange();
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SHOWWINDOW:
      OnShowWindow(wparam != FALSE);
      break;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wparam) != WA_INACTIVE);
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void MainWindow::OnCreate() {
  monitor_dpi_ = WindowDpi(window_);
  dpi_ = LayoutDpi(window_, monitor_dpi_);
  platform_.SetOwner(window_);
  memo1_brush_ = CreateSolidBrush(kMemo1Background);
  memo2_brush_ = CreateSolidBrush(kMemo2Background);
  CreateFonts();
  CreateControls();
  ApplyFonts();
  PlaceControls();

  buttons_ = {std::make_unique<Win32RadioButton>(Control(kR1Btn)),
              std::make_unique<Win32RadioButton>(Control(kDistBtn)),
              std::make_unique<Win32RadioButton>(Control(kAreaBtn)),
              std::make_unique<Win32RadioButton>(Control(kR2Btn))};
  std::vector<Win32RadioButton*> set;
  for (const auto& button : buttons_) set.push_back(button.get());
  for (const auto& button : buttons_) button->SetSet(set);
  edits_ = {std::make_unique<Win32EditBox>(Control(kAreaEdt)),
            std::make_unique<Win32EditBox>(Control(kDistEdt)),
            std::make_unique<Win32EditBox>(Control(kR1Edt)),
            std::make_unique<Win32EditBox>(Control(kR2Edt))};
  std::vector<HWND> items;
  for (int i = 0; i < kResolutionItemCount; ++i) items.push_back(Control(kFirstResolutionItem + i));
  resolution_ = std::make_unique<Win32RadioGroup>(std::move(items));
  animate_ = std::make_unique<Win32CheckBox>(Control(kAnimateBox));
  footer_ = std::make_unique<Win32StaticText>(Control(kStaticText1));
  SendMessageW(Control(kAnimateBox), BM_SETCHECK, BST_CHECKED, 0);

  form_ = std::make_unique<TForm1>(Form1Controls{
      *buttons_[0], *buttons_[1], *buttons_[2], *buttons_[3], *edits_[0], *edits_[1], *edits_[2],
      *edits_[3], *resolution_, *animate_, picture_, *footer_, platform_});
}

void MainWindow::CreateControls() {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  // The panel paints beneath its controls, as a dialog does: the group's
  // frame is transparent inside and its items lie within it. It comes
  // before the footer, whose place in the Tab order is last.
  panel_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"", kChild, 0, 0, 0, 0, window_,
                           AsMenu(kPanel1), instance, nullptr);
  CreateWindowExW(0, L"STATIC", Wide(FooterText()).c_str(),
                  kChild | WS_TABSTOP | WS_GROUP | SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY, 0, 0, 0,
                  0, window_, AsMenu(kStaticText1), instance, nullptr);

  for (const ControlRow& row : kPanelRows) {
    std::wstring text;
    if (row.id == kMemo1) text = Wide(WithCrLf(ProblemStatementText()));
    if (row.id == kMemo2) text = Wide(WithCrLf(MethodText()));
    if (!IsDocked(row.name)) text = Wide(PlaceOf(row.name).caption);
    CreateWindowExW(row.ex_style, row.window_class, text.c_str(), row.style, 0, 0, 0, 0, panel_,
                    AsMenu(row.id), instance, nullptr);
    if (row.id != kResolutionGrp) continue;
    // The items follow their frame; the first starts their dialog group.
    for (int i = 0; i < kResolutionItemCount; ++i) {
      const DWORD style = kChild | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
      CreateWindowExW(0, L"BUTTON", Wide(kResolutionItems[static_cast<std::size_t>(i)]).c_str(),
                      style, 0, 0, 0, 0, panel_, AsMenu(kFirstResolutionItem + i), instance,
                      nullptr);
    }
  }
  picture_.Create(panel_, kImage1, RECT{});
  for (int memo : {kMemo1, kMemo2})
    SetWindowSubclass(Control(memo), MemoSubclass, kMemoSubclassId, 0);
}

void MainWindow::CreateFonts() {
  window_font_ = ArialFont(kWindowFontPixels, dpi_, false);
  large_font_ = ArialFont(kLargeFontPixels, dpi_, false);
  link_font_ = ArialFont(kLargeFontPixels, dpi_, true);
}

void MainWindow::DeleteFonts() {
  for (HFONT* font : {&window_font_, &large_font_, &link_font_}) {
    if (*font != nullptr) DeleteObject(*font);
    *font = nullptr;
  }
}

void MainWindow::ApplyFonts() {
  SetFont(window_, window_font_);
  SetFont(Control(kStaticText1), link_font_);
  for (const ControlRow& row : kPanelRows) {
    SetFont(Control(row.id), row.font == FontKind::kLarge ? large_font_ : window_font_);
  }
  for (int i = 0; i < kResolutionItemCount; ++i) {
    SetFont(Control(kFirstResolutionItem + i), window_font_);
  }
}

int MainWindow::Scaled(int pixels) const noexcept {
  return MulDiv(pixels, dpi_, USER_DEFAULT_SCREEN_DPI);
}

RECT MainWindow::ScaledPlace(int left, int top, int width, int height) const noexcept {
  return RECT{Scaled(left), Scaled(top), Scaled(left + width), Scaled(top + height)};
}

HWND MainWindow::Control(int id) const noexcept {
  if (id == kStaticText1 || id == kPanel1) return GetDlgItem(window_, id);
  return GetDlgItem(panel_, id);
}

void MainWindow::PlaceControls() {
  placed_shift_ = -1;
  ArrangeDocked();
}

// The table's controls, `shift` pixels (at 96 dots per inch) above their places.
void MainWindow::PlaceFixed(int shift) {
  const auto place = [](HWND control, const RECT& rect) {
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (const ControlPlace& row : kPanelControls) {
    for (const ControlRow& control : kPanelRows) {
      if (control.name == row.name) {
        place(Control(control.id), ScaledPlace(row.left, row.top - shift, row.width, row.height));
      }
    }
  }
  const ControlPlace& image = PlaceOf("Image1");
  place(picture_.Handle(), ScaledPlace(image.left, image.top - shift, image.width, image.height));

  // The items below the group's caption, one column, at the caption font's height.
  const ControlPlace& group = PlaceOf("ResolutionGrp");
  HDC dc = GetDC(window_);
  const HGDIOBJ previous = SelectObject(dc, window_font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  const int text_height = metrics.tmHeight;
  const int room = Scaled(group.height) - text_height - Scaled(kItemHeightSpare);
  const int item_height = room / kResolutionItemCount;
  const int first_top =
      Scaled(group.top - shift) + text_height + 1 + (room % kResolutionItemCount) / 2;
  const int item_left = Scaled(group.left + kItemSideInset);
  const int item_width = Scaled(group.width - 2 * kItemSideInset - 2);
  for (int i = 0; i < kResolutionItemCount; ++i) {
    place(Control(kFirstResolutionItem + i),
          RECT{item_left, first_top + i * item_height, item_left + item_width,
               first_top + (i + 1) * item_height});
  }
}

// Panel1 fills the window above the footer, the memos follow its width, and
// everything else keeps its place; in a window too low for all of them the
// memos give up height, and scroll, and the rest moves up (FitDocked).
void MainWindow::ArrangeDocked() {
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right;
  const int footer_height = Scaled(layout::kFooterHeight);
  const int panel_height = client.bottom - footer_height;
  const int bevel = Scaled(layout::kBevel);
  const layout::DockedPlaces docked =
      layout::FitDocked(MulDiv(client.bottom, USER_DEFAULT_SCREEN_DPI, dpi_));
  if (docked.controls_shift != placed_shift_) {
    PlaceFixed(docked.controls_shift);
    placed_shift_ = docked.controls_shift;
    const bool scroll = docked.controls_shift > 0;
    for (int memo : {kMemo1, kMemo2}) {
      const HWND control = Control(memo);
      const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
      if (((style & WS_VSCROLL) != 0) == scroll) continue;
      SetWindowLongPtrW(control, GWL_STYLE, scroll ? style | WS_VSCROLL : style & ~WS_VSCROLL);
      SetWindowPos(control, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  const int memo1_height = Scaled(docked.memo1_height);
  // A STATIC control repaints only what a new size uncovers; its centred
  // text moves with the width, so all of it is repainted.
  MoveWindow(Control(kStaticText1), 0, panel_height, width, footer_height, TRUE);
  InvalidateRect(Control(kStaticText1), nullptr, TRUE);
  MoveWindow(panel_, 0, 0, width, panel_height, TRUE);
  MoveWindow(Control(kMemo1), bevel, bevel, width - 2 * bevel, memo1_height, TRUE);
  MoveWindow(Control(kMemo2), bevel, bevel + memo1_height, width - 2 * bevel,
             Scaled(docked.memo2_height), TRUE);
}

// No smaller than the size at which every control is whole.
void MainWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const {
  const SIZE outer =
      OuterSize(SIZE{Scaled(layout::MinClientWidth()), Scaled(layout::MinClientHeight())},
                static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), monitor_dpi_);
  limits.ptMinTrackSize = POINT{outer.cx, outer.cy};
}

void MainWindow::OnSize() {
  if (panel_ != nullptr) ArrangeDocked();
}

// The one place where WM_COMMAND becomes the controls' notifications.
void MainWindow::OnCommand(int id, int code) {
  if (!form_) return;
  ++command_depth_;
  if (code == BN_CLICKED && id >= kR1Btn && id <= kR2Btn) {
    buttons_[static_cast<std::size_t>(id - kR1Btn)]->UserClicked();
  } else if (code == BN_CLICKED && id >= kFirstResolutionItem &&
             id < kFirstResolutionItem + kResolutionItemCount) {
    resolution_->ItemClicked(id - kFirstResolutionItem);
  } else if (code == STN_CLICKED && id == kStaticText1) {
    footer_->Clicked();
  }
  // Anything else, such as the dialog manager's IDOK and IDCANCEL for Enter
  // and Esc, does nothing.
  --command_depth_;
  if (command_depth_ == 0 && close_pending_) DestroyWindow(window_);
}

LRESULT MainWindow::OnControlColour(UINT message, HDC dc, HWND control) {
  if (message == WM_CTLCOLOREDIT) {
    if (control == Control(kMemo1)) {
      SetBkColor(dc, kMemo1Background);
      return reinterpret_cast<LRESULT>(memo1_brush_);
    }
    if (control == Control(kMemo2)) {
      SetBkColor(dc, kMemo2Background);
      return reinterpret_cast<LRESULT>(memo2_brush_);
    }
    return DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
  }
  // The footer, the buttons and the group's frame lie on the button face.
  if (control == Control(kStaticText1)) SetTextColor(dc, kLinkColour);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

bool MainWindow::OnSetCursor(HWND over) {
  if (over != Control(kStaticText1)) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

void MainWindow::OnSettingChange() {
  if (form_) form_->SettingsChange();
}

void MainWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  monitor_dpi_ = dpi;
  // On the new monitor first, whose work area the layout's scale depends on.
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  dpi_ = LayoutDpi(window_, monitor_dpi_);
  DeleteFonts();
  CreateFonts();
  ApplyFonts();
  PlaceControls();
}

void MainWindow::OnShowWindow(bool shown) {
  if (shown && form_ && !close_pending_) form_->FormShow();
}

// As a dialog does: the focus leaves with the window and comes back to the
// same control; at first it is in R1Edt, the first box a user types into.
void MainWindow::OnActivate(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
    return;
  }
  SetFocus(focus_ != nullptr && IsWindow(focus_) ? focus_ : Control(kR1Edt));
}

void MainWindow::OnClose() {
  if (form_) form_->FormClose();  // a search that is animating stops at its next step
  if (command_depth_ == 0) {
    DestroyWindow(window_);
    return;
  }
  // A command is still on the stack, working the controls: the window goes
  // away at once, and is destroyed when the command has returned.
  close_pending_ = true;
  ShowWindow(window_, SW_HIDE);
}

void MainWindow::OnDestroy() { PostQuitMessage(0); }
