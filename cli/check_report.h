#pragma once
// The check command's report, for people and for tools.

#include <functional>
#include <string>
#include <string_view>

#include "ust/list_check.h"

namespace tovalune {

// The version of the JSON report's layout (docs/check-json.md); a change that a tool reading it
// could trip over gives a new one.
inline constexpr int kCheckJsonVersion = 1;

// Writes the report for people to write, in pieces as it is made, in UTF-8 with LF line ends: a
// summary of what the UST will hold, then the findings in list order, the lyrics given more than
// once, and in continuous mode the joined lyrics that are missing, by vowel (in single mode the
// table's kana that start no sound). The columns line up on a terminal (a full-width character
// taking two columns). The list's text and its name are shown by the rule of
// core/text/shown_text.h (\t, \x1b, \u202e), bytes that do not decode as read (\x85\x40). listName
// is the list as the user named it, or kStandardInputName.
void WriteTextReport(const ListCheckResult& result, const std::string& listName,
                     const std::function<void(std::string_view)>& write);

// The same as one JSON object in UTF-8, laid out as docs/check-json.md describes. Bytes of
// listName that are not UTF-8 become U+FFFD.
void WriteJsonReport(const ListCheckResult& result, const std::string& listName,
                     const std::function<void(std::string_view)>& write);

}  // namespace tovalune
