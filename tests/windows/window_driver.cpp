/*
 * Starts the program as a child process and works its window with messages and system calls. The
 * constructor fills process_ and form_, on which the other methods rely, and Control turns an id
 * into the window that a message goes to. Messages that need an answer are sent with a time limit,
 * while clicks and keys that may start long work are posted and return at once. Waits poll until a
 * deadline. WaitForMessageBox stores the box it finds in box_, so it has to come before PressOk.
 */
#include "tests/windows/window_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "win32/control_ids.h"

namespace {

using Clock = std::chrono::steady_clock;
// The pause between two looks in the polling loops.
constexpr auto kPoll = std::chrono::milliseconds(20);
// Bounds each sent message, so that a program that stops answering delays a test by ten seconds
// instead of hanging it.
constexpr UINT kSendTimeoutMs = 10000;
constexpr int kMessageBoxTextId = 0xffff;  // the static text of a MessageBox

// Carries the wanted process and class into MatchWindow, and the window it found back out.
struct Search {
  DWORD process;
  const wchar_t* window_class;
  HWND found;
};

// Called by EnumWindows for each top-level window: TRUE goes on to the next one, FALSE ends the
// enumeration with the match stored.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (process != search->process || wcscmp(name, search->window_class) != 0) return TRUE;
  // A window can exist before it is shown; passing over it makes the caller poll again until it is
  // visible.
  if (!IsWindowVisible(hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND FindProcessWindow(DWORD process, const wchar_t* window_class) {
  Search search{process, window_class, nullptr};
  // EnumWindows also returns FALSE when the callback stops it, so its return value says nothing
  // here and search.found is the answer.
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Sends WM_GETTEXT because GetWindowText does not read the text of a control in another process.
// The answer is the number of characters copied, without the terminator, at most 4095; length
// starts at 0, so an unanswered message gives an empty string.
std::wstring WindowText(HWND hwnd) {
  wchar_t text[4096] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                      kSendTimeoutMs, &length);
  return std::wstring(text, length);
}

}  // namespace

std::string WindowsPath(std::string path) {
  // Only a leading slash marks a path to convert: "C:/x" and an empty string come back unchanged.
  if (!path.starts_with('/')) return path;
  std::string windows = "Z:";
  for (char c : path) windows.push_back(c == '/' ? '\\' : c);
  return windows;
}

// Failures are recorded with ADD_FAILURE because the ASSERT macros cannot be used in a
// constructor. An early return leaves process_ or form_ empty, which the destructor allows for.
WindowDriver::WindowDriver() {
  const char* exe = std::getenv("LENSCALC_EXE");
  if (exe == nullptr) {
    ADD_FAILURE() << "LENSCALC_EXE names no program";
    return;
  }
  // The quotes keep a path with spaces together as one program name.
  std::string command(1, '"');
  command += WindowsPath(exe);
  command += '"';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    ADD_FAILURE() << "cannot start " << exe << " (error " << GetLastError() << ")";
    return;
  }
  // An idle program need not have shown its window yet, so the loop below still looks for it.
  WaitForInputIdle(process_.hProcess, 20000);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (form_ == nullptr && Clock::now() < deadline) {
    form_ = FindProcessWindow(process_.dwProcessId, kForm1Class);
    if (form_ == nullptr) std::this_thread::sleep_for(kPoll);
  }
  if (form_ == nullptr) ADD_FAILURE() << "no window of " << exe << " appeared";
  if (form_ == nullptr) return;
  SetForegroundWindow(form_);
  Settle();  // the program runs its message loop now
}

// Asks the window to close first and ends the process by force only after five seconds, with exit
// code 99. Without a form there is nobody to ask, and the wait simply runs out.
WindowDriver::~WindowDriver() {
  if (process_.hProcess == nullptr) return;
  if (Running()) {
    if (form_ != nullptr) PostMessageW(form_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 99);
      // TerminateProcess only starts the ending, so the process is waited for again.
      WaitForSingleObject(process_.hProcess, 5000);
    }
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// GetDlgItem looks only at direct children. The footer and the panel are children of the form, and
// the other controls are children of the panel.
HWND WindowDriver::Control(int id) const {
  if (id == kStaticText1 || id == kPanel1) return GetDlgItem(form_, id);
  return GetDlgItem(GetDlgItem(form_, kPanel1), id);
}

std::wstring WindowDriver::Text(int id) const { return WindowText(Control(id)); }

// The system copies the text into the other process for WM_SETTEXT, and the call returns once the
// control has taken it.
void WindowDriver::SetText(int id, const std::wstring& text) const {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                      SMTO_NORMAL, kSendTimeoutMs, &result);
}

bool WindowDriver::Checked(int id) const {
  // Stays 0, which reads as unchecked, if no answer comes.
  DWORD_PTR state = 0;
  SendMessageTimeoutW(Control(id), BM_GETCHECK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &state);
  return state == BST_CHECKED;
}

// Posted, because a sent click would hold the caller until the search or message box it starts has
// ended.
void WindowDriver::Click(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }

void WindowDriver::ClickAndWait(int id) const {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(Control(id), BM_CLICK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &result);
}

int WindowDriver::FocusedId() const {
  // GetFocus knows only the calling thread's windows, so the focus is asked of the program's own
  // thread.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info) || info.hwndFocus == nullptr) return 0;
  return GetDlgCtrlID(info.hwndFocus);
}

// Posts to the window that has the focus now, so both messages go there even if the key moves the
// focus. Without a focused window nothing is sent.
void WindowDriver::PressKey(WORD key) const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(process_.dwThreadId, &info) || info.hwndFocus == nullptr) return;
  PostMessageW(info.hwndFocus, WM_KEYDOWN, key, 1);
  // The repeat count is 1, and the two top bits say that the key was down and is now being
  // released.
  PostMessageW(info.hwndFocus, WM_KEYUP, key, 1 | (3u << 30));
  Settle();
  // The key's own messages come after what it posted: let them run too.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Settle();
}

