/*
 * Connects standard Windows controls to the form's interfaces: text and check states are read and
 * written by messages, and a user's click becomes a handler call. The main window passes a
 * notification to UserClicked, ItemClicked or Clicked, which first decides whether it counts and
 * then runs a copy of the stored handler. Radio buttons and the footer also subclass their window,
 * with the object's own address as reference data, so the object must stay at that address until
 * its destructor takes the subclass off.
 */
#include "win32/controls.h"

#include <commctrl.h>

#include <utility>

#include "win32/wide_text.h"

namespace {

std::wstring WindowText(HWND hwnd) {
  // One character more than the reported length leaves room for the terminating null: a text of 5
  // characters gets a buffer of 6. The final resize to the count really copied drops that null,
  // and also any excess, since the reported length may be larger than the text.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  const int length = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

constexpr UINT_PTR kRadioSubclassId = 1;
constexpr UINT_PTR kLinkSubclassId = 2;

}  // namespace

std::string Win32EditBox::Text() const { return Narrow(WindowText(edit_)); }

void Win32EditBox::SetText(const std::string& text) { SetWindowTextW(edit_, Wide(text).c_str()); }

bool Win32CheckBox::Checked() const { return IsChecked(button_); }

Win32RadioButton::Win32RadioButton(HWND button) : button_(button) {
  SetWindowSubclass(button_, Subclass, kRadioSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32RadioButton::~Win32RadioButton() {
  // The window may have been destroyed before this object, and then there is no subclass left to
  // remove.
  if (IsWindow(button_)) RemoveWindowSubclass(button_, Subclass, kRadioSubclassId);
}

bool Win32RadioButton::Checked() const { return IsChecked(button_); }

void Win32RadioButton::Uncheck() { SendMessageW(button_, BM_SETCHECK, BST_UNCHECKED, 0); }

void Win32RadioButton::UserClicked() {
  // A button that is already checked runs nothing, so its command can be picked again only after
  // Uncheck.
  if (receiving_focus_ || Checked()) return;
  SendMessageW(button_, BM_SETCHECK, BST_CHECKED, 0);
  for (Win32RadioButton* other : set_) {
    if (other != this) other->Uncheck();
  }
  if (!handler_) return;
  const ClickHandler handler = handler_;  // the handler may detach itself while it runs
  handler(*this);
}

LRESULT CALLBACK Win32RadioButton::Subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                            UINT_PTR /*id*/, DWORD_PTR self) {
  if (message == BM_SETCHECK) {
    // A radio button drops WS_TABSTOP when unchecked (it expects the checked
    // one of its group to be the stop); each of these is a group of its own
    // and stays a Tab stop whatever its check.
    const bool stop = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
    // The style has to be read on both sides of the default handling, which is where the Tab stop
    // is lost. It is put back only if it was there before.
    const LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (stop && (style & WS_TABSTOP) == 0) SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_TABSTOP);
    return result;
  }
  if (message != WM_SETFOCUS) return DefSubclassProc(hwnd, message, wparam, lparam);
  auto* button = reinterpret_cast<Win32RadioButton*>(self);
  // BN_CLICKED is sent from inside the default handling and arrives in UserClicked before
  // DefSubclassProc returns, so the flag needs to be up for just that call.
  button->receiving_focus_ = true;
  const LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
  button->receiving_focus_ = false;
  return result;
}

void Win32RadioGroup::SetItemIndex(int index) {
  // An index out of range leaves the selection as it was. The handler is not run from here, and
  // because index_ is already updated, a later notification for the same item counts as no change.
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  index_ = index;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    SendMessageW(items_[i], BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

std::string Win32RadioGroup::ItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  return Narrow(WindowText(items_[static_cast<std::size_t>(index)]));
}

void Win32RadioGroup::ItemClicked(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // A notification from an item that is not checked selects nothing, and one for the item already
  // held in index_ changes nothing. The handler therefore runs once for each change of selection.
  if (!IsChecked(items_[static_cast<std::size_t>(index)])) return;
  if (index == index_) return;
  index_ = index;
  if (!handler_) return;
  const std::function<void()> handler = handler_;
  handler();
}

Win32StaticText::Win32StaticText(HWND text) : text_(text) {
  SetWindowSubclass(text_, Subclass, kLinkSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Win32StaticText::~Win32StaticText() {
  if (IsWindow(text_)) RemoveWindowSubclass(text_, Subclass, kLinkSubclassId);
}

void Win32StaticText::Clicked() {
  if (!handler_) return;
  // The copy keeps the function alive if the handler replaces itself through SetClickHandler while
  // it runs.
  const std::function<void()> handler = handler_;
  handler();
}

void Win32StaticText::PaintFocusFrame() const {
  HDC dc = GetDC(text_);
  // A DC from GetDC does not carry the control's font, so that font is selected for measuring and
  // the previous one put back before the release.
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text_, WM_GETFONT, 0, 0)));
  const std::wstring text = WindowText(text_);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  RECT client;
  GetClientRect(text_, &client);
  // The text is centred both ways, so its place follows from its size, with one pixel added at
  // each side. A text 100 wide in a client area 200 wide spans 50 to 150, and the frame 49 to 151.
  const int left = (client.right - size.cx) / 2 - 1;
  const int top = (client.bottom - size.cy) / 2;
  RECT frame{left, top, left + size.cx + 2, top + size.cy};
  DrawFocusRect(dc, &frame);
  ReleaseDC(text_, dc);
}

LRESULT CALLBACK Win32StaticText::Subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
  auto* link = reinterpret_cast<Win32StaticText*>(self);
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter and the space bar are the link's, not the dialog manager's.
      const auto* key = reinterpret_cast<const MSG*>(lparam);
      if (key != nullptr && key->message == WM_KEYDOWN &&
          (key->wParam == VK_RETURN || key->wParam == VK_SPACE)) {
        // Without this answer the dialog manager would keep Enter for itself and WM_KEYDOWN would
        // not arrive below.
        return DLGC_WANTMESSAGE;
      }
      return DLGC_STATIC;
    }
    case WM_KEYDOWN:
      if (wparam == VK_RETURN || wparam == VK_SPACE) {
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), STN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // DrawFocusRect inverts pixels, so a second frame over the first would wipe it out. Erasing
      // the whole control gives each paint a clean ground.
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_PAINT: {
      const LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
      // The frame comes after the default painting, which would otherwise draw over it.
      if (GetFocus() == hwnd) link->PaintFocusFrame();
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}
