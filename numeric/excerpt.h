// What a message may show of the text a user typed: short, on one line and
// free of bytes a terminal would act on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest excerpt, in characters, before it is cut with "...".
inline constexpr std::size_t kExcerptLength = 40;

// `text` with each control character (C0 and C1), DEL, byte-order mark and byte that is
// not part of valid UTF-8 written as \xNN (a backslash as \\), cut after
// kExcerptLength characters with "..." added. Valid UTF-8 letters stay as
// they are.
//   Excerpt("2,5") -> "2,5"
//   Excerpt("a\tb") -> "a\\x09b"
//   Excerpt("\xEF\xBB\xBF" "1") -> "\\xef\\xbb\\xbf1"
//   Excerpt(std::string(100000, 'x')) -> 40 x's and "..."
std::string Excerpt(std::string_view text);
