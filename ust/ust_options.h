#pragma once
// The options of one make command.

#include "core/text/sjis_string.h"

namespace tovalune {

enum class UstMode {
    single,      // every lyric stands alone: "- か"
    continuous,  // every lyric but a line's first joins the vowel before it: "a か"
};

// The options as the user chooses them; the defaults here are the only ones, which the window
// and the command line start from.
struct UstOptions {
    UstMode mode = UstMode::continuous;
    // Whether "- " goes before the lyric of a note not joined to a previous unit.
    bool withDash = true;
    SjisString prefix;
    SjisString suffix;
    SjisString noteName = "C4";
};

}  // namespace tovalune
