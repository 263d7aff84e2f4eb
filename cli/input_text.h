// The bytes of a batch's input as UTF-8 text. A byte-order mark at the
// start says the encoding: EF BB BF (UTF-8, dropped), FF FE (UTF-16
// little-endian, what Notepad saves as "Unicode"), FE FF (UTF-16
// big-endian); without one the input is taken as it is. UTF-16 becomes
// UTF-8, an unpaired surrogate U+FFFD.
//   "\xFF\xFE" "a\0 \0" "1\0" -> "a 1"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class InputDecoder {
 public:
  // Appends the text of the next bytes of the input to `out`; the bytes
  // may end anywhere, even inside a character.
  void Decode(std::string_view bytes, std::string& out);
  // At the end of the input: what an unfinished character leaves (U+FFFD).
  void Finish(std::string& out);

 private:
  enum class Encoding { kUnknown, kAsIs, kUtf16Le, kUtf16Be };
  void DecodeUtf16(std::string_view bytes, std::string& out);
  void AppendUnit(std::uint16_t unit, std::string& out);

  Encoding encoding_ = Encoding::kUnknown;
  std::string start_;       // the first bytes, until the encoding is known
  int odd_byte_ = -1;       // a UTF-16 unit's first byte, waiting for its second
  std::uint16_t high_ = 0;  // a high surrogate waiting for its low one
};
