/*
 * The items live only in Qt's combo box, as Unicode: Shift-JIS is decoded on the way in and
 * encoded again when the shown text is read.
 */
#include "ui/forms/combo_box.h"

#include <QComboBox>

#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

TComboBox::TComboBox(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QComboBox(ParentWidget(parent)))) {
    WidgetOf<QComboBox>(*this)->setEditable(false);
}

void TComboBox::AddSjisItem(std::string_view sjis) {
    WidgetOf<QComboBox>(*this)->addItem(ToQString(sjis));
}

int TComboBox::IndexOfSjisItem(std::string_view sjis) const {
    // The sought text is decoded just as the items were, so Unicode is compared with Unicode; the
    // whole text must match, case included.
    return WidgetOf<QComboBox>(*this)->findText(ToQString(sjis),
                                                Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int TComboBox::ItemIndex() const { return WidgetOf<QComboBox>(*this)->currentIndex(); }

void TComboBox::SetItemIndex(int index) { WidgetOf<QComboBox>(*this)->setCurrentIndex(index); }

SjisString TComboBox::Text() const {
    return ToSjis(WidgetOf<QComboBox>(*this)->currentText(), Name());
}

}  // namespace tovalune
