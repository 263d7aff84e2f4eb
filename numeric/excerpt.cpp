#include "numeric/excerpt.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence at the start of `text` (2 to 4),
// or 0 when it does not start with one. Overlong forms, surrogates and
// values past U+10FFFF are not valid.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = value << 6 | (byte(i) & 0x3Fu);
  }
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  if (value <= 0x9F) return 0;    // C1 control characters show as their bytes
  if (value == 0xFEFF) return 0;  // a byte-order mark shows as its bytes
  return length;
}

void AppendEscaped(std::uint8_t byte, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

}  // namespace

std::string Excerpt(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters == kExcerptLength) {
      out += "...";
      break;
    }
    const auto byte = static_cast<std::uint8_t>(text.front());
    std::size_t length = 1;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
    } else if (byte >= 0x80 && (length = Utf8Length(text)) > 0) {
      out.append(text.substr(0, length));
    } else {
      length = 1;
      AppendEscaped(byte, out);
    }
    text.remove_prefix(length);
    ++characters;
  }
  return out;
}
