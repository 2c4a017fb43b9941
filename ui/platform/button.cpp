/*
 * A push button that passes Qt's clicked signal on to OnClick through CallHandler, so an exception
 * from the handler ends in the error box.
 */
#include "ui/platform/button.h"

#include "ui/platform/application.h"
#include "ui/platform/sjis_text.h"

namespace tovalune {

TButton::TButton(QWidget* parent, const char* name) : QPushButton(parent) {
    setObjectName(name);
    connect(this, &QPushButton::clicked, this, [this] {
        // OnClick is read at each click, so it may be set after construction; an empty one makes
        // the click do nothing.
        if (OnClick) CallHandler(OnClick);
    });
}

void TButton::SetCaption(std::string_view caption) { setText(FromUtf8(caption)); }

void TButton::SetHint(std::string_view hint) { setToolTip(FromUtf8(hint)); }

}  // namespace tovalune
