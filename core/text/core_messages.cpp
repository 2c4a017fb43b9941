#include "core/text/core_messages.h"

#include <cerrno>

#include "core/text/unicode.h"

namespace tovalune {
namespace {

// The invisible characters a list picks up from web pages and editors, by name: the message
// cannot show them, and the user cannot see them to find them.
struct InvisibleCharacter {
    char32_t codePoint;
    const char* name;
    bool hasWidth;  // a blank that a plain blank can stand for; else one to delete
};

constexpr InvisibleCharacter kInvisibleCharacters[] = {
    {U'\u00A0', "ノーブレークスペース", true},     {U'\u2007', "数字幅のスペース", true},
    {U'\u202F', "狭いノーブレークスペース", true}, {U'\u200B', "ゼロ幅スペース", false},
    {U'\u200C', "ゼロ幅非接合子", false},          {U'\u200D', "ゼロ幅接合子", false},
    {U'\u2060', "ワードジョイナー", false},        {U'\uFEFF', "BOM", false},
};

const InvisibleCharacter* FindInvisible(char32_t c) {
    for (const InvisibleCharacter& invisible : kInvisibleCharacters) {
        if (invisible.codePoint == c) return &invisible;
    }
    return nullptr;
}

// place with the column inside its brackets: （リストの 3 行目の 5 文字目）. Every place ends in
// the bracket the functions below close it with.
std::string AtColumn(const std::string& place, std::size_t column) {
    constexpr std::string_view kClose = "）";
    if (column == 0 || !place.ends_with(kClose)) return place;
    return place.substr(0, place.size() - kClose.size()) + "の " + std::to_string(column) +
           " 文字目" + std::string(kClose);
}

std::string UnencodableMessage(char32_t c, std::size_t column, const std::string& where) {
    const std::string cannot = "は Shift-JIS で表せません";
    if (const InvisibleCharacter* invisible = FindInvisible(c)) {
        const std::string_view name = invisible->name;
        const bool latin = static_cast<unsigned char>(name.front()) < 0x80;  // "BOM"
        return "見えない文字の" + std::string(latin ? " " : "") + std::string(name) + "（" +
               CodePointName(c) + "）" + cannot + AtColumn(where, column) + "。" +
               (invisible->hasWidth ? "削除するか、半角の空白に書き換えてください"
                                    : "削除してください");
    }
    // A character that names are not shown with cannot stand between the brackets either.
    const bool printable = !IsShownEscaped(c);
    std::string message = "文字";
    if (printable) {
        message += "「";
        AppendUtf8(message, c);
        message += "」（";
        message += CodePointName(c);
        message += "）";
    } else {
        message += " ";
        message += CodePointName(c);
        message += " ";
    }
    message += cannot;
    message += printable ? where : AtColumn(where, column);
    // ゔ, the one kana missing, is the usual case; ヴ is what voice libraries use for it.
    message += c == U'ゔ' ? "。「ヴ」に書き換えてください"
                          : "。Shift-JIS で表せる文字に書き換えてください";
    return message;
}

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
    {EDQUOT, "ディスクの使用量の上限（クォータ）を超えました", nullptr},
#endif
    {EFBIG, "ファイルが大きすぎます", nullptr},
    {EOVERFLOW, "ファイルが大きすぎて扱えません", nullptr},
    {EISDIR, "同じ名前のフォルダーがあります", nullptr},
    {ENAMETOOLONG, "ファイル名が長すぎます", nullptr},
    {ENOTDIR, "パスの途中にフォルダーでないものがあります", nullptr},
    {ELOOP, "シンボリックリンクが多すぎるか、循環しています", nullptr},
    {EMLINK, "リンクが多すぎます", nullptr},
    {EBADF,
     "開かれていないファイルです（標準入力や標準出力を閉じて起動していないか確かめてください）",
     nullptr},
    {ENXIO, "デバイスがないか、接続されていません", nullptr},
    {ENODEV, "このデバイスでは使えません", nullptr},
    {ETXTBSY, "実行中のプログラムのファイルです", nullptr},
    {EBUSY, "使用中です", nullptr},
    {EIO, "入出力エラーが発生しました", nullptr},
    {ENOMEM, "メモリが足りません", nullptr},
    {EMFILE, "開いているファイルが多すぎます", nullptr},
    {ENFILE, "開いているファイルが多すぎます", nullptr},
    {EEXIST, "既にあります", nullptr},
    {EXDEV, "別のファイルシステムにあります", nullptr},
    {EINVAL, "このファイルには使えない操作です", nullptr},
    {EOPNOTSUPP, "このファイルシステムでは使えない操作です", nullptr},
    {ENOTSUP, "このファイルシステムでは使えない操作です", nullptr},
    {ESPIPE, "読み書きの位置を動かせないファイルです", nullptr},
    {EPIPE, "パイプの読み出し側が閉じています", nullptr},
    {EAGAIN, "一時的に読み書きできません（しばらくしてからやり直してください）", nullptr},
    {EINTR, "中断されました", nullptr},
    {ETIMEDOUT, "タイムアウトしました", nullptr},
#ifdef ESTALE  // not in every C library (mingw-w64 lacks it)
    {ESTALE, "ネットワーク上のファイルが無効になりました", nullptr},
#endif
};

}  // namespace

