#pragma once
// The one rule for showing text that came from outside (a file name, a value the user gave, a
// line of a list) in a message, a box or a report: nothing in it may move a terminal's cursor,
// end a message's line, turn the text around it or hide between its characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace tovalune {

// True for a character shown by its number rather than as itself: C0 controls, DEL, C1 controls,
// the bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069), the line
// and paragraph separators (U+2028, U+2029), the zero-width characters (U+180E, U+200B-U+200D,
// U+2060-U+2064, U+FEFF) and surrogates.
bool IsShownEscaped(char32_t c);

// text (UTF-8) with every character that IsShownEscaped written out, and everything else as it is,
// backslashes included:
//   \t \n \r          for those three
//   \xHH              for another C0 control or DEL, and for a byte that is not UTF-8
//   \uHHHH            for the other characters (a surrogate written as three bytes among them)
// with lowercase digits: "a\nb" gives "a\\nb", "\x1b[2J" gives "\\x1b[2J", U+202E gives "\\u202e",
// the byte 0xFF gives "\\xff". Every name, value and list line goes into a message through it.
std::string ShownName(std::string_view text);

// Appends c as ShownName shows it, for text that is not held as UTF-8.
void AppendShownChar(std::string& out, char32_t c);

// Appends "\xHH": a byte that stands for no character.
void AppendShownByte(std::string& out, unsigned char b);

}  // namespace tovalune
