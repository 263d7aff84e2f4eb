// Drives the real lenscalc.exe from another process through the Windows
// API, as a user's clicks would: starts it, finds Form1 and its controls by
// their ids, clicks buttons with BM_CLICK, reads and writes edit boxes,
// answers message boxes, reads the picture's pixels from the screen, and
// closes the window.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A path of the build machine as wine reaches it, through drive Z:
// ("/tmp/a" -> "Z:\\tmp\\a"); a Windows path as it is.
std::string WindowsPath(std::string path);

class WindowDriver {
 public:
  // Starts the program; the path comes from the environment variable
  // LENSCALC_EXE (a Windows path, or one of the build machine, which wine
  // reaches as drive Z:). Fails the test when no window appears.
  WindowDriver();
  ~WindowDriver();  // ends the program if it still runs
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  HWND Form() const noexcept { return form_; }
  HWND Control(int id) const;

  std::wstring Text(int id) const;
  void SetText(int id, const std::wstring& text) const;
  bool Checked(int id) const;
  // A click as the mouse gives it. Queued: returns at once, and the click
  // runs when the program next processes its messages, nested in a running
  // search if one runs.
  void Click(int id) const;
  // A click that returns once its command has run (for commands that show
  // no message box).
  void ClickAndWait(int id) const;

  // The id of the control that has the keyboard focus (0 for none).
  int FocusedId() const;
  // A key pressed and released on the control with the focus, through the
  // program's message loop (its dialog manager sees it, as a real key's).
  void PressKey(WORD key) const;
  // Shift+Tab as the keyboard gives it: real key presses through the
  // system's input queue, to the window in the foreground.
  void PressShiftTab() const;
  // A click of the left mouse button inside the control, as the mouse
  // gives it (for controls that BM_CLICK does not reach, such as a STATIC).
  void MouseClick(int id) const;

  // Waits until the edit box `id` holds something other than `text`.
  std::optional<std::wstring> WaitForTextOtherThan(int id, const std::wstring& text,
                                                   std::chrono::seconds limit) const;
  // Waits for a message box of the program and returns its text; nullopt
  // when none came.
  std::optional<std::wstring> WaitForMessageBox(std::chrono::seconds limit);
  // Presses OK on the open message box.
  void PressOk();
  // Waits until the program has handled everything sent so far.
  void Settle() const;

  // The colour of pixel x, y of the picture Image1 on the screen, once it
  // is `expected` or after a few seconds.
  COLORREF PicturePixel(int x, int y, COLORREF expected) const;

  // Form1's client area as it is on the screen, once what the program drew
  // has reached it: one 0x00RRGGBB value a pixel, row by row.
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;
  };
  Pixels ClientPixels() const;
  // The same of control `id`'s client area.
  Pixels ControlPixels(int id) const;
  // Has every window of the form repainted in full, frame and children, as
  // when it is uncovered.
  void RepaintAll() const;

  // Asks the window to close and waits for the program to end; its exit
  // code, or nullopt when it did not end in time.
  std::optional<DWORD> CloseAndWait(std::chrono::seconds limit);
  bool Running() const;

 private:
  Pixels Capture(HWND window) const;

  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
  HWND box_ = nullptr;  // the message box found last
};
