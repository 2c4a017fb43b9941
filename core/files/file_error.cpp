#include "core/files/file_error.h"

#include <cerrno>

#include "core/files/platform/system_error.h"

namespace tovalune {
namespace {

class FileFaultCategoryImpl final : public std::error_category {
  public:
    const char* name() const noexcept override { return "tovalune-file"; }
    std::string message(int value) const override {
        switch (static_cast<FileFault>(value)) {
            case FileFault::readOnlyFile:
                return "読み取り専用のファイルです";
            case FileFault::untrustedLink:
                return "信頼できないシンボリックリンクです";
        }
        return "不明なエラー " + std::to_string(value);
    }
};

}  // namespace

const std::error_category& FileFaultCategory() {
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
    return error.message();
}

namespace platform {

std::string ErrnoReason(int code, FileAccess access) {
    switch (code) {
        case ENOENT:
            return access == FileAccess::read ? "ファイルがありません" : "フォルダーがありません";
        case EACCES:
        case EPERM:
            return "アクセスが許可されていません";
        case EROFS:
            return "読み取り専用のファイルシステムです";
        case ENOSPC:
            return "ディスクの空きが足りません";
        case EFBIG:
            return "ファイルが大きすぎます";
        case EISDIR:
            return "フォルダーです";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case ENOTDIR:
            return "パスの途中にフォルダーでないものがあります";
        default:
            return std::generic_category().message(code);
    }
}

}  // namespace platform
}  // namespace tovalune
