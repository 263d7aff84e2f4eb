#include "win32/main_window.h"

#include <utility>
#include <vector>

#include "command/resolution_items.h"
#include "form/layout.h"
#include "form/start_up.h"
#include "form/window_texts.h"
#include "win32/control_ids.h"
#include "win32/control_table.h"
#include "win32/form_placement.h"
#include "win32/wide_text.h"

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

  RegisterPanelClass(instance);
  Win32PictureView::RegisterClass(instance);
}

// The fonts and brushes go with look_, after the window that used them.
MainWindow::~MainWindow() {
  form_.reset();
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

bool MainWindow::Create(HINSTANCE instance) {
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
  window_ = CreateWindowExW(kExStyle, kForm1Class, Wide(kCaption).c_str(), kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, layout::kClientWidth, layout::kClientHeight, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) return false;
  PlaceOnWorkArea(window_, dpi_, monitor_dpi_);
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
  look_.Create(dpi_);
  CreateControls(window_, picture_);
  look_.Apply(window_);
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
  SendMessageW(Control(kAnimateBox), BM_SETCHECK, start_up::kAnimate ? BST_CHECKED : BST_UNCHECKED,
               0);

  form_ = std::make_unique<TForm1>(Form1Controls{
      *buttons_[0], *buttons_[1], *buttons_[2], *buttons_[3], *edits_[0], *edits_[1], *edits_[2],
      *edits_[3], *resolution_, *animate_, picture_, *footer_, platform_});
}

HWND MainWindow::Control(int id) const noexcept { return ControlOf(window_, id); }

// Every control from the layout table at the layout's scale.
void MainWindow::PlaceControls() {
  placement_.PlaceAllNext();
  placement_.Arrange(window_, dpi_, look_.FontOf("ResolutionGrp"));
}

// No smaller than the size at which every control is whole.
void MainWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const {
  const SIZE outer = LeastOuterSize(window_, dpi_, monitor_dpi_);
  limits.ptMinTrackSize = POINT{outer.cx, outer.cy};
}

// The panel, the footer and the memos follow the size (form/docking.h).
void MainWindow::OnSize() {
  if (Control(kPanel1) != nullptr) {
    placement_.Arrange(window_, dpi_, look_.FontOf("ResolutionGrp"));
  }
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
  return look_.ControlColour(window_, message, dc, control);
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
  look_.Create(dpi_);
  look_.Apply(window_);
  PlaceControls();
}

void MainWindow::OnShowWindow(bool shown) {
  if (shown && form_ && !close_pending_) form_->FormShow();
}

// As a dialog does: the focus leaves with the window and comes back to the
// same control; at first it is in the form's first box (form/start_up.h).
void MainWindow::OnActivate(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) focus_ = focus;
    return;
  }
  SetFocus(focus_ != nullptr && IsWindow(focus_) ? focus_
                                                 : Control(ControlIdOf(start_up::kFirstFocus)));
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
