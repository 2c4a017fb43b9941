#pragma once
// A radio button; the radio buttons of one parent form one group, one of them checked.

#include <QRadioButton>
#include <string_view>

#include "ui/platform/control.h"

namespace tovalune {

class TRadioButton : public QRadioButton, public TControl {
  public:
    TRadioButton(QWidget* parent, const char* name);

    void SetCaption(std::string_view caption);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};

}  // namespace tovalune
