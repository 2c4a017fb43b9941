#pragma once
// A caption on a form; never a tab stop.

#include <QLabel>
#include <string_view>

#include "ui/platform/control.h"

namespace tovalune {

class TLabel : public QLabel, public TControl {
  public:
    TLabel(QWidget* parent, const char* name);
    void SetCaption(std::string_view caption);
};

}  // namespace tovalune
