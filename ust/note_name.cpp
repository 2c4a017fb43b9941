#include "ust/note_name.h"

#include "core/text/stringtools.h"

namespace tovalune {
namespace {

int LetterOffset(char letter) {
    switch (letter) {
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return 0;
    }
}

}  // namespace

int NoteNameToNum(std::string_view name) {
    if (name.size() < 2) return 0;
    const char letter = TakeLeft(name, 1)[0];
    const char last = TakeRight(name, 1)[0];
    const int octave = (last >= '0' && last <= '9') ? last - '0' : -1;
    const std::string_view middle = name.substr(1, name.size() - 2);
    return octave * 12 + 12 + (middle == "#" ? 1 : 0) + LetterOffset(letter);
}

}  // namespace tovalune
