#include "ui/forms/control.h"

#include <utility>

#include "ui/forms/qt/native.h"
#include "ui/forms/radio_group.h"

namespace tovalune {

TControl::TControl(TControl* parent, std::string name, std::unique_ptr<TNative> native)
    : TComponent(parent, std::move(name)), parent_(parent), native_(std::move(native)) {
    // The name is read back through Name() because the parameter has already been moved into the
    // base.
    native_->widget->setObjectName(QString::fromStdString(Name()));
}

// The controls go first, while their parent's widget still holds theirs.
TControl::~TControl() { DeleteComponents(); }

int TControl::Left() const { return native_->widget->x(); }
int TControl::Top() const { return native_->widget->y(); }
int TControl::Width() const { return native_->widget->width(); }
int TControl::Height() const { return native_->widget->height(); }

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->widget->setGeometry(left, top, width, height);
}

// Qt stacks siblings in the order they were made, the later on top, as the layer promises.
void ApplyTabOrder(TControl* root) {
    const std::vector<TControl*> chain = TabChain(*root);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(*chain[i - 1]), WidgetOf(*chain[i]));
    }
    // With the tab orders known, the group without a checked button has its first as its stop.
    for (TControl* control : chain) {
        if (const auto* radio = dynamic_cast<const TRadioButton*>(control)) {
            WidgetOf(*radio)->setFocusPolicy(IsGroupTabStop(*radio) ? Qt::StrongFocus
                                                                    : Qt::ClickFocus);
        }
    }
}

}  // namespace tovalune
