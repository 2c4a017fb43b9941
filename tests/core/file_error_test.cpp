// The reason lines of file errors: Japanese for every cause a command can meet.

#include "core/files/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tovalune {
namespace {

// Runs FileErrorReason over a table of errno values, as read and as write, and checks that the
// answers hold a non-ASCII byte, no "errno" and no line break; three whole answers are then
// pinned. HasJapanese takes a byte of 0x80 or more as its sign, since UTF-8 spells Japanese with
// such bytes alone.
bool HasJapanese(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE3 would compare as negative without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

// The system's text never reaches the user, for the causes the commands meet nor for others.
TEST(FileErrorReason, EveryErrnoOfTheCommandsHasJapaneseWordsAndOthersTheirNumber) {
    const int met[] = {
        ENOENT,       EACCES,  EPERM,  EROFS,  ENOSPC, EFBIG,     EOVERFLOW, EISDIR,
        ENAMETOOLONG, ENOTDIR, ELOOP,  EMLINK, EBADF,  ENXIO,     ENODEV,    ETXTBSY,
        EBUSY,        EIO,     ENOMEM, EMFILE, ENFILE, EEXIST,    EXDEV,     EINVAL,
        EOPNOTSUPP,   ESPIPE,  EPIPE,  EAGAIN, EINTR,  ETIMEDOUT,
#ifdef EDQUOT
        EDQUOT,
#endif
#ifdef ESTALE
        ESTALE,
#endif
    };
    for (const int code : met) {
        for (const FileAccess access : {FileAccess::read, FileAccess::write}) {
            SCOPED_TRACE(code);
            const std::string reason =
                FileErrorReason(std::error_code(code, std::generic_category()), access);
            EXPECT_TRUE(HasJapanese(reason)) << reason;
            EXPECT_EQ(reason.find("errno"), std::string::npos) << reason;
            EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        }
    }
    EXPECT_EQ(FileErrorReason(std::error_code(ENOENT, std::generic_category()), FileAccess::read),
              "ファイルがありません");
    // The same errno reads differently here: a write creates a missing file, so what is missing
    // must be its folder.
    EXPECT_EQ(FileErrorReason(std::error_code(ENOENT, std::generic_category()), FileAccess::write),
              "フォルダーがありません");
    EXPECT_EQ(FileErrorReason(std::error_code(9999, std::generic_category()), FileAccess::read),
              "システムエラーが発生しました（errno 9999）");
}

}  // namespace
}  // namespace tovalune
