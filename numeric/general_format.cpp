#include "numeric/general_format.h"

#include "numeric/significant_text.h"

namespace {
constexpr int kGeneralDigits = 15;  // significant digits of the general number format
}  // namespace

std::string GeneralFormat(Extended value, char separator) {
  return SignificantText(value, kGeneralDigits, separator);
}
