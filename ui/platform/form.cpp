/*
 * A top-level window that sets its own look, runs commands from shortcuts and lays out its aligned
 * children at each resize. Panels inside it do the same for their own children when their size
 * changes.
 */
#include "ui/platform/form.h"

#include <QAction>
#include <QFont>
#include <QPalette>
#include <utility>

#include "ui/platform/application.h"
#include "ui/platform/control.h"
#include "ui/platform/sjis_text.h"

namespace tovalune {

TForm::TForm(const char* name) { setObjectName(name); }

void TForm::SetCaption(std::string_view caption) { setWindowTitle(FromUtf8(caption)); }

void TForm::SetClientSize(int width, int height) { resize(width, height); }

void TForm::SetMinimumClientSize(int width, int height) { setMinimumSize(width, height); }

void TForm::SetFont(const QStringList& families, int pixelHeight) {
    // Starts from the current font, so weight, style and the rest are kept.
    QFont f = font();
    f.setFamilies(families);
    f.setPixelSize(pixelHeight);
    setFont(f);
}

void TForm::UseButtonFaceColor() {
    QPalette p = palette();
    // Only the Window role changes; the other colours of the palette stay.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::AddWindowShortcut(const QList<QKeySequence>& keys, std::function<void()> command) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The command is moved into the connection, which lives as long as the action, a child of this
    // window.
    connect(action, &QAction::triggered, this,
            [command = std::move(command)] { CallHandler(command); });
    // A shortcut takes effect only once its action is added to a widget.
    addAction(action);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeAligned(this);
}

}  // namespace tovalune
