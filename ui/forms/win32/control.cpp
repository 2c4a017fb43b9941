#include "ui/forms/control.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/forms/win32/form_native.h"
#include "ui/forms/win32/native.h"

namespace tovalune {

TControl::TControl(TControl* parent, std::string name, std::unique_ptr<TNative> native)
    : TComponent(parent, std::move(name)), parent_(parent), native_(std::move(native)) {}

// The controls go first, while their parent's window still holds theirs.
TControl::~TControl() { DeleteComponents(); }

int TControl::Left() const { return native_->left; }
int TControl::Top() const { return native_->top; }
int TControl::Width() const { return native_->width; }
int TControl::Height() const { return native_->height; }

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->left = left;
    native_->top = top;
    native_->width = width;
    native_->height = height;
    PlaceWindow(*this);
}

int Scale(const TControl& control, int n) {
    // MulDiv rounds to the nearest pixel: 15 units at 120 DPI are 18.75, so 19.
    return ::MulDiv(n, static_cast<int>(FormNativeOf(control).dpi), USER_DEFAULT_SCREEN_DPI);
}

int Unscale(const TControl& control, int pixels) {
    const int dpi = static_cast<int>(FormNativeOf(control).dpi);
    // Rounds up for positive sizes, so a part of a unit counts as a whole one: 31 pixels at 144
    // DPI are 20.67 units, so 21.
    return (pixels * USER_DEFAULT_SCREEN_DPI + dpi - 1) / dpi;
}

void PlaceWindow(TControl& control) {
    TNative& native = control.Native();
    // Before the window exists the bounds are only stored.
    if (native.hwnd == nullptr) return;
    // A control without a parent is not moved here, but its Placed hook still runs.
    if (control.Parent() != nullptr) {
        ::SetWindowPos(native.hwnd, nullptr, Scale(control, native.left),
                       Scale(control, native.top), Scale(control, native.width),
                       Scale(control, native.height + native.extraHeight),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    native.Placed();
}

namespace {

bool Overlap(const TControl& a, const TControl& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() &&
           a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

// Whether the window of above lies higher among its siblings than the window of below.
bool Above(const TControl& above, const TControl& below) {
    for (HWND w = ::GetWindow(WindowOf(below), GW_HWNDPREV); w != nullptr;
         w = ::GetWindow(w, GW_HWNDPREV)) {
        if (w == WindowOf(above)) return true;
    }
    return false;
}

// Where two controls of parent overlap, the one made later is raised just above the other, as Qt
// stacks siblings: a radio button's circle then lies over the empty end of the button before it,
// which would otherwise take its clicks and paint over it.
void RaiseLaterOverOverlapped(const TControl& parent) {
    const std::vector<TControl*> made = parent.Controls();
    for (std::size_t later = 0; later < made.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            TControl& top = *made[later];
            TControl& under = *made[earlier];
            if (top.TabOrder() < 0 || under.TabOrder() < 0 || !Overlap(top, under) ||
                Above(top, under)) {
                continue;
            }
            HWND over = ::GetWindow(WindowOf(under), GW_HWNDPREV);
            ::SetWindowPos(WindowOf(top), over != nullptr ? over : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

}  // namespace

// Windows' own dialog keys (the arrows among push buttons) follow the order of a parent's child
// windows: each parent's controls with a TabOrder come first, in that order, captions below them;
// then the later of two that overlap is raised above the other.
void ApplyTabOrder(TControl* root) {
    std::vector<TControl*> ordered;
    for (TControl* control : root->Controls()) {
        if (control->TabOrder() >= 0) ordered.push_back(control);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    HWND previous = HWND_TOP;
    for (TControl* control : ordered) {
        ::SetWindowPos(WindowOf(*control), previous, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = WindowOf(*control);
        ApplyTabOrder(control);
    }
    RaiseLaterOverOverlapped(*root);
}

}  // namespace tovalune