std::string FileLineWords(const std::string& file, std::size_t line) {
    const std::string number = std::to_string(line);
    // Standard input is known only by this text, so a caller reading from it must pass
    // kStandardInputName as file. The line number is printed as given, with nothing added.
    if (file == kStandardInputName)
        return std::string(kStandardInputName) + "の " + number + " 行目";
    return "ファイル " + ShownName(file) + " の " + number + " 行目";
}

std::string FileLinePlace(const std::string& file, std::size_t line) {
    return "（" + FileLineWords(file, line) + "）";
}

std::string ListLinePlace(std::size_t line) {
    return "（リストの " + std::to_string(line) + " 行目）";
}

std::string FieldPlace(std::string_view caption) {
    return "（「" + std::string(caption) + "」の欄）";
}

std::string OptionPlace(std::string_view option) { return "（" + std::string(option) + " の値）"; }

std::string TextFaultMessage(const TextFault& fault, const std::string& where) {
    switch (fault.kind) {
        case TextFault::Kind::notUtf8:
            return "UTF-8 として読めないバイト " + ByteName(fault.byte) + " があります" + where;
        case TextFault::Kind::unencodable:
            return UnencodableMessage(fault.codePoint, fault.column, where);
        case TextFault::Kind::loneSurrogate:
            return "UTF-16 の対になっていないサロゲート " + CodePointName(fault.codePoint) +
                   " があります" + where;
        case TextFault::Kind::oddByte:
            return "最後に UTF-16 の 2 バイトに満たない半端なバイトがあります" + where;
    }
    return {};
}

std::string IgnoredAfterNulMessage(std::uint64_t bytes, bool more, const std::string& where) {
    return "NUL（U+0000）より後の " + std::to_string(bytes) + " バイト" + (more ? "以上" : "") +
           "を無視しました" + where;
}

// Names no byte, unlike the notUtf8 case of TextFaultMessage, since the caller passes only the
// place.
std::string NotUtf8TextMessage(const std::string& where) {
    return "UTF-8 として読めないバイトがあります" + where;
}

std::string TemplateNotFoundReason(const std::string& workingFolder,
                                   const std::vector<std::string>& folders,
                                   std::string_view option) {
    std::string reason = "テンプレートが作業フォルダー";
    // Appended piece by piece: " " + a temporary + " " trips GCC 12's -Wrestrict at -O3.
    if (!workingFolder.empty()) {
        reason += ' ';
        reason += ShownName(workingFolder);
        reason += ' ';
    }
    for (const std::string& folder : folders) {
        reason += "にも ";
        reason += ShownName(folder);
        reason += ' ';
    }
    reason += folders.empty() ? "にありません" : "にもありません";
    const std::string put =
        folders.empty() ? "作業フォルダーに置く" : "このどれかのフォルダーに置く";
    if (option.empty()) return reason + "（" + put + "と使えます）";
    return reason + "（" + put + "か、" + std::string(option) + " でファイルを指定してください）";
}

std::string UnknownCodeReason(std::string_view source, long long code) {
    return "システムエラーが発生しました（" + std::string(source) + " " + std::to_string(code) +
           "）";
}

std::string ErrnoReasonMessage(int code, bool writing) {
    for (const ErrnoText& text : kErrnoTexts) {
        if (text.code != code) continue;
        return writing && text.whenWriting ? text.whenWriting : text.reason;
    }
    return UnknownCodeReason("errno", code);
}

std::string UnknownFaultReason(int value) { return UnknownCodeReason("tovalune-file", value); }

std::string SystemErrorNumberReason(unsigned long code) {
    return UnknownCodeReason("Windows エラー", static_cast<long long>(code));
}

std::string CannotOpenFileMessage(const std::string& path) {
    return "ファイル " + ShownName(path) + " は開けません";
}

std::string NoMemoryToReadMessage(const std::string& path) {
    // The line break sets the reason on the second line; one inside path has already become \n in
    // visible characters, so it adds no line.
    return CannotOpenFileMessage(path) + "\nメモリが足りません";
}

std::string CannotCreateFileMessage(const std::string& path) {
    return "ファイル " + ShownName(path) + " を作成できません";
}

std::string FileExistsMessage(const std::string& path) {
    return "ファイル " + ShownName(path) + " は既にあります";
}

std::string PluginLineWithoutEqualsReason(const std::string& file, std::size_t line) {
    return "「=」のない行があります" + FileLinePlace(file, line);
}

std::string PluginNotShiftJisReason(unsigned char byte, const std::string& file, std::size_t line) {
    return "Shift-JIS として読めないバイト " + ByteName(byte) + " があります" +
           FileLinePlace(file, line);
}

std::string PluginBodyLineMessage(std::size_t line) {
    return "ノートのテンプレートの " + std::to_string(line) +
           " 行目はプラグインのノートに書けません（「キー=値」の行にし、「[#"
           "」を含めないでください）";
}

}  // namespace tovalune
