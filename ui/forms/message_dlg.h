#pragma once
// The confirmation box.

#include <string_view>

namespace tovalune {

class TControl;

enum class TModalResult { mrYes, mrNo };

// The caption of the confirmation box.
inline constexpr char kConfirmCaption[] = "確認";

// Asks message in a box with the question icon and the buttons Yes and No, owned by the window
// that holds owner (over it, no taskbar entry of its own). No is the default button, which Return
// presses, as in the systems' own questions before something is replaced; closing the box without
// choosing answers No too.
TModalResult ConfirmYesNo(const TControl& owner, std::string_view message);

}  // namespace tovalune
