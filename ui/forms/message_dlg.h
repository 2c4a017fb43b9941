#pragma once
// The confirmation box.

#include <string_view>

namespace tovalune {

enum class TModalResult { mrYes, mrNo };

// Asks message in a box with the question icon and the buttons Yes and No over the active
// window. Closing the box without choosing answers No.
TModalResult ConfirmYesNo(std::string_view message);

}  // namespace tovalune
