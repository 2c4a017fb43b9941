// System errors on POSIX systems are errno values.

#include <cerrno>

#include "core/files/platform/system_error.h"

namespace tovalune {

std::error_code LastSystemError() { return {errno, std::system_category()}; }

namespace platform {

std::string SystemErrorReason(int code, FileAccess access) { return ErrnoReason(code, access); }

}  // namespace platform
}  // namespace tovalune
