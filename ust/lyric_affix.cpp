/*
 * Screens text for bytes that would break a lyric line, and words the refusal.
 */
#include "ust/lyric_affix.h"

namespace tovalune {

bool BreaksLyricLine(std::string_view text) {
    // The explicit length 3 keeps the NUL in the searched set.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string LyricLineBreakMessage(std::string_view place) {
    return "改行（CR、LF）と NUL は使えません" + std::string(place);
}

}  // namespace tovalune
