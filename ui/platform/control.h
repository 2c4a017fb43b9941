#pragma once
// What every control of a form shares: its place in the parent's alignment and tab order.

#include <QWidget>

namespace tovalune {

enum class TAlign {
    alNone,    // keeps its bounds
    alTop,     // full width at the top, own height; several stack in creation order
    alClient,  // the area the top-aligned controls leave
};

// Mixed into each control class beside its Qt widget base.
class TControl {
  public:
    virtual ~TControl() = default;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }

    // The place among the parent's tab stops, from 0; -1 for a control that is not a tab stop.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

  private:
    TAlign align_ = TAlign::alNone;
    int tabOrder_ = -1;
};

// Gives parent's aligned children their bounds for parent's current size.
void ArrangeAligned(QWidget* parent);

// Links the focus chain of root's controls: each parent's tab stops in TabOrder, a container's
// own tab stops taking its place. Controls without a TabOrder are left out.
void ApplyTabOrder(QWidget* root);

// Left, top, width, height relative to the parent.
inline void SetBounds(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}

}  // namespace tovalune
