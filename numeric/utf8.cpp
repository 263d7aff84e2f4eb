/*
 * Converts between UTF-8 bytes and code points, one at a time. The decoder takes the length, the
 * first value bits and the second byte's allowed range from the lead byte, then checks and folds
 * in the rest. The encoder picks the length from the size of the code point.
 */
#include "numeric/utf8.h"

#include <cstdint>

char32_t DecodeUtf8(std::string_view text, std::size_t& length, Surrogates surrogates) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  length = 1;
  if (lead < 0x80) return lead;
  char32_t value = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;  // no overlong forms
    if (lead == 0xED && surrogates == Surrogates::kRefused) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // Length 0 is the failure signal, since a decoded U+0000 also returns 0 but with length 1.
    length = 0;
    return 0;
  }
  // The size test comes first, so byte(1) is read only when it exists.
  if (text.size() < length || byte(1) < low || byte(1) > high) {
    length = 0;
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) {
      length = 0;
      return 0;
    }
    // For C3 A9, 3 shifted left by 6 is C0, and the low bits 29 make it E9.
    value = value << 6 | (byte(i) & 0x3Fu);
  }
  return value;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
