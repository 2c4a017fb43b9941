/*
 * A frame that starts without a bevel and aligns its own children at each resize, including one
 * caused by its parent's layout.
 */
#include "ui/platform/panel.h"

namespace tovalune {

TPanel::TPanel(QWidget* parent, const char* name) : QFrame(parent) {
    setObjectName(name);
    SetBevelOuter(TBevel::bvNone);
}

void TPanel::SetBevelOuter(TBevel bevel) {
    bevel_ = bevel;
    if (bevel == TBevel::bvLowered) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Set along with the style, since the frame's thickness follows from both.
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void TPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    ArrangeAligned(this);
}

}  // namespace tovalune
