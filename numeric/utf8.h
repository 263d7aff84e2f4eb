// UTF-8 a code point at a time: the one reading and writing of it that
// every text of the program (excerpts, labels, file names) shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether a surrogate's three bytes (U+D800 to U+DFFF) count as a sequence:
// not in UTF-8 proper; kept where Windows names carry unpaired ones.
enum class Surrogates { kRefused, kKept };

// The code point of the well-formed sequence at the start of `text` (not
// empty), with its length in bytes (1 to 4), or length 0 when the first
// byte begins none: overlong forms, values past U+10FFFF, a cut sequence.
//   "\xC3\xA9" -> U+00E9, length 2;  "\xC0\xAF" -> length 0
//   "\xED\xA0\x80" -> length 0, or U+D800 with length 3 with kKept
char32_t DecodeUtf8(std::string_view text, std::size_t& length,
                    Surrogates surrogates = Surrogates::kRefused) noexcept;

// Appends the code point as UTF-8 (1 to 4 bytes), as it is: a surrogate
// becomes its three bytes.
void AppendUtf8(char32_t c, std::string& out);
