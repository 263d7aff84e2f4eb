#include "numeric/result_text.h"

#include <cmath>
#include <string>
#include <vector>

#include "numeric/decimal_expansion.h"
#include "numeric/special_text.h"

namespace {

constexpr std::size_t kFieldWidth = 6;
constexpr int kExponentFormFrom = 18;  // magnitudes from 10^18 on are written with an exponent

std::string PadLeft(std::string text) {
  if (text.size() < kFieldWidth) text.insert(0, kFieldWidth - text.size(), ' ');
  return text;
}

std::string ExponentForm(const DecimalExpansion& e, int decimals, char separator) {
  int last = DecimalExpansion::kDigits - 1;
  while (last > 0 && e.digits[static_cast<unsigned>(last)] == '0') --last;
  std::string text;
  if (e.negative) text += '-';
  text += e.digits[0];
  if (last > 0) {
    text += separator;
    text.append(e.digits.begin() + 1, e.digits.begin() + last + 1);
  }
  text += 'E';
  std::string power = std::to_string(e.exponent);
  if (power.size() < static_cast<std::size_t>(decimals)) {
    power.insert(0, static_cast<std::size_t>(decimals) - power.size(), '0');
  }
  return text + power;
}

}  // namespace

std::string ResultText(Extended value, int decimals, char separator) {
  if (!std::isfinite(value)) return PadLeft(NonFiniteText(value));
  if (decimals < 0) decimals = 0;
  const DecimalExpansion e = ExpandDecimal(value);
  if (!e.zero && e.exponent >= kExponentFormFrom) {
    return PadLeft(ExponentForm(e, decimals, separator));
  }

  // Digits of the places from the highest integer place down to 10^-decimals,
  // most significant first, then rounded half away from zero on the next one.
  const int top = e.exponent > 0 ? e.exponent : 0;
  std::vector<char> kept;
  kept.reserve(static_cast<std::size_t>(top + 2 + decimals));
  kept.push_back(0);  // room for a carry into a new leading digit
  for (int place = top; place >= -decimals; --place) {
    kept.push_back(static_cast<char>(e.DigitAt(place)));
  }
  if (e.DigitAt(-decimals - 1) >= 5) {
    for (std::size_t i = kept.size(); i-- > 0;) {
      if (++kept[i] < 10) break;
      kept[i] = 0;
    }
  }

  bool all_zero = true;
  for (char digit : kept) all_zero = all_zero && digit == 0;

  std::string text;
  if (e.negative && !all_zero) text += '-';
  const std::size_t integer_end = kept.size() - static_cast<std::size_t>(decimals);
  std::size_t first = kept[0] == 0 ? 1 : 0;  // the carry place, written only when used
  while (first + 1 < integer_end && kept[first] == 0) ++first;
  for (std::size_t i = first; i < integer_end; ++i) text += static_cast<char>('0' + kept[i]);
  if (decimals > 0) {
    text += separator;
    for (std::size_t i = integer_end; i < kept.size(); ++i) {
      text += static_cast<char>('0' + kept[i]);
    }
  }
  return PadLeft(std::move(text));
}
