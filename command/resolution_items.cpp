/*
 * Looks items up by index or by exact text, not by value: "0.10" gives 0 places although "0.1"
 * gives 1.
 */
#include "command/resolution_items.h"

#include "numeric/number_text.h"

std::optional<Extended> ItemStep(int index) noexcept {
  if (index < 0 || index >= kResolutionItemCount) return std::nullopt;
  return ReadNumberText(kResolutionItems[static_cast<std::size_t>(index)], kItemSeparator);
}

int ResolutionDecimals(std::string_view resolution) noexcept {
  for (int i = 0; i < kResolutionItemCount; ++i) {
    if (resolution == kResolutionItems[static_cast<std::size_t>(i)]) return ItemDecimals(i);
  }
  return 0;
}
