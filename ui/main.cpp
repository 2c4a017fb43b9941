#include "ui/main_form.h"
#include "ui/platform/application.h"

int main(int argc, char** argv) {
    tovalune::TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    tovalune::TForm1 Form1;
    Form1.show();
    return application.Run();
}
