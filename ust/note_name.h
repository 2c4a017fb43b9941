#pragma once
// Note names (C4, A#3) to note numbers, in which C4 is 60.

#include <string_view>

namespace tovalune {

// The letter is the first byte and the octave the last (a digit, else -1); "#" between them adds
// a semitone; D, E, F, G, A and B add 2, 4, 5, 7, 9 and 11, any other letter nothing. A name
// shorter than 2 bytes gives 0. "C4" gives 60, "C#4" 61, "C1" 24.
int NoteNameToNum(std::string_view name);

}  // namespace tovalune
