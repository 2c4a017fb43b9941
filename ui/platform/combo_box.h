#pragma once
// A drop-down list: the user picks one of its items and cannot type.

#include <QComboBox>
#include <string>
#include <string_view>

#include "core/sjis_string.h"
#include "ui/platform/control.h"

namespace tovalune {

class TComboBox : public QComboBox, public TControl {
  public:
    TComboBox(QWidget* parent, const char* name);

    void AddItem(std::string_view item);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    // The item shown. Throws UnencodableCharError for an item without a Shift-JIS form.
    SjisString Text() const;
};

}  // namespace tovalune
