#pragma once
// The radio buttons of one parent as one group, for the keyboard: the group is one tab stop, at
// its checked button, and the arrow keys move within it (each toolkit wires the keys).

#include <vector>

#include "ui/forms/radio_button.h"

namespace tovalune {

// The radio buttons that share radio's parent, radio among them, by TabOrder (those without one
// last, in the order they were made).
std::vector<TRadioButton*> RadioGroupOf(const TRadioButton& radio);

// Whether Tab stops at radio: it is its group's checked button, or the group's first when none is
// checked. Tab passes over the group's other buttons.
bool IsGroupTabStop(const TRadioButton& radio);

// The button after radio in its group (forward) or before it, round from the last to the first:
// where the arrow keys go. radio itself when it is alone.
TRadioButton& NeighbourInGroup(const TRadioButton& radio, bool forward);

}  // namespace tovalune
