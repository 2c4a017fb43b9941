#pragma once
// The platform's side of the file errors' reason line.

#include <string>

#include "core/files/file_error.h"

namespace tovalune::platform {

// The reason line for an error code of std::system_category() on this platform.
std::string SystemErrorReason(int code, FileAccess access);

// The reason line for an errno value: ErrnoReasonMessage (core/text/core_messages.h).
std::string ErrnoReason(int code, FileAccess access);

}  // namespace tovalune::platform
