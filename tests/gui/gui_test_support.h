#pragma once
// Driving the window's modal dialogs from a test, and a window made in a folder of its own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_bytes.h"
#include "tests/window/radio_clicks.h"
#include "ui/forms/qt/sjis_text.h"
#include "ui/forms/qt/widget_access.h"
#include "ui/main_form.h"
#include "ust/ust_builder.h"

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tovalune {

// Answers the modal dialogs a command shows. Each When... arms a handler for the next dialog of
// its kind; a dialog that nobody answers is closed after a while and fails the test, so a test
// never hangs. The destructor fails for every dialog that was expected and never came.
class ModalDriver {
  public:
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The next file dialog is handed to act, which must close it.
    void WhenFileDialog(std::function<void(QFileDialog*)> act);
    // The next file dialog gets path in its name field and is accepted.
    void WhenFileDialogChoose(const QString& path);
    void WhenFileDialogCancel();
    // The next message box is recorded and answered with button.
    struct Box {
        bool shown = false;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;  // Return presses it
        bool busyCursor = false;  // the wait cursor was still up over the box
        const QWidget* parent = nullptr;
        bool parentOnScreen = false;  // the parent was up on the screen while the box was
        const QWindow* transientParent = nullptr;  // what the window system is told owns it
    };
    void WhenMessageBox(Box& seen, QMessageBox::StandardButton button);

    // True when every armed handler has run.
    bool AllAnswered() const;
    // Lets the event loop run until every armed handler has run (a box over a window that is not
    // on the screen yet waits for it); false when some had not after a while.
    bool WaitUntilAllAnswered();

  private:
    struct Pending;
    void Arm(const char* what, std::function<bool(QWidget*)> tryAnswer);

    std::vector<std::shared_ptr<Pending>> pending_;
    std::unique_ptr<QObject> watchdog_;
};

// Sets an environment variable, or unsets it for a null value, until destroyed, then puts back
// what was there.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

// The templates of the test data copied into a fresh current directory.
class FolderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the folder.
    QString Path(const QString& name) const { return folder_.filePath(name); }
    std::string NativePath(const QString& name) const;

    std::unique_ptr<QTemporaryDir> folderOwner_;
    QDir folder_;

  private:
    QString oldCurrent_;
};

// The reason line of a template found nowhere when, as in the window's tests, the working
// folder is the only place looked in.
std::string NotInWorkingFolderReason();

// A window made in the fixture's folder, as the program makes it at start.
class FormFixture : public FolderFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TForm1> form_;
    ModalDriver* modals_ = nullptr;

  private:
    std::unique_ptr<ModalDriver> modalsOwner_;
};

// UTF-8 text (a caption, a file name) as Qt's.
inline QString U(std::string_view utf8) { return FromUtf8(utf8); }

using test::Sjis;

// Lines as text in failure messages, with bytes that do not decode shown as \x escapes.
void PrintTo(const LineList& lines, std::ostream* os);

// A file's whole content; "<missing>" when it does not exist.
std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, std::string_view bytes);
QString TestDataPath(std::string_view name);

// Shows form and returns once it is on the screen, as a user sees it before using it, with what
// waited for that (a box of the start-up) run.
void ShowOnScreen(TForm& form);

// Clicks the button as the user does; returns after every dialog it opened has closed.
void Click(QWidget* button);
inline void Click(TButton* button) { Click(Widget(button)); }

// Where a user aims on a radio button, in the button's own coordinates.
using test::Aim;
QPoint AimedAt(QRadioButton* radio, Aim aim);
// Clicks whatever widget lies on top at point of window, as the user's click lands there, and
// returns it (null: none).
QWidget* ClickAt(QWidget* window, QPoint point);

}  // namespace tovalune
