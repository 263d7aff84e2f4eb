#include "numeric/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numeric/powers_of_ten.h"

namespace {

constexpr int kExponentReadLimit = 500;    // exponent digits are read until it reaches this
constexpr int kLargestFinitePower = 4932;  // 10^4932 < largest extended < 10^4933

// 10^n for 0 <= n <= kLargestFinitePower, correctly rounded: exact from the
// table up to 10^27, from the C library's correctly rounded reading beyond.
Extended PowerOfTen(int n) noexcept {
  if (n <= kExactPowers) {
    return kExactPowersOfTen[static_cast<std::size_t>(n)];
  }
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", n);
  return std::strtold(text, nullptr);
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The digits as one whole number, each step "times 10 plus the digit" in
// extended precision. While it stays below 10^19 every such step is exact,
// so it is kept as an integer (the same value, without a chain of x87
// operations); from the 20th significant digit on it continues in extended
// precision, rounding at every step.
class WholeNumber {
 public:
  void Append(int digit) noexcept {
    if (exact_) {
      if (integer_ < kExactBelow / 10) {
        integer_ = integer_ * 10 + static_cast<std::uint64_t>(digit);
        return;
      }
      exact_ = false;
      extended_ = static_cast<Extended>(integer_);
    }
    extended_ = extended_ * 10 + digit;
  }

  Extended Value() const noexcept { return exact_ ? static_cast<Extended>(integer_) : extended_; }

 private:
  static constexpr std::uint64_t kExactBelow = 10'000'000'000'000'000'000ULL;  // 10^19
  bool exact_ = true;
  std::uint64_t integer_ = 0;
  Extended extended_ = 0;
};

// The whole number m scaled by 10^power, or nullopt when it passes the
// largest extended real.
std::optional<Extended> Scale(Extended m, std::int64_t power) noexcept {
  if (m == 0) {
    return Extended{0};
  }
  if (power >= 0) {
    if (power > kLargestFinitePower) {
      return std::nullopt;  // m >= 1, so m * 10^power overflows
    }
    const Extended value = m * PowerOfTen(static_cast<int>(power));
    if (std::isinf(value)) {
      return std::nullopt;
    }
    return value;
  }
  // Division in chunks whose power of ten stays finite, so that values in
  // the subnormal range come out as subnormals rather than as 0.
  Extended value = m;
  for (std::int64_t left = -power; left > 0 && value != 0;) {
    const int chunk = left > kLargestFinitePower ? kLargestFinitePower : static_cast<int>(left);
    value /= PowerOfTen(chunk);
    left -= chunk;
  }
  return value;
}

}  // namespace

std::optional<Extended> ReadNumberText(std::string_view text, char separator) noexcept {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  WholeNumber whole;
  std::int64_t fraction_digits = 0;
  std::size_t mantissa_chars = 0;
  while (i < n && IsDigit(text[i])) {
    whole.Append(text[i] - '0');
    ++i;
    ++mantissa_chars;
  }
  if (i < n && text[i] == separator) {
    ++i;
    ++mantissa_chars;
    while (i < n && IsDigit(text[i])) {
      whole.Append(text[i] - '0');
      ++fraction_digits;
      ++i;
    }
  }
  if (mantissa_chars == 0 || std::isinf(whole.Value())) {
    return std::nullopt;
  }

  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(text[i]) && exponent < kExponentReadLimit) {
      exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (i < n && IsDigit(text[i])) {
      return std::nullopt;
    }
    if (exponent_negative) exponent = -exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) {
    return std::nullopt;
  }

  const std::optional<Extended> value = Scale(whole.Value(), exponent - fraction_digits);
  if (!value) {
    return std::nullopt;
  }
  return negative ? -*value : *value;
}

std::optional<Extended> ReadValidNumber(std::string_view text, char separator) noexcept {
  const std::optional<Extended> read = ReadNumberText(text, separator);
  if (!read || *read == kNotANumber) return std::nullopt;
  return read;
}

bool LooksLikeNumberText(std::string_view text, char separator) noexcept {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == separator) {
    ++i;
    mantissa += digits() + 1;
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    digits();
  }
  while (i < text.size() && text[i] == ' ') ++i;
  return i == text.size();
}
