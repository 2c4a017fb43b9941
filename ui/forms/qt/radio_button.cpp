#include "ui/forms/radio_button.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"
#include "ui/forms/radio_group.h"

namespace tovalune {
namespace {

constexpr const char* kGroupName = "radioGroup";

// Tab reaches the group at its one tab stop; a click still focuses any of its buttons, and Qt's
// own arrow keys move among them all and check the one they reach.
void UpdateGroupTabStops(const TRadioButton& radio) {
    for (TRadioButton* button : RadioGroupOf(radio)) {
        WidgetOf(*button)->setFocusPolicy(IsGroupTabStop(*button) ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
    }
}

}  // namespace

// The group is the parent's, kept in a QButtonGroup of its own: Qt's automatic groups take in the
// radio buttons of a parent's own containers too, for the focus and the arrow keys.
TRadioButton::TRadioButton(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QRadioButton(ParentWidget(parent)))) {
    auto* widget = WidgetOf<QRadioButton>(*this);
    QWidget* owner = widget->parentWidget();
    if (owner != nullptr) {
        auto* group = owner->findChild<QButtonGroup*>(kGroupName, Qt::FindDirectChildrenOnly);
        if (group == nullptr) {
            group = new QButtonGroup(owner);
            group->setObjectName(kGroupName);
        }
        group->addButton(widget);
    }
    QObject::connect(widget, &QAbstractButton::toggled, widget,
                     [this] { UpdateGroupTabStops(*this); });
    UpdateGroupTabStops(*this);
}

void TRadioButton::SetCaption(std::string_view caption) {
    WidgetOf<QRadioButton>(*this)->setText(FromUtf8(caption));
}

bool TRadioButton::Checked() const { return WidgetOf<QRadioButton>(*this)->isChecked(); }

// Qt ignores false for the checked button of a group with several buttons; check another one to
// clear it.
void TRadioButton::SetChecked(bool checked) { WidgetOf<QRadioButton>(*this)->setChecked(checked); }

}  // namespace tovalune
