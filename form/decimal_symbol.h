// The decimal symbol the window writes and reads numbers with, from the one
// the platform's regional settings give (in UTF-16, as Qt and Windows hold
// it): that symbol when it is one printable ASCII character, the period
// otherwise, where a number written with it would not read back.
//   DecimalSymbolFrom(u",") -> ','       DecimalSymbolFrom(u".") -> '.'
//   DecimalSymbolFrom(u"\u066b") -> '.'  (the Arabic decimal separator)
//   DecimalSymbolFrom(u"") -> '.'        DecimalSymbolFrom(u",,") -> '.'
//   DecimalSymbolFrom(u"\t") -> '.'      (a control character)
// A front end that cannot read the setting passes "".
#pragma once

#include <string_view>

inline constexpr char kFallbackDecimalSymbol = '.';

constexpr char DecimalSymbolFrom(std::u16string_view setting) noexcept {
  constexpr char16_t kFirstPrintable = u' ';
  constexpr char16_t kLastPrintable = u'~';
  if (setting.size() != 1) return kFallbackDecimalSymbol;
  const char16_t symbol = setting.front();
  if (symbol < kFirstPrintable || symbol > kLastPrintable) return kFallbackDecimalSymbol;
  return static_cast<char>(symbol);
}
