#include "ui/platform/label.h"

#include "ui/platform/sjis_text.h"

namespace tovalune {

TLabel::TLabel(QWidget* parent, const char* name) : QLabel(parent) {
    setObjectName(name);
    // The caption sits at the top of its bounds; a label exactly one line high is not clipped.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // Captions are painted beneath the other controls of the parent, whatever the order made.
    lower();
}

void TLabel::SetCaption(std::string_view caption) { setText(FromUtf8(caption)); }

}  // namespace tovalune
