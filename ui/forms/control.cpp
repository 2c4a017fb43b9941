/*
 * Ownership, alignment and tab order, worked out on the component tree without any toolkit call
 * here. Construction adds a component to its owner's list, and that one list drives deletion,
 * stacking and the tab chain, so the order of creation matters to all three.
 */
#include "ui/forms/control.h"

#include <algorithm>
#include <utility>

namespace tovalune {

TComponent::TComponent(TComponent* owner, std::string name)
    : owner_(owner), name_(std::move(name)) {
    if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DeleteComponents();
    if (owner_ != nullptr) std::erase(owner_->components_, this);
}

void TComponent::DeleteComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Cleared before the delete, so the destructor does not search this list for an entry
        // already popped.
        last->owner_ = nullptr;
        delete last;
    }
}

std::vector<TControl*> TControl::Controls() const {
    std::vector<TControl*> controls;
    for (TComponent* component : Components()) {
        if (auto* control = dynamic_cast<TControl*>(component)) controls.push_back(control);
    }
    return controls;
}

void ArrangeAligned(TControl& parent) {
    int top = 0;
    const int width = parent.Width();
    std::vector<TControl*> clients;
    for (TControl* control : parent.Controls()) {
        if (control->Align() == TAlign::alTop) {
            control->SetBounds(0, top, width, control->Height());
            top += control->Height();
        } else if (control->Align() == TAlign::alClient) {
            clients.push_back(control);
        }
    }
    // Top controls 30 and 20 high in a parent 300 high leave 250 from top 50. When they are taller
    // than the parent, the height is 0, not negative. Several clients all get this same area.
    const int rest = std::max(0, parent.Height() - top);
    for (TControl* control : clients) control->SetBounds(0, top, width, rest);
}

namespace {

void CollectTabStops(const TControl& parent, std::vector<TControl*>& chain) {
    std::vector<TControl*> stops;
    for (TControl* control : parent.Controls()) {
        // A container left at -1 drops out together with everything inside it, since only stops
        // are descended into.
        if (control->TabOrder() >= 0) stops.push_back(control);
    }
    // Stable, so controls with equal TabOrder keep their order of creation.
    std::stable_sort(stops.begin(), stops.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    for (TControl* control : stops) {
        if (control->IsTabStop()) chain.push_back(control);
        CollectTabStops(*control, chain);
    }
}

}  // namespace

std::vector<TControl*> TabChain(const TControl& root) {
    std::vector<TControl*> chain;
    CollectTabStops(root, chain);
    return chain;
}

}  // namespace tovalune
