// The window's tests share one application object, made before any widget.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "ui/forms/application.h"

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// The offscreen platform says on every window shown that it cannot do what a window manager
// does; that says nothing about the window.
void DropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith("This plugin does not support")) return;
    qtDefaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    qtDefaultHandler = qInstallMessageHandler(DropOffscreenNoise);
    // Test discovery runs this binary at build time, where there may be no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's widget dialogs can be driven from the test; a platform's own dialog cannot.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    tovalune::TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
