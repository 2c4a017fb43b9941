#include "ui/forms/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "core/text/core_messages.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {
namespace {

// Every line followed by a line break, as a file is written: then a last line that is empty
// survives the drop of the empty line after a final break.
QString EditorText(const LineList& lines) {
    QString text;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        text += ToQString(lines[i]);
        text += QChar(u'\n');
    }
    return text;
}

}  // namespace

TMemo::TMemo(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>(new QPlainTextEdit(ParentWidget(parent)))) {
    auto* editor = WidgetOf<QPlainTextEdit>(*this);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control, as in a dialog; a recording list has no use for tabs.
    editor->setTabChangesFocus(true);
}

LineList TMemo::Lines() const {
    // toPlainText gives the user's line breaks, whatever their form, as LF.
    const QString text = WidgetOf<QPlainTextEdit>(*this)->toPlainText();
    const QStringView view(text);
    LineList lines;
    qsizetype start = 0;
    std::size_t number = 1;
    while (start < view.size()) {
        qsizetype end = view.indexOf(u'\n', start);
        if (end < 0) end = view.size();
        lines.Add(ToSjis(view.sliced(start, end - start), ListLinePlace(number)));
        start = end + 1;
        ++number;
    }
    return lines;
}

void TMemo::SetLines(const LineList& lines) {
    WidgetOf<QPlainTextEdit>(*this)->setPlainText(EditorText(lines));
}

void TMemo::ReplaceLines(const LineList& lines) {
    QTextCursor cursor(WidgetOf<QPlainTextEdit>(*this)->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(EditorText(lines));
    cursor.endEditBlock();
}

void TMemo::LoadLines(const LineList& lines) {
    ReplaceLines(lines);
    auto* editor = WidgetOf<QPlainTextEdit>(*this);
    editor->moveCursor(QTextCursor::Start);
    editor->ensureCursorVisible();
}

void TMemo::Undo() { WidgetOf<QPlainTextEdit>(*this)->undo(); }

void TMemo::Redo() { WidgetOf<QPlainTextEdit>(*this)->redo(); }

int TMemo::HeightForLines(int lines) const {
    const auto* editor = WidgetOf<QPlainTextEdit>(*this);
    const QMargins margins = editor->contentsMargins();
    return lines * editor->fontMetrics().lineSpacing() +
           2 * static_cast<int>(editor->document()->documentMargin()) + margins.top() +
           margins.bottom() + editor->horizontalScrollBar()->sizeHint().height();
}

}  // namespace tovalune
