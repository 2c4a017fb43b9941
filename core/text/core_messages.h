#pragma once
// Every message the core puts into its errors, worded in this one place (UTF-8, Japanese); the
// reason lines of file errors are the files part's (core/files/file_error.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/shown_text.h"
#include "core/text/text_fault.h"

namespace tovalune {

// The name that stands for standard input in messages.
inline constexpr std::string_view kStandardInputName = "標準入力";

// Where a fault stands, in the one form every message gives it, full-width brackets included, so
// that the command line's and the window's messages cannot drift apart:
// clang-format off
//   FileLinePlace   （ファイル list.txt の 3 行目）, or for kStandardInputName （標準入力の 3 行目）
//   ListLinePlace   （リストの 3 行目）: a line of the window's editor
//   FieldPlace      （「後」の欄）: a field of the window, by its caption
//   OptionPlace     （--prefix の値）: the value of a command-line option
// clang-format on
// FileLineWords gives FileLinePlace's words without the brackets, for a message that says more
// inside them.
std::string FileLineWords(const std::string& file, std::size_t line);
std::string FileLinePlace(const std::string& file, std::size_t line);
std::string ListLinePlace(std::size_t line);
std::string FieldPlace(std::string_view caption);
std::string OptionPlace(std::string_view option);

// The message for fault, at where (a place as the functions above give it); a way out follows
// the place as a sentence of its own:
//   notUtf8        UTF-8 として読めないバイト 0xE3 があります（ファイル a.txt の 2 行目）
//   unencodable    文字「①」（U+2460）は Shift-JIS で表せません（リストの 3 行目）。Shift-JIS で
//                  表せる文字に書き換えてください; for ゔ the way out is
//                  「ヴ」に書き換えてください; a character that ShownName escapes is named by its
//                  code point alone (文字 U+0007 は ...), and an invisible one (U+00A0, U+200B,
//                  U+FEFF, ...) by its name, with its column when fault.column gives it:
//                  見えない文字のノーブレークスペース（U+00A0）は Shift-JIS で表せません（ファイル
//                  a.txt の 3 行目の 5 文字目）。削除するか、半角の空白に書き換えてください
//   loneSurrogate  UTF-16 の対になっていないサロゲート U+D800 があります（...）
//   oddByte        最後に UTF-16 の 2 バイトに満たない半端なバイトがあります（...）
std::string TextFaultMessage(const TextFault& fault, const std::string& where);

// A text that ended at a NUL with bytes after it, at where (the NUL's line): how much of it was
// left unread as text; with more, there were more bytes than that:
//   NUL（U+0000）より後の 12 バイトを無視しました（ファイル a.txt の 3 行目）
//   NUL（U+0000）より後の 1048576 バイト以上を無視しました（...）
std::string IgnoredAfterNulMessage(std::uint64_t bytes, bool more, const std::string& where);

// Text handed to the tool (a command-line argument) that is not UTF-8, at where:
// UTF-8 として読めないバイトがあります（--prefix の値）.
std::string NotUtf8TextMessage(const std::string& where);

// The reason line for a default template found in no place: the working folder (its path when
// workingFolder is not empty), then each of folders that is set (the names through ShownName:
// they come from the environment), and what to do (put it in one of
// them, or, when option is given, name a file with it):
//   テンプレートが作業フォルダー W にも U にも I にもありません（このどれかのフォルダーに置くか、
//   --header でファイルを指定してください）
std::string TemplateNotFoundReason(const std::string& workingFolder,
                                   const std::vector<std::string>& folders,
                                   std::string_view option);

// The reason lines of file errors, the second line of their messages (see core/files/file_error.h,
// which picks them).
// - For an errno value from opening, reading, writing, flushing, linking or renaming a file;
//   writing is true when the file was being created or written, where a missing name is its
//   folder ("フォルダーがありません"). A value without words of its own gives
//   UnknownCodeReason("errno", code).
std::string ErrnoReasonMessage(int code, bool writing);
// - The one form for a code that has no words here, named by where it comes from:
//   "システムエラーが発生しました（errno 40）".
std::string UnknownCodeReason(std::string_view source, long long code);
// - For the reasons the tool finds itself (FileFault).
inline constexpr std::string_view kReadOnlyFileReason = "読み取り専用のファイルです";
inline constexpr std::string_view kSameAsRecordingListReason = "録音リストと同じファイルです";
inline constexpr std::string_view kSameAsHeaderTemplateReason =
    "ヘッダーのテンプレートと同じファイルです";
inline constexpr std::string_view kSameAsBodyTemplateReason =
    "ノートのテンプレートと同じファイルです";
// A link in a shared sticky folder that neither the user nor the folder's owner made: the kernel
// does not follow it, and neither does the tool.
inline constexpr std::string_view kUntrustedLinkReason =
    "/tmp "
    "のような共有フォルダーにある、ほかのユーザーのシンボリックリンクです（リンク先のファイルを"
    "直接指定してください）";
// A FIFO or file there of such another user: the kernel's protected_fifos and protected_regular
// would not open it, and the tool writes to neither.
inline constexpr std::string_view kUntrustedFileReason =
    "/tmp のような共有フォルダーにある、ほかのユーザーのファイルです（別の名前で保存してください）";
// What stood at the target changed between the look and the write: nothing was written to it.
inline constexpr std::string_view kTargetChangedReason = "保存の途中でファイルが入れ替わりました";
// The target is a terminal, where a UST or a list would only show as garbled bytes.
inline constexpr std::string_view kTerminalTargetReason = "端末です";
// A FileFault value this build does not know: "システムエラーが発生しました（tovalune-file 7）".
std::string UnknownFaultReason(int value);
// - On Windows: a file another program holds open, and a system error the system has no text for
//   ("システムエラーが発生しました（Windows エラー 1234）").
inline constexpr std::string_view kInUseByAnotherProgramReason = "ほかのプログラムが使用中です";
std::string SystemErrorNumberReason(unsigned long code);

// "ファイル list.txt は開けません": the file could not be opened or read; path through ShownName,
// as in every message that names a file.
std::string CannotOpenFileMessage(const std::string& path);

// A line or the bytes held to read the file took more memory than there is:
//   ファイル big.txt は開けません
//   メモリが足りません
std::string NoMemoryToReadMessage(const std::string& path);

// "ファイル out.ust を作成できません": the file could not be created or written.
std::string CannotCreateFileMessage(const std::string& path);

// "ファイル out.ust は既にあります": the file is there and was not to be replaced.
std::string FileExistsMessage(const std::string& path);

// The reason lines of a plugin's temporary file that the plugin refuses (the first line is
// CannotOpenFileMessage):
//   NotPluginFileReason        UTAU や OpenUtau のプラグイン用のファイルではありません（[#SETTING]
//   も
//                              ノートもありません）
//   PluginLineWithoutEqualsReason
//                              「=」のない行があります（ファイル a.tmp の 3 行目）
//   PluginNotShiftJisReason    Shift-JIS として読めないバイト 0xFF があります（ファイル a.tmp の
//                              3 行目）; with a mark: Shift-JIS ではなく BOM のある UTF-8 か UTF-16
//                              のファイルです
//   kPluginNoNoteReason        ノートが渡されていません（ノートを 1 つ選んでから実行してください）
inline constexpr std::string_view kNotPluginFileReason =
    "UTAU や OpenUtau のプラグイン用のファイルではありません（[#SETTING] もノートもありません）";
inline constexpr std::string_view kPluginMarkReason =
    "Shift-JIS ではなく BOM のある UTF-8 か UTF-16 のファイルです";
inline constexpr std::string_view kPluginNoNoteReason =
    "ノートが渡されていません（ノートを 1 つ選んでから実行してください）";
std::string PluginLineWithoutEqualsReason(const std::string& file, std::size_t line);
std::string PluginNotShiftJisReason(unsigned char byte, const std::string& file, std::size_t line);

// What the plugin cannot put into the editor's notes, before anything is written:
//   PluginBodyLineMessage  ノートのテンプレートの 2
//   行目はプラグインのノートに書けません（「キー=値」
//                          の行にし、「[#」を含めないでください）
//   kPluginNoNotesMessage  挿入するノートがありません（リストを開くか、エディターに書いてください）
std::string PluginBodyLineMessage(std::size_t line);
inline constexpr std::string_view kPluginNoNotesMessage =
    "挿入するノートがありません（リストを開くか、エディターに書いてください）";

}  // namespace tovalune
