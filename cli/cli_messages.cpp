#include "cli/cli_messages.h"

#include "core/text/core_messages.h"

namespace tovalune {

std::string OutputExistsMessage(const std::string& path) {
    return "ファイル " + ShownName(path) +
           " は既にあります（上書きするには --force を付けてください）";
}

std::string SingleByteCharacterWarning(const std::string& listName, std::size_t first,
                                       std::size_t count) {
    std::string warning = "警告: " + ShownName(listName) + " の " + std::to_string(first) + " 行目";
    if (count > 1) warning += "ほか全 " + std::to_string(count) + " 行";
    return warning + "に半角文字があります（clean で取り除けます）";
}

std::string NoCommandMessage() { return "コマンド（make か clean）を指定してください"; }

std::string OptionBeforeCommandMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " の前にコマンド（make か clean）を指定してください";
}

std::string UnknownCommandMessage(const std::string& command) {
    return "コマンド " + ShownName(command) + " はありません（make か clean を指定してください）";
}

std::string ExtraArgumentMessage(const std::string& argument) {
    return "余分な引数 " + ShownName(argument) + " があります";
}

std::string UnknownOptionMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " はありません";
}

std::string MakeOnlyOptionMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " は clean では使えません";
}

std::string OptionTakesNoValueMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " は値を取りません";
}

std::string OptionWithoutValueMessage(const std::string& option) {
    return "オプション " + ShownName(option) + " に値がありません";
}

std::string NoListMessage() { return "録音リストのファイルを指定してください"; }

std::string BadChoiceMessage(std::string_view option, std::string_view choices,
                             const std::string& value) {
    return std::string(option) + " には " + std::string(choices) + " を指定してください（" +
           ShownName(value) + " は使えません）";
}

std::string EmptyOutputNameMessage() {
    return "-o には保存するファイルの名前を指定してください（空の名前は使えません）";
}

std::string BadNoteNameMessage(std::string_view lowest, std::string_view highest,
                               const std::string& value) {
    return "--note には " + std::string(lowest) + " から " + std::string(highest) +
           " までの音名を指定してください（" + ShownName(value) + " は使えません）";
}

}  // namespace tovalune
