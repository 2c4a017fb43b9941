/*
 * Lays out a parent's children by their alignment and links the keyboard focus chain. Both jobs go
 * through the direct children and pass over those that are not a TControl. Layout handles one
 * level per call, while the tab order descends into containers.
 */
#include "ui/platform/control.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tovalune {
namespace {

TControl* AsControl(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // TControl is no QObject, so the cast goes sideways from the widget to its other base.
    return widget != nullptr ? dynamic_cast<TControl*>(widget) : nullptr;
}

void CollectTabStops(QWidget* parent, std::vector<QWidget*>& chain) {
    std::vector<std::pair<int, QWidget*>> stops;
    for (QObject* child : parent->children()) {
        if (TControl* control = AsControl(child); control != nullptr && control->TabOrder() >= 0) {
            stops.emplace_back(control->TabOrder(), static_cast<QWidget*>(child));
        }
    }
    // Stable, so children with equal TabOrder stay in child order.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, widget] : stops) {
        // A container that takes no Tab focus is left out itself, but its children still enter the
        // chain at its place. A child with TabOrder -1 never gets here, and neither do the
        // controls inside it.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0) chain.push_back(widget);
        CollectTabStops(widget, chain);
    }
}

}  // namespace

void ArrangeAligned(QWidget* parent) {
    int top = 0;
    const int width = parent->width();
    std::vector<QWidget*> clients;
    for (QObject* child : parent->children()) {
        TControl* control = AsControl(child);
        if (control == nullptr) continue;
        auto* widget = static_cast<QWidget*>(child);
        if (control->Align() == TAlign::alTop) {
            widget->setGeometry(0, top, width, widget->height());
            top += widget->height();
        } else if (control->Align() == TAlign::alClient) {
            clients.push_back(widget);
        }
    }
    // Computed after the loop, so a client made before a top-aligned control still leaves room for
    // it: height 400 with tops of 60 and 20 leaves 320. Several clients get the same area and
    // overlap.
    const int rest = std::max(0, parent->height() - top);
    for (QWidget* widget : clients) widget->setGeometry(0, top, width, rest);
}

void ApplyTabOrder(QWidget* root) {
    std::vector<QWidget*> chain;
    CollectTabStops(root, chain);
    // Each call places the second widget after the first, so the pairs must be linked from front
    // to back.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace tovalune
