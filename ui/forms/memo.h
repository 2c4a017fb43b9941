#pragma once
// A multi-line text editor holding Shift-JIS lines: no wrapping, both scroll bars.
//
// Its text is lines under the line-list rules: a line break after the last line adds no empty
// line, and an empty editor has no lines. Lines set and then read back are the same list, bytes
// that do not decode included.

#include <string>

#include "core/text/line_list.h"
#include "ui/forms/control.h"

namespace tovalune {

class TMemo : public TControl {
  public:
    TMemo(TControl* parent, const char* name);

    // The editor's lines. Throws UnencodableCharError naming the line ("3 行目") for a character
    // typed that has no Shift-JIS form.
    LineList Lines() const;
    // Replaces the whole text, as loading a file does: the undo history starts afresh.
    void SetLines(const LineList& lines);
    // Replaces the whole text as one step that undo takes back.
    void ReplaceLines(const LineList& lines);
    // Replaces the whole text as opening a file does, the caret at the start and the first line
    // in view, as one step that undo takes back.
    void LoadLines(const LineList& lines);

    // Takes back the last step of the undo history; does nothing when there is none.
    void Undo();
    // Does again the last step taken back; does nothing when there is none.
    void Redo();

    // The height that shows lines whole lines of text above the horizontal scroll bar.
    int HeightForLines(int lines) const;
};

}  // namespace tovalune
