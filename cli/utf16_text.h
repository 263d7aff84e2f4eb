// Text between UTF-16, in which Windows gives the command line and names
// files, and UTF-8, which the program keeps everywhere inside.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// UTF-16 as UTF-8. A surrogate without its partner (Windows allows one in a
// file name) becomes the three bytes its value would take (ED A0 80 to
// ED BF BF, as WTF-8 writes it), so that Utf16FromUtf8 gives it back and
// any file name the system can hold survives the trip; label text made
// valid (ValidUtf8, diagram/label_text.h) shows it as U+FFFD.
//   Utf8FromUtf16(u"\u03A9mega") -> "\xCE\xA9mega"
//   Utf8FromUtf16(u"\xD83D\xDE00") -> "\xF0\x9F\x98\x80" (U+1F600)
//   Utf8FromUtf16(u"a\xD800") -> "a\xED\xA0\x80"
std::string Utf8FromUtf16(std::u16string_view utf16);

// UTF-8 as UTF-16: the inverse of Utf8FromUtf16. Every byte that does not
// begin a well-formed sequence (or a lone surrogate's three bytes) becomes
// U+FFFD; an overlong form or a value past U+10FFFF is not well formed.
//   Utf16FromUtf8("\xE6\x97\xA5\xE6\x9C\xAC") -> u"\u65E5\u672C"
//   Utf16FromUtf8("a\xFFz") -> u"a\uFFFDz"
std::u16string Utf16FromUtf8(std::string_view utf8);

// A path the file system calls take, from a UTF-8 name: its bytes as they
// are on POSIX systems, its UTF-16 form on Windows.
std::filesystem::path PathFromUtf8(const std::string& utf8);

#ifdef _WIN32
// The UTF-16 form as the wide Windows calls take it.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
#endif
