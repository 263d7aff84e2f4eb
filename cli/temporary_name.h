// The name of the temporary file a file is written to before it is renamed
// over the file it replaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The bytes a temporary name adds to the name it stands for: a leading dot,
// a dot and kTemporarySuffixLength random letters and digits.
inline constexpr std::size_t kTemporarySuffixLength = 6;
inline constexpr std::size_t kTemporaryNameExtra = 2 + kTemporarySuffixLength;

// ".NAME.XXXXXX": hidden, with six letters and digits taken from `random`,
// and at most `max_size` bytes: a longer NAME is cut, at the start of a
// UTF-8 character, so that a name as long as the folder allows (255 bytes
// on most file systems) still has a temporary name there. Empty when even
// ".." and the six characters do not fit.
//   TemporaryName("lens.svg", 255, r) -> ".lens.svg.Xy12Ab"
//   TemporaryName(std::string(255, 'a'), 255, r) -> "." + 247 a's + ".Xy12Ab"
//   TemporaryName("lens.svg", 7, r) -> ""
std::string TemporaryName(std::string_view name, std::size_t max_size, std::uint64_t random);
