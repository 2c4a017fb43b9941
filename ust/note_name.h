#pragma once
// Note names (C4, A#3) to note numbers, in which C4 is 60, and the names a user may choose.

#include <string>
#include <string_view>
#include <vector>

namespace tovalune {

// The letter is the first byte and the octave the last (a digit, else -1); "#" between them adds
// a semitone; D, E, F, G, A and B add 2, 4, 5, 7, 9 and 11, any other letter nothing. A name
// shorter than 2 bytes gives 0. "C4" gives 60, "C#4" 61, "C1" 24.
int NoteNameToNum(std::string_view name);

// The 61 names offered for the notes' pitch, highest first: C6, B5, A#5, ... C#1, C1.
const std::vector<std::string>& NoteNames();

// Whether name is one of NoteNames(), exactly as written there.
bool IsNoteName(std::string_view name);

}  // namespace tovalune
