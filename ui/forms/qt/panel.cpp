/*
 * A container widget whose look is just a Qt frame style, chosen by its bevel and flat from
 * construction on.
 */
#include "ui/forms/panel.h"

#include <QFrame>

#include "ui/forms/qt/aligning_widget.h"
#include "ui/forms/qt/native.h"

namespace tovalune {

TPanel::TPanel(TControl* parent, const char* name)
    : TControl(parent, name,
               std::make_unique<TNative>(new AligningWidget<QFrame>(ParentWidget(parent), this))) {
    SetBevelOuter(TBevel::bvNone);
}

void TPanel::SetBevelOuter(TBevel bevel) {
    bevel_ = bevel;
    auto* frame = WidgetOf<QFrame>(*this);
    // Any bevel but bvLowered draws no frame, though bevel_ still records the one asked for.
    if (bevel == TBevel::bvLowered) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
}

}  // namespace tovalune
