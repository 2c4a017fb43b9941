/*
 * Builds the Japanese texts that the command line shows and prints them line by line under the
 * program's name. The builders keep no state: each puts names, counts or option words into a fixed
 * sentence and returns it, leaving line places and the display of user-given names to the core's
 * helpers. A builder with two lines to say joins them with a line feed and relies on PrintMessage
 * to split them, so its text should not be streamed directly.
 */
#include "cli/cli_messages.h"

#include "core/text/core_messages.h"

namespace tovalune {

std::string OutputExistsMessage(const std::string& path) {
    return FileExistsMessage(path) + "（上書きするには --force を付けてください）";
}

// The singular form lets FileLinePlace add the brackets, while the plural one opens its own and
// puts FileLineWords inside. A count of 0 would take the plural form, so call this only when a
// line was found.
std::string SingleByteCharacterWarning(const std::string& listName, std::size_t first,
                                       std::size_t count) {
    std::string warning = count == 1 ? "警告: 半角文字があります" + FileLinePlace(listName, first)
                                     : "警告: " + std::to_string(count) +
                                           " 行に半角文字があります（最初は" +
                                           FileLineWords(listName, first) + "）";
    return warning +
           "\n警告: 半角文字の入った歌詞は、音源のどのエイリアスにも合わないことがあります"
           "（clean で取り除けます）";
}

std::string IgnoredAfterNulWarning(const std::string& listName, std::size_t line,
                                   std::uint64_t bytes, bool more) {
    return "警告: " + IgnoredAfterNulMessage(bytes, more, FileLinePlace(listName, line));
}

// Has no 警告 in front because Clean passes it as the reason of a FileCreateError. When more is set,
// bytes is only a lower bound: 12 then reads 12 バイト以上.
std::string DropsTextAfterNulReason(const std::string& listName, std::size_t line,
                                    std::uint64_t bytes, bool more) {
    return "NUL（U+0000）より後の " + std::to_string(bytes) + " バイト" + (more ? "以上" : "") +
           "が失われます" + FileLinePlace(listName, line) + "。ほかの名前で保存してください";
}

// Standard input's name is a fixed phrase, so it goes in without the word for file and without
// ShownName.
std::string LooksLikeUtf8Warning(const std::string& listName) {
    const std::string subject = listName == kStandardInputName
                                    ? std::string(kStandardInputName) + "は"
                                    : "ファイル " + ShownName(listName) + " は";
    return "警告: " + subject +
           " UTF-8 のようです（UTF-8 のリストなら --encoding auto か utf-8 で読めます）";
}

std::string CannotWriteStandardOutputMessage(const std::string& reason) {
    std::string message(kCannotWriteStandardOutputMessage);
    if (!reason.empty()) message += "\n" + reason;
    return message;
}

void PrintMessage(std::ostream& err, std::string_view message) {
    std::size_t start = 0;
    // The <= gives an empty message one prefixed line, and a message ending in a line feed a last
    // empty one. For "a\nb", start goes 0, 2, 4 and the loop ends after two lines.
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        err << kProgramName << ": " << message.substr(start, end - start) << '\n';
        start = end + 1;
    }
}

std::string HelpHintFor(std::string_view program) {
    return "詳しくは " + std::string(program) + " --help を実行してください";
}

// The commands are spelled out here and in the next two messages, so a new command has to be added
// to all three.
std::string NoCommandMessage() { return "コマンド（make か clean か check）を指定してください"; }

std::string OptionBeforeCommandMessage(const std::string& option) {
    return "オプション " + ShownName(option) +
           " の前にコマンド（make か clean か check）を指定してください";
}

std::string UnknownCommandMessage(const std::string& command) {
    return "コマンド " + ShownName(command) +
           " はありません（make か clean か check を指定してください）";
}

std::string ExtraArgumentMessage(const std::string& argument) {
    return "余分な引数 " + ShownName(argument) + " があります";
}

std::string UnknownOptionMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " はありません";
}

std::string OptionNotForCommandMessage(const std::string& option, std::string_view command) {
    return "オプション " + ShownName(option) + " は " + std::string(command) + " では使えません";
}

std::string OptionTakesNoValueMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " には値を指定できません";
}

std::string OptionWithoutValueMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " の値を指定してください";
}

std::string NoListMessage() { return "録音リストのファイルを指定してください"; }

namespace {

// The value refused, in the brackets that end a bad-value message; an empty value has no name
// to show ("--mode=" would read "（ は使えません）").
std::string RefusedValue(const std::string& value) {
    return value.empty() ? "（空の値は使えません）" : "（" + ShownName(value) + " は使えません）";
}

}  // namespace

// Only value passes through ShownName; option and choices go in as they are and must be the
// program's own words.
std::string BadChoiceMessage(std::string_view option, std::string_view choices,
                             const std::string& value) {
    return std::string(option) + " には " + std::string(choices) + " を指定してください" +
           RefusedValue(value);
}

namespace {

// The end of every message for an empty file name.
constexpr std::string_view kEmptyNameRefused =
    "ファイル名を指定してください（空のファイル名は使えません）";

}  // namespace

std::string EmptyOutputNameMessage() { return "-o には保存先の" + std::string(kEmptyNameRefused); }

std::string EmptyTemplateNameMessage(std::string_view option) {
    return std::string(option) + " にはテンプレートの" + std::string(kEmptyNameRefused);
}

std::string EmptyListNameMessage() { return "録音リストの" + std::string(kEmptyNameRefused); }

std::string BadNoteNameMessage(std::string_view lowest, std::string_view highest,
                               const std::string& value) {
    return "--note には " + std::string(lowest) + " から " + std::string(highest) +
           " までの音名を、C#4 のように大文字と # で指定してください" + RefusedValue(value);
}

}  // namespace tovalune