// Posted key messages do not change the key state from which Shift is read, so this goes through
// real input, which needs the form in the foreground.
void WindowDriver::PressShiftTab() const {
  SetForegroundWindow(form_);
  INPUT keys[4] = {};
  const WORD sequence[4] = {VK_SHIFT, VK_TAB, VK_TAB, VK_SHIFT};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = sequence[i];
    // The first two entries press Shift and Tab, the last two release Tab and Shift.
    keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, keys, sizeof keys[0]);
  Settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Settle();
}

void WindowDriver::MouseClick(int id) const {
  const HWND control = Control(id);
  // The point is in the control's client coordinates, so the control must be larger than four
  // pixels each way.
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// WM_NULL does nothing, so its answer only shows that the program's thread is handling messages. A
// sent message does not queue behind posted ones, which is why the key methods also pause.
void WindowDriver::Settle() const {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &result);
}

std::optional<std::wstring> WindowDriver::WaitForTextOtherThan(int id, const std::wstring& text,
                                                               std::chrono::seconds limit) const {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    std::wstring now = Text(id);
    if (now != text) return now;
    std::this_thread::sleep_for(kPoll);
  }
  return std::nullopt;
}

std::optional<std::wstring> WindowDriver::WaitForMessageBox(std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    // "#32770" is the system's class for dialog windows, message boxes included. After a timeout
    // box_ is null again.
    box_ = FindProcessWindow(process_.dwProcessId, L"#32770");
    if (box_ != nullptr) return WindowText(GetDlgItem(box_, kMessageBoxTextId));
    std::this_thread::sleep_for(kPoll);
  }
  return std::nullopt;
}

// Posts the command an OK button gives and waits up to ten seconds for the box to vanish, so the
// next WaitForMessageBox cannot find the old one. Does nothing without a box.
void WindowDriver::PressOk() {
  if (box_ == nullptr) return;
  PostMessageW(box_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (IsWindow(box_) && Clock::now() < deadline) std::this_thread::sleep_for(kPoll);
  box_ = nullptr;
}

// `expected` only ends the wait early. The colour read last is returned either way, so a failing
// comparison shows what was really on the screen.
COLORREF WindowDriver::PicturePixel(int x, int y, COLORREF expected) const {
  Settle();
  POINT point{x, y};
  ClientToScreen(Control(kImage1), &point);
  // What the program drew reaches the X server a moment later.
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  COLORREF colour = CLR_INVALID;
  do {
    HDC screen = GetDC(nullptr);
    colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    if (colour == expected) break;
    std::this_thread::sleep_for(kPoll);
  } while (Clock::now() < deadline);
  return colour;
}

WindowDriver::Pixels WindowDriver::ClientPixels() const { return Capture(form_); }

WindowDriver::Pixels WindowDriver::ControlPixels(int id) const { return Capture(Control(id)); }

WindowDriver::Pixels WindowDriver::Capture(HWND window) const {
  // The pause lets drawing that has left the program arrive on the screen before it is copied.
  Settle();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Settle();
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height.
  Pixels pixels{client.right, client.bottom, {}};
  pixels.values.resize(static_cast<std::size_t>(pixels.width) *
                       static_cast<std::size_t>(pixels.height));
  // Copies from the screen, not from the window, so anything lying over the window would be in the
  // picture too.
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
  const HGDIOBJ previous = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, pixels.width, pixels.height, screen, origin.x, origin.y, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context.
  SelectObject(copy, previous);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // With 32 bits a pixel the rows need no padding, so width times height values hold the picture.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  GetDIBits(copy, bitmap, 0, static_cast<UINT>(pixels.height), pixels.values.data(), &info,
            DIB_RGB_COLORS);
  // The top byte of such a pixel carries no colour. Clearing it lets values be compared directly
  // and makes black exactly 0.
  for (std::uint32_t& value : pixels.values) value &= 0xFFFFFF;
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return pixels;
}

void WindowDriver::RepaintAll() const {
  RedrawWindow(form_, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle();
}

// After a nullopt the process is still running, and the destructor deals with it.
std::optional<DWORD> WindowDriver::CloseAndWait(std::chrono::seconds limit) {
  PostMessageW(form_, WM_CLOSE, 0, 0);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
  if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(milliseconds.count())) !=
      WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

bool WindowDriver::Running() const {
  // A wait of zero length only looks: a process handle is signalled once the process has ended, so
  // a timeout means it runs.
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}
