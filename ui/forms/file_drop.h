#pragma once
// Files dropped on a window from a file manager.

#include <functional>
#include <string>

#include "ui/forms/control.h"

namespace tovalune {

// Lets a file be dropped anywhere on root, its controls included: a drag that carries at least
// one local file is taken as a copy (the source never deletes the file) by whichever of root's
// controls it is over, and its drop hands the first local file's path, for the file system, to
// onDrop through CallHandler. A drag that carries no local file (text, a web address) is left to
// the control under it, so a text field or editor takes dropped text as it always does. Applies
// to the controls root has when this is called.
void AcceptFileDrops(TControl* root, std::function<void(const std::string& path)> onDrop);

}  // namespace tovalune
