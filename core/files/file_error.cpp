#include "core/files/file_error.h"

#include <cerrno>
#include <string>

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
            case FileFault::recordingList:
                return "録音リストと同じファイルです";
            case FileFault::headerTemplate:
                return "ヘッダーのテンプレートと同じファイルです";
            case FileFault::bodyTemplate:
                return "ノートのテンプレートと同じファイルです";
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
namespace {

// The reason line for each errno value that opening, reading, writing, flushing, linking and
// renaming a file can give, with the folder's reading of a missing name when creating.
struct ErrnoText {
    int code;
    const char* reason;
    const char* whenWriting;  // nullptr: the same as reason
};

constexpr ErrnoText kErrnoTexts[] = {
    {ENOENT, "ファイルがありません", "フォルダーがありません"},
    {EACCES, "アクセスが許可されていません", nullptr},
    {EPERM, "アクセスが許可されていません", nullptr},
    {EROFS, "読み取り専用のファイルシステムです", nullptr},
    {ENOSPC, "ディスクの空きが足りません", nullptr},
#ifdef EDQUOT  // not in every C library (mingw-w64 lacks it)
    {EDQUOT, "ディスクの使用量の上限（クォータ）を超えます", nullptr},
#endif
    {EFBIG, "ファイルが大きすぎます", nullptr},
    {EOVERFLOW, "ファイルが大きすぎて扱えません", nullptr},
    {EISDIR, "フォルダーです", nullptr},
    {ENAMETOOLONG, "名前が長すぎます", nullptr},
    {ENOTDIR, "パスの途中にフォルダーでないものがあります", nullptr},
    {ELOOP, "シンボリックリンクが多すぎるか、輪になっています", nullptr},
    {EMLINK, "リンクが多すぎます", nullptr},
    {EBADF, "開かれていないか、この向きには使えないファイルです", nullptr},
    {ENXIO, "装置がないか、つながっていません", nullptr},
    {ENODEV, "この装置では使えません", nullptr},
    {ETXTBSY, "実行中のプログラムのファイルです", nullptr},
    {EBUSY, "使用中です", nullptr},
    {EIO, "装置の読み書きでエラーが発生しました", nullptr},
    {ENOMEM, "メモリが足りません", nullptr},
    {EMFILE, "開いているファイルが多すぎます", nullptr},
    {ENFILE, "開いているファイルが多すぎます", nullptr},
    {EEXIST, "既にあります", nullptr},
    {EXDEV, "別のファイルシステムにあります", nullptr},
    {EINVAL, "このファイルには使えない操作です", nullptr},
    {EOPNOTSUPP, "このファイルシステムでは使えない操作です", nullptr},
    {ENOTSUP, "このファイルシステムでは使えない操作です", nullptr},
    {ESPIPE, "読み書きの位置を動かせないファイルです", nullptr},
    {EPIPE, "読み手のいないパイプです", nullptr},
    {EAGAIN, "今は使えません", nullptr},
    {EINTR, "中断されました", nullptr},
    {ETIMEDOUT, "時間切れになりました", nullptr},
#ifdef ESTALE  // not in every C library (mingw-w64 lacks it)
    {ESTALE, "ネットワーク上のファイルが無効になりました", nullptr},
#endif
};

}  // namespace

std::string ErrnoReason(int code, FileAccess access) {
    for (const ErrnoText& text : kErrnoTexts) {
        if (text.code != code) continue;
        return access == FileAccess::write && text.whenWriting ? text.whenWriting : text.reason;
    }
    return "システムエラーが発生しました（errno " + std::to_string(code) + "）";
}

}  // namespace platform
}  // namespace tovalune
