#pragma once
// The window as the program starts it from its command line.

#include <memory>

#include "ui/main_form.h"

namespace tovalune {

// Makes and shows the window, its templates looked up for the program's own place and the
// user's template folder (see DefaultTemplateSearch). A list named as the first argument after the
// program's name is then opened as the open command opens a file: one that cannot be read is
// reported in the error box and the editor stays empty. The arguments are read already (see
// ReadWindowArguments): argv holds the program's path and at most the list.
std::unique_ptr<TForm1> StartWindow(int argc, char** argv);

}  // namespace tovalune
