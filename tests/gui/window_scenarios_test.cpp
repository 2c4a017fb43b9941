// The scenarios both windows are held to, through the Qt window's real widgets and dialogs.

#include "tests/window/window_scenarios.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using test::DialogAnswers;
using test::DialogsSeen;
using test::WindowCommand;

// More dialogs than any command shows: a dialog that keeps coming back is given up on.
constexpr int kMostDialogs = 8;

// Plays the shared window scenarios on a real TForm1, which lives as long as the driver, so
// controls set by one call still stand for the next command. Give starts a short timer and then
// performs the command; while a modal dialog holds that command in its own event loop, the timer
// calls Answer, which records the dialog in the DialogsSeen of that Give and closes it. The record
// goes back once the command has returned.
class QtWindow : public test::WindowDriver {
  public:
    QtWindow() : form_(std::make_unique<TForm1>()) {
        ShowOnScreen(*form_);
        Widget(form_.get())->activateWindow();
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and a
        // constructor cannot hold one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get())));
    }

    void SetControls(const test::WindowControls& c) override {
        // One button from each pair, the one to end up checked: single false and withDash true
        // take RadioButton2 and RadioButton3.
        for (QRadioButton* radio :
             {Widget(c.single ? form_->RadioButton1 : form_->RadioButton2),
              Widget(c.withDash ? form_->RadioButton3 : form_->RadioButton4)}) {
            // On circles the click is aimed at a point of the window, so whichever widget lies on
            // top there gets it; otherwise the button itself is clicked.
            if (c.onCircles) {
                QWidget* window = Widget(form_.get());
                ClickAt(window, radio->mapTo(window, AimedAt(radio, Aim::circle)));
            } else {
                Click(radio);
            }
        }
        Type(Widget(form_->Edit1), c.prefix);
        Type(Widget(form_->Edit2), c.suffix);
        QComboBox* notes = Widget(form_->ComboBox1);
        // findText gives -1 for a note not in the list, which fails here by name instead of
        // passing unnoticed as an empty selection.
        const int index = notes->findText(U(c.note));
        EXPECT_GE(index, 0) << c.note;
        notes->setCurrentIndex(index);
    }

    DialogsSeen Give(WindowCommand command, const DialogAnswers& answers) override {
        DialogsSeen seen;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] { Answer(answers, seen); });
        // Running before the command starts, because the click does not return while a dialog is
        // open.
        poll.start();
        switch (command) {
            case WindowCommand::open:
                Click(form_->Button1);
                break;
            case WindowCommand::clean:
                Click(form_->Button2);
                break;
            case WindowCommand::undo: {
                QWidget* clean = Widget(form_->Button2);
                // A dialog closed may have left the window inactive, and shortcuts need it active.
                Widget(form_.get())->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get())));
                // Ctrl+Z is sent from a button because a focused text field would take it as its
                // own undo.
                clean->setFocus();
                QTest::keyClick(clean, Qt::Key_Z, Qt::ControlModifier);
                break;
            }
            case WindowCommand::make:
                Click(form_->Button3);
                break;
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return seen;
    }

  private:
    static void Type(QLineEdit* field, const std::string& utf8) {
        field->setFocus();
        field->selectAll();
        // Emptied by key first, so that an empty text also leaves the field empty.
        QTest::keyClick(field, Qt::Key_Delete);
        // Kana come from the input method as committed text.
        QInputMethodEvent typed;
        typed.setCommitString(U(utf8));
        QApplication::sendEvent(field, &typed);
    }

    static void Answer(const DialogAnswers& answers, DialogsSeen& seen) {
        QWidget* w = QApplication::activeModalWidget();
        // Nothing to answer on this tick; the next one looks again.
        if (w == nullptr || !w->isVisible()) return;
        // Counted before this dialog is added: with 7 seen a file dialog is still given the name,
        // with 8 it is cancelled.
        const auto shown = seen.fileDialogs + seen.questions.size() + seen.errorBoxes.size();
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            ++seen.fileDialogs;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (answers.fileName && name != nullptr && shown < kMostDialogs) {
                name->setText(U(*answers.fileName));
                // Queued, so that a box raised by accepting opens after this timer call has ended
                // and later ticks can answer it.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            QAbstractButton* button = nullptr;
            if (box->icon() == QMessageBox::Question) {
                seen.questions.push_back(box->text().toStdString());
                // Return presses the default button, so this holds only if that button is No.
                seen.returnAnswersNo.push_back(box->defaultButton() != nullptr &&
                                               box->defaultButton() ==
                                                   box->button(QMessageBox::No));
                button = box->button(answers.yes ? QMessageBox::Yes : QMessageBox::No);
            } else {
                std::vector<std::string> lines;
                for (const QString& line : box->text().split('\n')) {
                    lines.push_back(line.toStdString());
                }
                seen.errorBoxes.push_back(lines);
                button = box->button(QMessageBox::Ok);
            }
            if (button == nullptr) {
                ADD_FAILURE() << "a box without the button: " << box->text().toStdString();
                // Closed even so, or the command would wait in the box forever instead of failing.
                box->reject();
            } else {
                button->click();
            }
        } else {
            ADD_FAILURE() << "an unexpected dialog " << w->metaObject()->className();
            w->close();
        }
    }

    std::unique_ptr<TForm1> form_;
};

TEST(WindowScenarios, QtWindowGivesTheCommandLinesUstOrTheErrorBox) {
    for (const test::WindowScenario& scenario : test::WindowScenarios()) {
        // A maker of windows is passed, not a window, so a scenario starts from a fresh form with
        // nothing left from the one before.
        test::RunWindowScenario(scenario, TOVALUNE_GUI_TEST_DATA_DIR,
                                [] { return std::make_unique<QtWindow>(); });
    }
}

}  // namespace
}  // namespace tovalune
