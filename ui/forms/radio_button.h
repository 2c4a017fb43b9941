#pragma once
// A radio button; the radio buttons of one parent form one group, one of them checked.

#include <string_view>

#include "ui/forms/control.h"

namespace tovalune {

class TRadioButton : public TControl {
  public:
    TRadioButton(TControl* parent, const char* name);

    void SetCaption(std::string_view caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

}  // namespace tovalune
