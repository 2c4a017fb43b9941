#pragma once
// Two recording lists side by side: what each records that the other does not.

#include <vector>

#include "core/text/sjis_string.h"
#include "ust/list_check.h"

namespace tovalune {

// Texts in three parts, each in the order of the list it comes from.
struct Difference {
    std::vector<SjisString> onlyHere;   // in the first list only
    std::vector<SjisString> onlyThere;  // in the second only
    std::vector<SjisString> both;       // in both, in the first list's order
};

struct ListComparison {
    Difference sounds;
    Difference aliases;
};

// Compares the sounds and aliases of here and there (see Recorded): what each list records as
// clean leaves it, the way it will be recorded.
ListComparison CompareRecorded(const Recorded& here, const Recorded& there);

}  // namespace tovalune
