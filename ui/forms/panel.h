#pragma once
// A container that groups controls, with or without a lowered one-pixel bevel.

#include "ui/forms/control.h"

namespace tovalune {

enum class TBevel { bvNone, bvLowered };

class TPanel : public TControl {
  public:
    TPanel(TControl* parent, const char* name);

    TBevel BevelOuter() const { return bevel_; }
    void SetBevelOuter(TBevel bevel);

    // Its TabOrder places its controls; the panel never takes the focus itself.
    bool IsTabStop() const override { return false; }

  private:
    TBevel bevel_ = TBevel::bvNone;
};

}  // namespace tovalune
