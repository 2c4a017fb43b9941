/*
 * Backs a form with a top-level Qt widget and passes its settings on to that widget. The
 * constructor makes the widget and starts the screen watch, so message boxes asked for before Show
 * can wait until the window is exposed. Shortcuts become actions owned by the widget, which run
 * their command through CallHandler with the form as owner.
 */
#include "ui/forms/form.h"

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <utility>

#include "ui/forms/application.h"
#include "ui/forms/qt/aligning_widget.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/program_icon.h"
#include "ui/forms/qt/screen_watch.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {
namespace {

// Counts the letter from 'A', as Qt's letter keys are consecutive: 'C' gives Key_A + 2, Key_C.
// key.key must be an upper-case letter; 'a' would land 32 past Key_A.
QKeySequence ToKeySequence(TShortCut key) {
    const auto letter = static_cast<Qt::Key>(Qt::Key_A + (key.key - 'A'));
    Qt::KeyboardModifiers modifiers;
    if (key.ctrl) modifiers |= Qt::ControlModifier;
    if (key.shift) modifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(modifiers, letter));
}

}  // namespace

TForm::TForm(const char* name)
    : TControl(nullptr, name,
               std::make_unique<TNative>(new AligningWidget<QWidget>(nullptr, this))) {
    // Must come before the first Show, so that the watch sees the expose event.
    WatchFirstShow(WidgetOf(*this));
}

void TForm::SetCaption(std::string_view caption) {
    WidgetOf(*this)->setWindowTitle(FromUtf8(caption));
}

void TForm::SetIcon(std::string_view themeName) {
    WidgetOf(*this)->setWindowIcon(QIcon::fromTheme(FromUtf8(themeName), ProgramIcon()));
}

void TForm::SetClientSize(int width, int height) { WidgetOf(*this)->resize(width, height); }

void TForm::SetMinimumClientSize(int width, int height) {
    WidgetOf(*this)->setMinimumSize(width, height);
}

void TForm::SetFont(const std::vector<std::string>& families, int pixelHeight) {
    QWidget* widget = WidgetOf(*this);
    QStringList names;
    for (const std::string& family : families) names << FromUtf8(family);
    // Starting from the widget's current font keeps its weight and style.
    QFont f = widget->font();
    f.setFamilies(names);
    f.setPixelSize(pixelHeight);
    widget->setFont(f);
}

void TForm::UseButtonFaceColor() {
    QWidget* widget = WidgetOf(*this);
    QPalette p = widget->palette();
    // Read from the current colour group, but set for active, inactive and disabled alike.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void TForm::AddWindowShortcut(const std::vector<TShortCut>& keys, std::function<void()> command) {
    QWidget* widget = WidgetOf(*this);
    auto* action = new QAction(widget);
    QList<QKeySequence> sequences;
    for (const TShortCut key : keys) sequences << ToKeySequence(key);
    action->setShortcuts(sequences);
    action->setShortcutContext(Qt::WindowShortcut);
    // With widget as context, the connection ends when the widget goes, and the captured form is
    // not called after that.
    QObject::connect(action, &QAction::triggered, widget,
                     [this, command = std::move(command)] { CallHandler(*this, command); });
    // Without this the action belongs to no window and its keys would not fire.
    widget->addAction(action);
}

void TForm::Show() { WidgetOf(*this)->show(); }

void TForm::Close() { WidgetOf(*this)->close(); }

}  // namespace tovalune
