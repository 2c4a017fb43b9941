/*
 * Puts a Qt push button behind the control, hands it the UTF-8 caption and hint, and routes its
 * clicks to OnClick.
 */
#include "ui/forms/button.h"

#include <QPushButton>

#include "ui/forms/application.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

TButton::TButton(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QPushButton(ParentWidget(parent)))) {
    auto* button = WidgetOf<QPushButton>(*this);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        // OnClick is looked up at each click, so it can be set or replaced after construction;
        // while empty, clicks do nothing.
        if (OnClick) CallHandler(*this, OnClick);
    });
}

void TButton::SetCaption(std::string_view caption) {
    WidgetOf<QPushButton>(*this)->setText(FromUtf8(caption));
}

void TButton::SetHint(std::string_view hint) { WidgetOf(*this)->setToolTip(FromUtf8(hint)); }

}  // namespace tovalune
