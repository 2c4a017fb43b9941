#include "gui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>

#include "core/text/cp932_codec.h"

namespace tovalune {
namespace {

constexpr int kPollMs = 10;
// A dialog up this long with no handler armed for it is closed as unexpected.
constexpr int kUnexpectedDialogMs = 3000;

// A message box is identified by its text; other widgets have no common text, so their class name
// has to do.
QString Describe(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return "message box: " + box->text();
    return QString("dialog ") + w->metaObject()->className();
}

// Rejecting ends a dialog's own event loop with a cancel result, so the code that opened it
// carries on as if the user had cancelled.
void CloseModal(QWidget* w) {
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
    } else {
        w->close();
    }
}

}  // namespace

// One expected dialog. tryAnswer returns false for a dialog of another kind, which leaves it to
// the handlers after it; once done is set the entry is skipped for good.
struct ModalDriver::Pending {
    const char* what;
    std::function<bool(QWidget*)> tryAnswer;
    bool done = false;
};

ModalDriver::ModalDriver() : watchdog_(std::make_unique<QTimer>()) {
    // The header holds the timer as a plain QObject; the cast is right because the initializer has
    // just made a QTimer. The slot uses this and pending_, which is declared before watchdog_ and
    // so outlives the timer.
    auto* timer = static_cast<QTimer*>(watchdog_.get());
    timer->setInterval(kPollMs);
    auto upSince = std::make_shared<QDeadlineTimer>();
    auto seen = std::make_shared<QWidget*>(nullptr);
    QObject::connect(timer, &QTimer::timeout, [this, upSince, seen] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) {
            *seen = nullptr;
            return;
        }
        // Handlers are tried in the order they were armed, and one tick answers at most one
        // dialog. With a file dialog and then a message box armed, the box's handler declines the
        // file dialog and waits for its own.
        for (const auto& p : pending_) {
            if (!p->done && p->tryAnswer(w)) {
                p->done = true;
                *seen = nullptr;
                return;
            }
        }
        // A dialog not seen on the last tick starts a fresh 3000 ms. Handlers are tried before
        // this on each tick, so one armed within that time can still answer it.
        if (w != *seen) {
            *seen = w;
            *upSince = QDeadlineTimer(kUnexpectedDialogMs);
        } else if (upSince->hasExpired()) {
            // The failure is recorded before closing, while the widget can still be described.
            // Closing then releases the code that waits on the dialog.
            ADD_FAILURE() << "unexpected " << Describe(w).toStdString();
            *seen = nullptr;
            CloseModal(w);
        }
    });
    timer->start();
}

ModalDriver::~ModalDriver() {
    // ADD_FAILURE does not stop the loop, so each dialog that never came is named.
    for (const auto& p : pending_) {
        if (!p->done) ADD_FAILURE() << "no " << p->what << " appeared";
    }
}

bool ModalDriver::AllAnswered() const {
    for (const auto& p : pending_) {
        if (!p->done) return false;
    }
    return true;
}

bool ModalDriver::WaitUntilAllAnswered() {
    // Returns as soon as the handlers are done. The limit of 6000 ms is twice the time an
    // unexpected dialog may stay up, so such a dialog is reported and closed before the wait gives
    // up.
    return QTest::qWaitFor([this] { return AllAnswered(); }, 2 * kUnexpectedDialogMs);
}

void ModalDriver::Arm(const char* what, std::function<bool(QWidget*)> tryAnswer) {
    // The pointer what is stored, not its text, so it must outlive the driver; the callers here
    // pass literals.
    pending_.push_back(std::make_shared<Pending>(Pending{what, std::move(tryAnswer)}));
}

void ModalDriver::WhenFileDialog(std::function<void(QFileDialog*)> act) {
    Arm("file dialog", [act = std::move(act)](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog == nullptr) return false;
        // The handler counts as done whether or not act closed the dialog. One left open matches
        // no handler any more and is reported as unexpected after 3000 ms.
        act(dialog);
        return true;
    });
}

