#pragma once
// What every part of a form shares: a name, an owner that deletes it, and for a control its
// bounds, its place in the parent's alignment and its tab order.
//
// The form layer's headers name no toolkit. Each toolkit's folder (qt/, win32/) defines the
// classes' members that touch the toolkit, and TNative, the toolkit's object behind a control.

#include <memory>
#include <string>
#include <vector>

namespace tovalune {

// The toolkit's object behind a control: defined by the toolkit's folder only, used there and by
// that toolkit's test support.
struct TNative;

// A named part of a form. It owns the components made with it as their owner and deletes them,
// the last made first, before it goes.
class TComponent {
  public:
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    TComponent* Owner() const { return owner_; }
    // The components this one owns, in the order they were made.
    const std::vector<TComponent*>& Components() const { return components_; }

  protected:
    // Registers with owner (none for a form), which deletes it from then on.
    TComponent(TComponent* owner, std::string name);
    // Deletes the owned components now; a control does so before its own toolkit object goes.
    void DeleteComponents();

  private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};

enum class TAlign {
    alNone,    // keeps its bounds
    alTop,     // full width at the top, own height; several stack in creation order
    alClient,  // the area the top-aligned controls leave
};

// A visible part of a form. Its parent is its owner; bounds are in pixels at 96 DPI relative to
// the parent (a toolkit that scales for the screen does so itself), a form's bounds being its
// client area.
class TControl : public TComponent {
  public:
    ~TControl() override;

    TControl* Parent() const { return parent_; }
    // The controls that have this one as their parent, in the order they were made.
    std::vector<TControl*> Controls() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }

    // The place among the parent's tab stops, from 0; -1 for a control that is not a tab stop.
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    // Whether the control itself takes the focus by Tab when it has a TabOrder; a container's
    // TabOrder only places its own controls.
    virtual bool IsTabStop() const { return tabOrder_ >= 0; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // Left, top, width, height relative to the parent.
    void SetBounds(int left, int top, int width, int height);

    TNative& Native() const { return *native_; }

  protected:
    // parent owns the control; native is the toolkit's object made for it.
    TControl(TControl* parent, std::string name, std::unique_ptr<TNative> native);

  private:
    TControl* parent_;
    std::unique_ptr<TNative> native_;
    TAlign align_ = TAlign::alNone;
    int tabOrder_ = -1;
};

// Gives parent's aligned controls their bounds for parent's current size.
void ArrangeAligned(TControl& parent);

// The tab stops under root in the order Tab visits them: each parent's controls by TabOrder, a
// container's own tab stops taking its place. Controls without a TabOrder are left out. Every
// radio button of a group is in its place; Tab stops at one of them (see IsGroupTabStop).
std::vector<TControl*> TabChain(const TControl& root);

// Makes Tab follow TabChain(root) in the toolkit, a radio group being one stop. Where the bounds
// of two controls with a TabOrder overlap, the one made later lies on top: it takes the clicks
// there and is drawn whole. Called once the bounds are set.
void ApplyTabOrder(TControl* root);

}  // namespace tovalune
