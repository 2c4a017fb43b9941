#pragma once
// The name of the file a save on Windows writes before it takes the target's place.

#include <cstddef>
#include <string>
#include <string_view>

namespace tovalune::platform {

// UTF-16 units in the random part of a temporary file's name.
inline constexpr std::size_t kTemporarySuffixLength = 6;

// The temporary beside target (a name as SystemName gives it): in target's folder, "." and
// target's own name, cut so that the whole still fits one name of 255 units (never between the
// halves of a surrogate pair), "." and suffix. Given as SystemName gives it: with the \\?\ form
// whenever it reaches the limit, which a temporary up to 8 units longer than its target does
// where the target itself did not.
std::wstring TemporaryNameBeside(const std::wstring& target, std::wstring_view suffix);

}  // namespace tovalune::platform
