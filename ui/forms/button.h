#pragma once
// A push button with a caption, a hint shown when the mouse rests on it, and a click handler.

#include <functional>
#include <string_view>

#include "ui/forms/control.h"

namespace tovalune {

class TButton : public TControl {
  public:
    TButton(TControl* parent, const char* name);

    void SetCaption(std::string_view caption);
    void SetHint(std::string_view hint);

    // Runs through CallHandler on every click.
    std::function<void()> OnClick;
};

}  // namespace tovalune
