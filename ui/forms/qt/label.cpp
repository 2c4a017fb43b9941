#include "ui/forms/label.h"

#include <QLabel>

#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

TLabel::TLabel(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QLabel(ParentWidget(parent)))) {
    auto* label = WidgetOf<QLabel>(*this);
    // The caption sits at the top of its bounds; a label exactly one line high is not clipped.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    // Captions are painted beneath the other controls of the parent, whatever the order made.
    label->lower();
}

void TLabel::SetCaption(std::string_view caption) {
    WidgetOf<QLabel>(*this)->setText(FromUtf8(caption));
}

}  // namespace tovalune
