// The resolution items both front ends offer: the search step and, from an
// item's place in the list, the number of decimals of every result.
//   kResolutionItems[2] == "0.001";  ItemDecimals(2) -> 3
//   ResolutionDecimals("0.0001") -> 4;  ResolutionDecimals("0.5") -> 0
//   ItemStep(0) -> the extended real nearest to 0.1
#pragma once

#include <optional>
#include <string_view>

#include "numeric/extended.h"

// In order, written with the period whatever the regional settings.
inline constexpr std::string_view kResolutionItems[] = {"0.1", "0.01", "0.001", "0.0001"};
inline constexpr int kResolutionItemCount = static_cast<int>(std::size(kResolutionItems));
// The item selected at start-up and used when none is given: "0.001".
inline constexpr int kDefaultResolutionItem = 2;
// The separator the items are written with.
inline constexpr char kItemSeparator = '.';

// The places of item `index`, its index plus one.
constexpr int ItemDecimals(int index) noexcept { return index + 1; }

// The step of item `index`, read as number text with the period; nullopt
// for an index outside the list (no item selected).
std::optional<Extended> ItemStep(int index) noexcept;

// The places of a resolution item, its index plus one, or 0 for any other text.
int ResolutionDecimals(std::string_view resolution) noexcept;
