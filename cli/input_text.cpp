/*
 * Turns input that arrives in pieces into UTF-8. Decode holds back the first bytes until they
 * settle the encoding, then copies the text through or pairs bytes into UTF-16 units and units
 * into characters. What a piece leaves unfinished waits in the members for the next call, so one
 * decoder serves one input, its pieces come in order, and Finish comes last.
 */
#include "cli/input_text.h"

#include "numeric/utf8.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

void InputDecoder::Decode(std::string_view bytes, std::string& out) {
  if (encoding_ == Encoding::kUnknown) {
    start_.append(bytes);
    const std::string_view start = start_;
    // UTF-16's mark is known from two bytes, UTF-8's from three.
    if (start.starts_with(kUtf16LeMark)) {
      encoding_ = Encoding::kUtf16Le;
    } else if (start.starts_with(kUtf16BeMark)) {
      encoding_ = Encoding::kUtf16Be;
    } else if (start.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(start)) {
      // Empty input ends here too, as every text starts with the empty one.
      return;  // may still become the UTF-8 mark
    } else {
      encoding_ = Encoding::kAsIs;
    }
    // Emptying start_ matters: the held bytes are written once, below, and later calls skip this
    // branch.
    std::string first;
    first.swap(start_);
    std::string_view rest = first;
    if (encoding_ == Encoding::kAsIs) {
      if (rest.starts_with(kUtf8Mark)) rest.remove_prefix(kUtf8Mark.size());
      out.append(rest);
    } else {
      rest.remove_prefix(2);
      DecodeUtf16(rest, out);
    }
    return;
  }
  if (encoding_ == Encoding::kAsIs) {
    out.append(bytes);
  } else {
    DecodeUtf16(bytes, out);
  }
}

void InputDecoder::Finish(std::string& out) {
  if (encoding_ == Encoding::kUnknown) {
    out.append(start_);  // fewer than three bytes, the start of no mark
    start_.clear();
    encoding_ = Encoding::kAsIs;
    return;
  }
  if (odd_byte_ >= 0 || high_ != 0) AppendUtf8(kReplacement, out);
  odd_byte_ = -1;
  high_ = 0;
}

void InputDecoder::DecodeUtf16(std::string_view bytes, std::string& out) {
  const bool little = encoding_ == Encoding::kUtf16Le;
  std::size_t i = 0;
  const auto unit_of = [&](unsigned first, unsigned second) {
    return static_cast<std::uint16_t>(little ? (first | second << 8) : (first << 8 | second));
  };
  // The last piece ended in mid-unit: its byte pairs with this piece's first, and the loop then
  // starts at index 1.
  if (odd_byte_ >= 0 && !bytes.empty()) {
    AppendUnit(unit_of(static_cast<unsigned>(odd_byte_), static_cast<unsigned char>(bytes[0])),
               out);
    odd_byte_ = -1;
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2) {
    AppendUnit(
        unit_of(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(bytes[i + 1])),
        out);
  }
  if (i < bytes.size()) odd_byte_ = static_cast<unsigned char>(bytes[i]);
}

void InputDecoder::AppendUnit(std::uint16_t unit, std::string& out) {
  if (high_ != 0) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(0x10000 + ((static_cast<std::uint32_t>(high_) - 0xD800) << 10) + (unit - 0xDC00u),
                 out);
      high_ = 0;
      return;
    }
    // The waiting high surrogate is lost, but the current unit is still handled below.
    AppendUtf8(kReplacement, out);
    high_ = 0;
  }
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high_ = unit;
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    AppendUtf8(kReplacement, out);
  } else {
    AppendUtf8(unit, out);
  }
}
