#include "ui/forms/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <iostream>

#include "ui/forms/control.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/screen_watch.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

struct TApplication::Impl {
    Impl(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;
    QTranslator qtTranslator;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    // Without the translation (package qt6-translations-l10n) the buttons stay English.
    if (impl_->qtTranslator.load(QLocale(QLocale::Japanese), "qtbase", "_",
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&impl_->qtTranslator);
    }
}

TApplication::~TApplication() = default;

// The application name, not the display name: window systems append a display name to every
// window's caption, and the form's caption is to read exactly as set.
void TApplication::SetTitle(std::string_view title) {
    QApplication::setApplicationName(FromUtf8(title));
}

void TApplication::SetDesktopEntry(std::string_view id) {
    QGuiApplication::setDesktopFileName(FromUtf8(id));
}

int TApplication::Run() { return QApplication::exec(); }

void TApplication::ShowStartError(std::string_view program, std::string_view /*title*/,
                                  std::string_view message) {
    std::size_t start = 0;
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        std::cerr << program << ": " << message.substr(start, end - start) << '\n';
        start = end + 1;
    }
    std::cerr.flush();
}

namespace {

// The box's parent is the owner's window, which makes it transient for that window: a window
// manager then keeps it over the window and gives it no taskbar entry of its own.
void ShowErrorBox(const TControl& owner, const QString& message) {
    QWidget* window = WidgetOf(owner)->window();
    WhenOnScreen(window, [window, message] {
        QMessageBox::critical(window, QApplication::applicationName(), message);
    });
}

}  // namespace

void TApplication::ShowException(const std::exception& error, const TControl& owner) {
    ShowErrorBox(owner, FromUtf8(ExceptionMessage(error)));
}

void CallHandler(const TControl& owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::ShowException(error, owner);
    } catch (...) {
        TApplication::ShowException(std::exception{}, owner);
    }
}

}  // namespace tovalune
