/*
 * Keeps no state of its own: the caption and the checked state live in the Qt button.
 */
#include "ui/forms/radio_button.h"

#include <QRadioButton>

#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

TRadioButton::TRadioButton(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QRadioButton(ParentWidget(parent)))) {
    WidgetOf<QRadioButton>(*this)->setAutoExclusive(true);  // the group is the parent
}

void TRadioButton::SetCaption(std::string_view caption) {
    WidgetOf<QRadioButton>(*this)->setText(FromUtf8(caption));
}

bool TRadioButton::Checked() const { return WidgetOf<QRadioButton>(*this)->isChecked(); }

// Qt ignores false for the checked button of a group with several buttons; check another one to
// clear it.
void TRadioButton::SetChecked(bool checked) { WidgetOf<QRadioButton>(*this)->setChecked(checked); }

}  // namespace tovalune
