#include "numeric/excerpt.h"

#include <cstdint>

#include "numeric/utf8.h"

namespace {

// The length of the valid UTF-8 sequence at the start of `text` (2 to 4)
// that an excerpt shows as it is, or 0: a sequence that is not valid, a C1
// control character and a byte-order mark show as their bytes.
std::size_t Utf8Length(std::string_view text) {
  std::size_t length = 0;
  const char32_t value = DecodeUtf8(text, length);
  if (value <= 0x9F || value == 0xFEFF) return 0;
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
