#pragma once
// Files and text dragged onto a control from another program, taken through OLE.

#include "ui/forms/control.h"

namespace tovalune {

// Makes control's window an OLE drop target in place of any the system control has of its own: a
// drag that carries files is taken as a copy when its form accepts file drops (see
// AcceptFileDrops), and its drop opens the first file; else a drag of text is taken where the
// control takes dropped text (see TNative::TakesDroppedText). Anything else is refused.
void RegisterDropTarget(TControl& control);

}  // namespace tovalune
