#pragma once
// A top-level window whose whole area is client area for its controls.

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string_view>

namespace tovalune {

class TForm : public QWidget {
  public:
    explicit TForm(const char* name);

    void SetCaption(std::string_view caption);
    void SetClientSize(int width, int height);
    // The smallest size the user can give the window.
    void SetMinimumClientSize(int width, int height);
    // The first family in the list that the system has, height in pixels, for the window and
    // every control on it.
    void SetFont(const QStringList& families, int pixelHeight);
    // The background in the colour of button faces, as dialogs have.
    void UseButtonFaceColor();
    // Runs command (through CallHandler) when any of keys is pressed while the focus is anywhere
    // in the window, unless the control with the focus takes the key itself (a text field's own
    // undo, for example).
    void AddWindowShortcut(const QList<QKeySequence>& keys, std::function<void()> command);

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tovalune
