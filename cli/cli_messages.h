#pragma once
// Every message the command line words itself, in this one place (UTF-8, Japanese). The messages
// of the core's errors come from the core (core/text/core_messages.h); each line the program
// writes to standard error starts with kProgramName and ": ".

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tovalune {

inline constexpr std::string_view kProgramName = "tovalune-cli";

// The line that follows every usage error of program (kProgramName, or the window program):
// 詳しくは tovalune-cli --help を実行してください
std::string HelpHintFor(std::string_view program);

inline constexpr std::string_view kOutOfMemoryMessage = "メモリが足りません";
inline constexpr std::string_view kCannotWriteStandardOutputMessage = "標準出力に書き込めません";

// The result would go to standard output, which is a terminal.
inline constexpr std::string_view kTerminalOutputMessage =
    "結果を端末には書き出しません（-o OUT で保存するか、リダイレクトしてください）";

// -o names a file that exists and --force was not given (found before the work, or appearing
// while the result was written).
std::string OutputExistsMessage(const std::string& path);

// A list made into a UST with lines that hold single-byte characters: the first of them (1-based)
// and how many there are, then why it matters, on two lines:
//   警告: 2 行に半角文字があります（最初はファイル a.txt の 3 行目）
//   警告: 半角文字の入った歌詞は、音源のどのエイリアスにも合わないことがあります（clean
//   で取り除けます）
// With one line the first reads 警告: 半角文字があります（ファイル a.txt の 3 行目）.
std::string SingleByteCharacterWarning(const std::string& listName, std::size_t first,
                                       std::size_t count);

// A list that ended at a NUL with bytes after it (see IgnoredAfterNulMessage), as a warning:
//   警告: NUL（U+0000）より後の 12 バイトを無視しました（ファイル a.txt の 3 行目）
std::string IgnoredAfterNulWarning(const std::string& listName, std::size_t line,
                                   std::uint64_t bytes, bool more);

// The reason clean does not replace a list with its cleaned text when that would lose what
// follows a NUL in it:
//   NUL（U+0000）より後の 12 バイトが失われます（ファイル a.txt の 3 行目）（ほかの名前で
//   保存してください）
std::string DropsTextAfterNulReason(const std::string& listName, std::size_t line,
                                    std::uint64_t bytes, bool more);

// --encoding utf-8 given for a list that is not UTF-8: the sentence to add after the core's
// message, which ends with the place.
inline constexpr std::string_view kReadAsShiftJisHint =
    "。Shift-JIS のリストなら --encoding auto か sjis で読めます";

// --encoding sjis given for a list whose bytes are UTF-8 with characters outside ASCII: made
// from them, the lyrics are mojibake, and clean would cut the characters apart. In place of
// SingleByteCharacterWarning:
//   警告: ファイル a.txt は UTF-8 のようです（UTF-8 のリストなら --encoding auto か utf-8 で
//   読めます）
std::string LooksLikeUtf8Warning(const std::string& listName);

// Standard output could not be written; reason is the system's reason line, when it gave one.
std::string CannotWriteStandardOutputMessage(const std::string& reason);

// Writes message to err with kProgramName and ": " before each of its lines.
void PrintMessage(std::ostream& err, std::string_view message);

// Usage errors, each the reason line of the command line's UsageError.
std::string NoCommandMessage();
std::string OptionBeforeCommandMessage(const std::string& option);
std::string UnknownCommandMessage(const std::string& command);
std::string ExtraArgumentMessage(const std::string& argument);
std::string UnknownOptionMessage(const std::string& option);
// An option given to a command it is not for: オプション --prefix は check では使えません
std::string OptionNotForCommandMessage(const std::string& option, std::string_view command);
std::string OptionTakesNoValueMessage(const std::string& option);
std::string OptionWithoutValueMessage(const std::string& option);
std::string NoListMessage();
// A value that is not one of the option's choices, which are given as "auto か sjis か utf-8":
//   --mode には single か continuous を指定してください（fast は使えません）
std::string BadChoiceMessage(std::string_view option, std::string_view choices,
                             const std::string& value);
// -o '': -o には保存先のファイル名を指定してください（空のファイル名は使えません）
std::string EmptyOutputNameMessage();
// --header '' or --body '': --header にはテンプレートのファイルの名前を指定してください（空の名前は
// 使えません）
std::string EmptyTemplateNameMessage(std::string_view option);
// LIST '': 録音リストのファイルの名前を指定してください（空の名前は使えません）
std::string EmptyListNameMessage();
// A --note that is not one of the names from lowest to highest:
//   --note には C1 から C6 までの音名を、C#4 のように大文字と # で指定してください（Db4 は
//   使えません）
std::string BadNoteNameMessage(std::string_view lowest, std::string_view highest,
                               const std::string& value);
// Every name and value the user gave goes into these messages through ShownName (see
// core/text/core_messages.h), so that a control character in it is shown escaped.

}  // namespace tovalune
