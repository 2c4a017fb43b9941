#include "ui/platform/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

#include "ui/platform/sjis_text.h"

namespace tovalune {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Without the translation (package qt6-translations-l10n) the buttons stay English.
    if (qtTranslator_.load(QLocale(QLocale::Japanese), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTranslator_);
    }
}

// The application name, not the display name: window systems append a display name to every
// window's caption, and the form's caption is to read exactly as set.
void TApplication::SetTitle(std::string_view title) { setApplicationName(FromUtf8(title)); }

void TApplication::SetDesktopEntry(std::string_view id) { setDesktopFileName(FromUtf8(id)); }

int TApplication::Run() { return exec(); }

namespace {

void ShowErrorBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

}  // namespace

void TApplication::ShowException(const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
}

void CallHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        TApplication::ShowException(error);
    } catch (...) {
        ShowErrorBox(FromUtf8("予期しないエラーが発生しました"));
    }
}

}  // namespace tovalune
