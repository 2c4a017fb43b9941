/*
 * Computes a note number from the name's first and last bytes and what lies between, and
 * separately keeps a fixed list of names to offer. The arithmetic never consults that list;
 * IsNoteName does.
 */
#include "ust/note_name.h"

#include <algorithm>
#include <array>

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
    // With -1 the octave term cancels the + 12 below, so "Dx" gives 2.
    const int octave = (last >= '0' && last <= '9') ? last - '0' : -1;
    const std::string_view middle = name.substr(1, name.size() - 2);
    // "A#3" gives 3 * 12 + 12 + 1 + 9 = 58.
    return octave * 12 + 12 + (middle == "#" ? 1 : 0) + LetterOffset(letter);
}

const std::vector<std::string>& NoteNames() {
    static const std::vector<std::string> names = [] {
        static constexpr std::array<const char*, 12> kNamesDown = {
            "B", "A#", "A", "G#", "G", "F#", "F", "E", "D#", "D", "C#", "C"};
        // C6 is added alone because the loop starts at B5: 1 + 5 * 12 = 61 names.
        std::vector<std::string> all{"C6"};
        for (int octave = 5; octave >= 1; --octave) {
            for (const char* name : kNamesDown) all.push_back(name + std::to_string(octave));
        }
        return all;
    }();
    return names;
}

bool IsNoteName(std::string_view name) {
    const std::vector<std::string>& names = NoteNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace tovalune
