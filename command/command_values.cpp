#include "command/command_values.h"

#include "numeric/number_text.h"

namespace {
constexpr char kCommandLineSeparator = '.';  // the command line always uses the period
}

std::size_t ReadValue(std::string_view text, Extended& value) noexcept {
  const std::optional<Extended> read = ReadValidNumber(text, kCommandLineSeparator);
  if (!read) return 0;
  value = *read;
  return 1;
}
