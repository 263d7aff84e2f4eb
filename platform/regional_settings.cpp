/*
 * Reduces the default locale's decimal point to one printable ASCII char, or the period.
 */
#include "platform/regional_settings.h"

#include <QLocale>
#include <QString>

namespace {
constexpr char kFallbackSymbol = '.';
constexpr char16_t kFirstNonAscii = 0x80;
}  // namespace

char RegionalDecimalSymbol() {
  const QString point = QLocale().decimalPoint();
  if (point.size() != 1) return kFallbackSymbol;
  const char16_t symbol = point.front().unicode();
  // The Arabic separator U+066B is at least 0x80, so it gives '.'.
  if (symbol >= kFirstNonAscii || !point.front().isPrint()) return kFallbackSymbol;
  return static_cast<char>(symbol);
}
