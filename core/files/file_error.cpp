/*
 * Turns an error code into its reason line by category: system and errno values go to the platform
 * functions, and anything else answers through its own category's message. A FileFault takes that
 * last path, since make_error_code pairs it with the category defined here, whose message picks
 * the text.
 */
#include "core/files/file_error.h"

#include <string>

#include "core/files/platform/system_error.h"
#include "core/text/core_messages.h"

namespace tovalune {
namespace {

class FileFaultCategoryImpl final : public std::error_category {
  public:
    const char* name() const noexcept override { return "tovalune-file"; }
    std::string message(int value) const override {
        switch (static_cast<FileFault>(value)) {
            case FileFault::readOnlyFile:
                return std::string(kReadOnlyFileReason);
            case FileFault::recordingList:
                return std::string(kSameAsRecordingListReason);
            case FileFault::headerTemplate:
                return std::string(kSameAsHeaderTemplateReason);
            case FileFault::bodyTemplate:
                return std::string(kSameAsBodyTemplateReason);
            case FileFault::untrustedLink:
                return std::string(kUntrustedLinkReason);
            case FileFault::untrustedFile:
                return std::string(kUntrustedFileReason);
            case FileFault::targetChanged:
                return std::string(kTargetChangedReason);
            case FileFault::terminal:
                return std::string(kTerminalTargetReason);
        }
        // Reached by a value outside the enumerators, such as 0, since an error_code can pair any
        // int with this category.
        return UnknownFaultReason(value);
    }
};

}  // namespace

const std::error_category& FileFaultCategory() {
    // Categories compare by address, so every FileFault code must share this one object.
    static const FileFaultCategoryImpl category;
    return category;
}

std::error_code make_error_code(FileFault fault) {
    return {static_cast<int>(fault), FileFaultCategory()};
}

std::string FileErrorReason(const std::error_code& error, FileAccess access) {
    if (error.category() == std::system_category()) {
        return platform::SystemErrorReason(error.value(), access);
    }
    if (error.category() == std::generic_category()) {
        return platform::ErrnoReason(error.value(), access);
    }
    // FileFault::terminal, for example, arrives here as value 8 and gives kTerminalTargetReason.
    return error.message();
}

namespace platform {

std::string ErrnoReason(int code, FileAccess access) {
    return ErrnoReasonMessage(code, access == FileAccess::write);
}

}  // namespace platform
}  // namespace tovalune
