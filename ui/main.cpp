#include "ui/platform/application.h"
#include "ui/start_window.h"

int main(int argc, char** argv) {
    tovalune::TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    const auto Form1 = tovalune::StartWindow(argc, argv);
    return application.Run();
}
