#include "core/files/platform/windows_temporary_name.h"

#include "core/files/platform/windows_path.h"
#include "core/text/unicode.h"

namespace tovalune::platform {
namespace {

constexpr std::size_t kLongestName = 255;  // UTF-16 units in one name on NTFS and FAT

}  // namespace

std::wstring TemporaryNameBeside(const std::wstring& target, std::wstring_view suffix) {
    const auto separator = target.find_last_of(L"\\/:");
    const std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
    std::wstring name = target.substr(nameStart, kLongestName - 2 - suffix.size());
    if (!name.empty() && IsHighSurrogate(name.back())) name.pop_back();
    std::wstring temporary = target.substr(0, nameStart);
    temporary += L'.';
    temporary += name;
    temporary += L'.';
    temporary += suffix;
    // A name already in the long form stays as it is; SystemName leaves it so.
    return SystemName(std::move(temporary));
}

}  // namespace tovalune::platform
