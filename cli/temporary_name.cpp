/*
 * Settles how much of the name fits, then joins it between two dots and appends the suffix drawn
 * from the random number.
 */
#include "cli/temporary_name.h"

namespace {

constexpr std::string_view kLettersAndDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether the byte continues a UTF-8 character (10xxxxxx).
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string TemporaryName(std::string_view name, std::size_t max_size, std::uint64_t random) {
  if (max_size < kTemporaryNameExtra) return {};
  std::size_t kept = name.size();
  if (kept > max_size - kTemporaryNameExtra) {
    // The byte at `kept` is the first one dropped; while it continues a character the cut moves
    // back, so that character goes whole.
    kept = max_size - kTemporaryNameExtra;
    while (kept > 0 && ContinuesCharacter(name[kept])) --kept;
  }
  std::string result;
  result.reserve(kept + kTemporaryNameExtra);
  result += '.';
  result += name.substr(0, kept);
  result += '.';
  // The suffix is the number's six lowest base-62 digits, lowest first.
  for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) {
    result += kLettersAndDigits[static_cast<std::size_t>(random % kLettersAndDigits.size())];
    random /= kLettersAndDigits.size();
  }
  return result;
}
