// The platform's services on Windows: MessageBox for the form's messages and
// its error box, a PeekMessage loop that lets every pending message run, the
// shell's "open" verb and the user's decimal symbol from the locale.
//   ShowMessage("No solution found")   an information box titled "lenscalc"
//   ShowError("Invalid floating point operation.")   an error box
// Both are modal to the main window and return once OK (or Esc, or the
// close button) was pressed; Ctrl+C copies their text.
#pragma once

#include <windows.h>

#include "form/controls.h"

// Hands a message of the thread's queue to its window: through the dialog
// manager for `main_window` (Tab, the arrow keys and the space bar among its
// controls), straight to its window otherwise. Returns false for WM_QUIT,
// which it leaves for the main loop.
bool DispatchQueued(HWND main_window, MSG& message);

class Win32Platform final : public FormPlatform {
 public:
  void SetOwner(HWND owner) noexcept { owner_ = owner; }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  // Runs every message waiting in the queue, sent ones and repaints too, and
  // returns once none is left. A WM_QUIT met on the way is posted again for
  // the main loop and ends the processing.
  void ProcessPendingEvents() override;
  // ShellExecuteW's "open" on the address, owned by the window; false when
  // no program took it.
  bool OpenAddress(const std::string& address) override;
  // The user's decimal symbol (the Control Panel's sDecimal, else the
  // locale's LOCALE_SDECIMAL) by the form's rule (form/decimal_symbol.h):
  // "," for German, "." for English. Read afresh on every call.
  char DecimalSymbol() const override;

 private:
  HWND owner_ = nullptr;
};
