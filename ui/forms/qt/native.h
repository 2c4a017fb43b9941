#pragma once
// The Qt widget behind each control of the form layer.

#include <QPointer>
#include <QWidget>

#include "ui/forms/control.h"

namespace tovalune {

struct TNative {
    explicit TNative(QWidget* w) : widget(w) {}
    // A child's widget is already gone when Qt deleted it with its parent's.
    ~TNative() { delete widget.data(); }
    TNative(const TNative&) = delete;
    TNative& operator=(const TNative&) = delete;

    QPointer<QWidget> widget;
};

// The widget behind control, as the class the control made it.
template <class Widget = QWidget>
Widget* WidgetOf(const TControl& control) {
    return static_cast<Widget*>(control.Native().widget.data());
}

// Where a control's widget goes: into its parent's widget, or a window of its own.
inline QWidget* ParentWidget(const TControl* parent) {
    return parent != nullptr ? WidgetOf(*parent) : nullptr;
}

}  // namespace tovalune
