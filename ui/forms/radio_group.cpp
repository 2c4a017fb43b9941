/*
 * Works out a radio group afresh from the parent's controls at every call, so changes to tab order
 * or checked state need no bookkeeping. The tab stop and the arrow-key neighbour both rest on that
 * one sorted list.
 */
#include "ui/forms/radio_group.h"

#include <algorithm>

namespace tovalune {

std::vector<TRadioButton*> RadioGroupOf(const TRadioButton& radio) {
    std::vector<TRadioButton*> group;
    if (radio.Parent() == nullptr) return {const_cast<TRadioButton*>(&radio)};
    for (TControl* sibling : radio.Parent()->Controls()) {
        if (auto* button = dynamic_cast<TRadioButton*>(sibling)) group.push_back(button);
    }
    // A negative TabOrder means none and sorts last: 2, -1, 0 become 0, 2, -1. The stable sort
    // keeps ties in the order of Controls().
    std::stable_sort(group.begin(), group.end(), [](const TRadioButton* a, const TRadioButton* b) {
        const bool aOrdered = a->TabOrder() >= 0;
        const bool bOrdered = b->TabOrder() >= 0;
        if (aOrdered != bOrdered) return aOrdered;
        return aOrdered && a->TabOrder() < b->TabOrder();
    });
    return group;
}

bool IsGroupTabStop(const TRadioButton& radio) {
    const std::vector<TRadioButton*> group = RadioGroupOf(radio);
    const auto checked = std::find_if(group.begin(), group.end(),
                                      [](const TRadioButton* b) { return b->Checked(); });
    return (checked != group.end() ? *checked : group.front()) == &radio;
}

TRadioButton& NeighbourInGroup(const TRadioButton& radio, bool forward) {
    const std::vector<TRadioButton*> group = RadioGroupOf(radio);
    const auto at = std::find(group.begin(), group.end(), &radio);
    const auto index = static_cast<std::size_t>(at - group.begin());
    const std::size_t count = group.size();
    // Adding count first keeps the unsigned index from wrapping below zero: back from 0 of 3 gives
    // (0 + 3 - 1) % 3 = 2.
    return *group[forward ? (index + 1) % count : (index + count - 1) % count];
}

}  // namespace tovalune
