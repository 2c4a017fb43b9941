/*
 * A pick-only list whose items are held as Qt text: Shift-JIS bytes are decoded on the way in and
 * encoded again when the choice is read.
 */
#include "ui/platform/combo_box.h"

#include "ui/platform/sjis_text.h"

namespace tovalune {

TComboBox::TComboBox(QWidget* parent, const char* name) : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
}

void TComboBox::AddSjisItem(std::string_view sjis) { addItem(ToQString(sjis)); }

int TComboBox::IndexOfSjisItem(std::string_view sjis) const {
    // Compares decoded text, whole and case-sensitive; -1 when no item matches.
    return findText(ToQString(sjis), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

SjisString TComboBox::Text() const { return ToSjis(currentText(), objectName().toStdString()); }

}  // namespace tovalune
