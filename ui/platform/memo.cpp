#include "ui/platform/memo.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/platform/sjis_text.h"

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

TMemo::TMemo(QWidget* parent, const char* name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control, as in a dialog; a recording list has no use for tabs.
    setTabChangesFocus(true);
}

LineList TMemo::Lines() const {
    // toPlainText gives the user's line breaks, whatever their form, as LF.
    const QString text = toPlainText();
    const QStringView view(text);
    LineList lines;
    qsizetype start = 0;
    std::size_t number = 1;
    while (start < view.size()) {
        qsizetype end = view.indexOf(u'\n', start);
        if (end < 0) end = view.size();
        lines.Add(ToSjis(view.sliced(start, end - start), std::to_string(number) + " 行目"));
        start = end + 1;
        ++number;
    }
    return lines;
}

void TMemo::SetLines(const LineList& lines) { setPlainText(EditorText(lines)); }

void TMemo::ReplaceLines(const LineList& lines) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(EditorText(lines));
    cursor.endEditBlock();
}

int TMemo::HeightForLines(int lines) const {
    const QMargins margins = contentsMargins();
    return lines * fontMetrics().lineSpacing() +
           2 * static_cast<int>(document()->documentMargin()) + margins.top() + margins.bottom() +
           horizontalScrollBar()->sizeHint().height();
}

}  // namespace tovalune
