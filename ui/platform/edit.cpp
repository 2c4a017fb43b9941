/*
 * A one-line field that decodes Shift-JIS bytes for display and encodes them when read, giving
 * ToSjis its control name as the place.
 */
#include "ui/platform/edit.h"

#include "ui/platform/sjis_text.h"

namespace tovalune {

TEdit::TEdit(QWidget* parent, const char* name) : QLineEdit(parent), place_(name) {
    setObjectName(name);
}

SjisString TEdit::Text() const { return ToSjis(text(), place_); }

void TEdit::SetText(std::string_view bytes) { setText(ToQString(bytes)); }

}  // namespace tovalune
