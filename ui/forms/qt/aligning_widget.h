#pragma once
// The widgets of the containers: each gives its aligned controls their bounds when it is resized.

#include <QFrame>
#include <QResizeEvent>

#include "ui/forms/control.h"

namespace tovalune {

template <class Base>
class AligningWidget : public Base {
  public:
    AligningWidget(QWidget* parent, TControl* control) : Base(parent), control_(control) {}

  protected:
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        ArrangeAligned(*control_);
    }

  private:
    TControl* control_;
};

}  // namespace tovalune