void ModalDriver::WhenFileDialogChoose(const QString& path) {
    WhenFileDialog([path](QFileDialog* dialog) {
        // Setting the name field works on a visible dialog; selectFile() does not reliably.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        // Rejecting here ends the test's click at once instead of leaving it to the time limit.
        if (name == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            dialog->reject();
            return;
        }
        name->setText(path);
        // QFileDialog::accept() is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void ModalDriver::WhenFileDialogCancel() {
    WhenFileDialog([](QFileDialog* dialog) { dialog->reject(); });
}

void ModalDriver::WhenMessageBox(Box& seen, QMessageBox::StandardButton button) {
    Arm("message box", [&seen, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr) return false;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.busyCursor = QApplication::overrideCursor() != nullptr;
        seen.parent = box->parentWidget();
        seen.parentOnScreen = seen.parent != nullptr && seen.parent->windowHandle() != nullptr &&
                              seen.parent->windowHandle()->isExposed();
        seen.transientParent =
            box->windowHandle() != nullptr ? box->windowHandle()->transientParent() : nullptr;
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        seen.defaultButton = box->standardButton(box->defaultButton());
        QAbstractButton* answer = box->button(button);
        if (answer == nullptr) {
            ADD_FAILURE() << "the box has no such button: " << seen.text.toStdString();
            box->reject();
        } else {
            QTest::mouseClick(answer, Qt::LeftButton);
        }
        return true;
    });
}

// Whether the variable was set is kept apart from its value, since qgetenv() gives an empty array
// both for an unset variable and for an empty one.
ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
    : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value == nullptr) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    if (wasSet_) {
        qputenv(name_, old_);
    } else {
        qunsetenv(name_);
    }
}

void FolderFixture::SetUp() {
    folderOwner_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(folderOwner_->isValid());
    folder_ = QDir(folderOwner_->path());
    // QFile::copy() refuses to overwrite, which cannot matter in a new, empty folder.
    for (const std::string_view name : {kHeaderTemplateName, kBodyTemplateName}) {
        ASSERT_TRUE(QFile::copy(TestDataPath(name), Path(U(name)))) << name;
    }
    oldCurrent_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
}

// Leaves the folder before the fixture's destructor removes it; some platforms cannot delete the
// current directory.
void FolderFixture::TearDown() { QDir::setCurrent(oldCurrent_); }

std::string FolderFixture::NativePath(const QString& name) const {
    return QFile::encodeName(Path(name)).toStdString();
}

void FormFixture::SetUp() {
    FolderFixture::SetUp();
    // A failed ASSERT in the base SetUp() returns from that function alone, so it has to be
    // checked here before a window is made.
    if (HasFatalFailure()) return;
    modalsOwner_ = std::make_unique<ModalDriver>();
    modals_ = modalsOwner_.get();
    form_ = std::make_unique<TForm1>();
    ShowOnScreen(*form_);
}

void FormFixture::TearDown() {
    // The window goes first, while the driver can still answer a dialog; the driver's destructor
    // then reports the handlers that never ran.
    form_.reset();
    modalsOwner_.reset();
    FolderFixture::TearDown();
}

// Prints each line as text and as hex bytes, so that lines which look alike can be told apart: the
// bytes 82 A0 give {"あ" [82 A0]}.
void PrintTo(const LineList& lines, std::ostream* os) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    *os << "{";
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        *os << (i == 0 ? "" : ", ") << '"' << DecodeCp932ToUtf8(line) << "\" [";
        for (std::size_t k = 0; k < line.size(); ++k) {
            // Without the cast a byte such as 0x82 could be negative where char is signed, and b
            // >> 4 would index before kHex. As unsigned it gives 8 and 2.
            const auto b = static_cast<unsigned char>(line[k]);
            *os << (k == 0 ? "" : " ") << kHex[b >> 4] << kHex[b & 15];
        }
        *os << "]";
    }
    *os << "}";
}

std::string ReadBytes(const QString& path) {
    QFile file(path);
    // Opened without text mode, so CR LF pairs reach the comparison unchanged.
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

QString TestDataPath(std::string_view name) {
    return QDir(TOVALUNE_GUI_TEST_DATA_DIR).filePath(U(name));
}

void ShowOnScreen(TForm& form) {
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget(&form)));
    // What waited for the window runs from the event loop.
    QCoreApplication::processEvents();
}

// The click runs the button's slots before it returns, so handlers for the dialogs they open must
// be armed beforehand.
void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

QPoint AimedAt(QRadioButton* radio, Aim aim) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    QStyle* style = radio->style();
    if (aim == Aim::circle) {
        return style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
    }
    const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    const int textWidth = radio->fontMetrics().horizontalAdvance(radio->text());
    return {contents.left() + textWidth / 2, contents.center().y()};
}

QWidget* ClickAt(QWidget* window, QPoint point) {
    QWidget* hit = window->childAt(point);
    if (hit != nullptr) QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, point));
    return hit;
}

std::string NotInWorkingFolderReason() {
    return "テンプレートが作業フォルダー " + std::filesystem::current_path().string() +
           " にありません（作業フォルダーに置くと使えます）";
}

}  // namespace tovalune
