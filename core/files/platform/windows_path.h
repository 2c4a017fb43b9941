#pragma once
// Names on Windows: UTF-8 everywhere in the program, UTF-16 at the system's calls, so that kana
// and every other character of a folder or file name work whatever the code page.

#include <string>
#include <string_view>

namespace tovalune::platform {

// The UTF-16 form of a UTF-8 name, as the system's file calls take it: a name whose whole path
// reaches the system's 260 characters is given whole with \\?\ (\\?\UNC\ for a share), which
// those calls take at any length. Returns false, with the thread's last error set to
// ERROR_NO_UNICODE_TRANSLATION, for bytes that are not UTF-8.
bool WideName(std::string_view utf8, std::wstring& wide);

// A UTF-16 name as the system's file calls take it, by the rule of WideName: a name made from
// another (a temporary beside a target, a link's target) is given its own long form, since it
// may reach the limit where the one it was made from did not.
std::wstring SystemName(std::wstring name);

// The system's name for relative, taken from folder (a name in either form, ending in a
// separator) as the system takes a relative link's text: joined in the plain form, where "."
// and ".." are resolved, then given the long form when it reaches the limit (under the prefix
// ".." would be a name).
std::wstring JoinedName(const std::wstring& folder, const std::wstring& relative);

// The UTF-8 form of a UTF-16 text; an unpaired surrogate becomes U+FFFD (see Utf8FromUtf16).
std::string Utf8Text(std::wstring_view wide);

}  // namespace tovalune::platform
