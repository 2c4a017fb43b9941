#pragma once
// The program's own icon, built into it as Qt resources.

#include <QIcon>

namespace tovalune {

// Every image under the resource folder ":/program-icon" (one per size), which the program's
// build fills; a null icon when it holds none.
QIcon ProgramIcon();

}  // namespace tovalune
