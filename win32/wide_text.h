// The form's texts are UTF-8; the Windows API takes UTF-16. The two
// conversions of the Win32 front end:
//   Wide("2.5") -> L"2.5";  Narrow(L"\u00b0") -> "\xc2\xb0"
// Invalid sequences become U+FFFD. Line ends are left as they are.
#pragma once

#include <string>
#include <string_view>

std::wstring Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

// The form writes lines with "\n"; a multi-line EDIT control breaks lines
// only at "\r\n": WithCrLf("a\nb") -> "a\r\nb".
std::string WithCrLf(std::string_view text);
