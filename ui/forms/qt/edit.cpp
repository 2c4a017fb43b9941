/*
 * The text is kept as Unicode in a Qt line edit, decoded from Shift-JIS when set and encoded when
 * read.
 */
#include "ui/forms/edit.h"

#include <QLineEdit>

#include "core/text/core_messages.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

// Until SetPlaceName is called, the control's name serves as the place.
TEdit::TEdit(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QLineEdit(ParentWidget(parent)))),
      place_(name) {}

SjisString TEdit::Text() const {
    return ToSjis(WidgetOf<QLineEdit>(*this)->text(), FieldPlace(place_));
}

void TEdit::SetText(std::string_view bytes) {
    WidgetOf<QLineEdit>(*this)->setText(ToQString(bytes));
}

}  // namespace tovalune
