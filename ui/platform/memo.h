#pragma once
// A multi-line text editor holding Shift-JIS lines: no wrapping, both scroll bars.
//
// Its text is lines under the line-list rules: a line break after the last line adds no empty
// line, and an empty editor has no lines. Lines set and then read back are the same list, bytes
// that do not decode included.

#include <QPlainTextEdit>
#include <string>

#include "core/text/line_list.h"
#include "ui/platform/control.h"

namespace tovalune {

class TMemo : public QPlainTextEdit, public TControl {
  public:
    TMemo(QWidget* parent, const char* name);

    // The editor's lines. Throws UnencodableCharError naming the line ("3 行目") for a character
    // typed that has no Shift-JIS form.
    LineList Lines() const;
    // Replaces the whole text, as loading a file does: the undo history starts afresh.
    void SetLines(const LineList& lines);
    // Replaces the whole text as one step that undo takes back.
    void ReplaceLines(const LineList& lines);

    // The height that shows lines whole lines of text above the horizontal scroll bar.
    int HeightForLines(int lines) const;
};

}  // namespace tovalune
