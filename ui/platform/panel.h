#pragma once
// A container that groups controls, with or without a lowered one-pixel bevel.

#include <QFrame>

#include "ui/platform/control.h"

namespace tovalune {

enum class TBevel { bvNone, bvLowered };

class TPanel : public QFrame, public TControl {
  public:
    TPanel(QWidget* parent, const char* name);

    TBevel BevelOuter() const { return bevel_; }
    void SetBevelOuter(TBevel bevel);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    TBevel bevel_ = TBevel::bvNone;
};

}  // namespace tovalune
