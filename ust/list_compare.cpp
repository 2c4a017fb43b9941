/*
 * Sorts the sounds and the aliases of two recorded lists into shared and one-sided texts, with
 * hash sets answering membership and the vectors giving the order.
 */
#include "ust/list_compare.h"

#include <string_view>
#include <unordered_set>

namespace tovalune {
namespace {

Difference Compare(const std::vector<SjisString>& here, const std::vector<SjisString>& there) {
    // The sets view the texts of here and there, which must therefore stay unchanged until both
    // loops end.
    const std::unordered_set<std::string_view> inHere(here.begin(), here.end());
    const std::unordered_set<std::string_view> inThere(there.begin(), there.end());
    Difference difference;
    for (const SjisString& text : here) {
        (inThere.contains(text) ? difference.both : difference.onlyHere).push_back(text);
    }
    for (const SjisString& text : there) {
        if (!inHere.contains(text)) difference.onlyThere.push_back(text);
    }
    return difference;
}

}  // namespace

ListComparison CompareRecorded(const Recorded& here, const Recorded& there) {
    return {Compare(here.sounds, there.sounds), Compare(here.aliases, there.aliases)};
}

}  // namespace tovalune
