#pragma once
// A caption on a form; never a tab stop.

#include <string_view>

#include "ui/forms/control.h"

namespace tovalune {

class TLabel : public TControl {
  public:
    TLabel(TControl* parent, const char* name);
    void SetCaption(std::string_view caption);
};

}  // namespace tovalune
