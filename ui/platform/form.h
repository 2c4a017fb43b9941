#pragma once
// A top-level window whose whole area is client area for its controls.

#include <QStringList>
#include <QWidget>
#include <string_view>

namespace tovalune {

class TForm : public QWidget {
  public:
    explicit TForm(const char* name);

    void SetCaption(std::string_view caption);
    void SetClientSize(int width, int height);
    // The first family in the list that the system has, height in pixels, for the window and
    // every control on it.
    void SetFont(const QStringList& families, int pixelHeight);
    // The background in the colour of button faces, as dialogs have.
    void UseButtonFaceColor();

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tovalune
