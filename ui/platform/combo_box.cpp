#include "ui/platform/combo_box.h"

#include "ui/platform/sjis_text.h"

namespace tovalune {

TComboBox::TComboBox(QWidget* parent, const char* name) : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
}

void TComboBox::AddItem(std::string_view item) { addItem(ToQString(item)); }

SjisString TComboBox::Text() const { return ToSjis(currentText(), objectName().toStdString()); }

}  // namespace tovalune
