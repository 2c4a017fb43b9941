#include "ui/platform/radio_button.h"

#include "ui/platform/sjis_text.h"

namespace tovalune {

TRadioButton::TRadioButton(QWidget* parent, const char* name) : QRadioButton(parent) {
    setObjectName(name);
    setAutoExclusive(true);  // the group is the parent
}

void TRadioButton::SetCaption(std::string_view caption) { setText(FromUtf8(caption)); }

}  // namespace tovalune
