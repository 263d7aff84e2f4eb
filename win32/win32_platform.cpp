#include "win32/win32_platform.h"

#include <shellapi.h>

#include <cwchar>
#include <string>

#include "form/decimal_symbol.h"
#include "win32/wide_text.h"

namespace {

constexpr wchar_t kBoxCaption[] = L"lenscalc";
// ShellExecute's results above this value mean success.
constexpr INT_PTR kShellExecuteFailureLimit = 32;

}  // namespace

bool DispatchQueued(HWND main_window, MSG& message) {
  if (message.message == WM_QUIT) return false;
  if (main_window == nullptr || !IsDialogMessageW(main_window, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void Win32Platform::ShowMessage(const std::string& text) {
  MessageBoxW(owner_, Wide(text).c_str(), kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

void Win32Platform::ShowError(const std::string& text) {
  MessageBoxW(owner_, Wide(text).c_str(), kBoxCaption, MB_OK | MB_ICONERROR);
}

void Win32Platform::ProcessPendingEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!DispatchQueued(owner_, message)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
  }
}

bool Win32Platform::OpenAddress(const std::string& address) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(owner_, L"open", Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > kShellExecuteFailureLimit;
}

char Win32Platform::DecimalSymbol() const {
  // The user's setting as the Control Panel stores it; some systems (wine)
  // keep the locale functions' answer from the process's start, so a change
  // announced later shows only here. The locale's own symbol where the user
  // set none.
  wchar_t symbol[8] = {};
  DWORD size = sizeof symbol;
  LONG status = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal",
                             RRF_RT_REG_SZ, nullptr, symbol, &size);
  int length = status == ERROR_SUCCESS ? static_cast<int>(wcslen(symbol)) : -1;
  if (length < 0) {
    // The length returned counts the terminating zero.
    length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) - 1;
  }
  if (length < 0) return DecimalSymbolFrom(u"");
  return DecimalSymbolFrom(std::u16string(symbol, symbol + length));
}
