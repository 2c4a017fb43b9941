/*
 * Builds the window around the template search, shows it, then opens the list named first, and
 * hands ownership to the caller.
 */
#include "ui/start_window.h"

#include <string>

#include "core/files/executable_path.h"
#include "core/files/template_locator.h"
#include "ui/forms/application.h"

namespace tovalune {

std::unique_ptr<TForm1> StartWindow(int argc, char** argv) {
    auto form = std::make_unique<TForm1>(
        DefaultTemplateSearch(ExecutablePath(argc > 0 ? argv[0] : nullptr)));
    form->Show();
    if (argc > 1 && argv[1] != nullptr) {
        const std::string path = argv[1];
        // A failed open is handled here, so the window is returned all the same.
        CallHandler(*form, [&form, &path] { form->OpenList(path); });
    }
    return form;
}

}  // namespace tovalune
