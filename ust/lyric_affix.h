#pragma once
// The prefix and the suffix that go around every lyric: what they may not hold.

#include <string>
#include <string_view>

namespace tovalune {

// Whether text holds a CR, an LF or a NUL: put into a "Lyric=" line, it would end the line there
// and start lines of its own making (a forged section head, say). Blanks and tabs are fine.
bool BreaksLyricLine(std::string_view text);

// The message that refuses such a text; place is where it was given, as OptionPlace or FieldPlace
// gives it (see core/text/core_messages.h): 改行（CR、LF）と NUL は使えません（--prefix の値）.
std::string LyricLineBreakMessage(std::string_view place);

}  // namespace tovalune
