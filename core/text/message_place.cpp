/*
 * Builds the Japanese phrases that tell where a fault stands; FileLinePlace only puts brackets
 * around FileLineWords, so both name a file the same way.
 */
#include "core/text/message_place.h"

namespace tovalune {

std::string FileLineWords(const std::string& file, std::size_t line) {
    // The number is printed as passed, with nothing added: 3 gives "3 行目".
    const std::string number = std::to_string(line);
    if (file == kStandardInputName)
        return std::string(kStandardInputName) + "の " + number + " 行目";
    return "ファイル " + file + " の " + number + " 行目";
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

}  // namespace tovalune
