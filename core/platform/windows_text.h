#pragma once
// Windows' wide strings (UTF-16) and the program's UTF-8, converted at the system calls.

#include <string>
#include <string_view>

namespace tovalune::platform {

// The UTF-8 form of wide; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace tovalune::platform
