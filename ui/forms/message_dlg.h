#pragma once
// The confirmation and warning boxes.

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

// The caption of the warning box.
inline constexpr char kWarningCaption[] = "警告";

// Shows message in a box with the warning icon and an OK button, owned by the window that holds
// owner as the error box is (see TApplication::ShowException): until that window has first come
// up on the screen, the box waits for it and this returns at once.
void ShowWarning(const TControl& owner, std::string_view message);

}  // namespace tovalune
