#pragma once
// A drop-down list: the user picks one of its items and cannot type.

#include <string>
#include <string_view>

#include "core/text/sjis_string.h"
#include "ui/forms/control.h"

namespace tovalune {

class TComboBox : public TControl {
  public:
    TComboBox(TControl* parent, const char* name);

    // Appends an item given in Shift-JIS, as Text() gives it back (captions elsewhere are UTF-8).
    void AddSjisItem(std::string_view sjis);
    // The index of the first item whose text is sjis; -1 when there is none.
    int IndexOfSjisItem(std::string_view sjis) const;
    int ItemIndex() const;
    // Selects the item at index; -1 selects none.
    void SetItemIndex(int index);
    // The item shown. Throws UnencodableCharError for an item without a Shift-JIS form.
    SjisString Text() const;
};

}  // namespace tovalune
