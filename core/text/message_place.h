#pragma once
// Where a fault stands, in the one form every message gives it, full-width brackets included, so
// that the command line's and the window's messages cannot drift apart.

#include <cstddef>
#include <string>
#include <string_view>

namespace tovalune {

// The name that stands for standard input in messages.
inline constexpr std::string_view kStandardInputName = "標準入力";

// "ファイル list.txt の 3 行目", or "標準入力の 3 行目" when file is kStandardInputName: the words
// alone, for a message that says more inside its brackets.
std::string FileLineWords(const std::string& file, std::size_t line);

// "（ファイル list.txt の 3 行目）", or "（標準入力の 3 行目）".
std::string FileLinePlace(const std::string& file, std::size_t line);

// "（リストの 3 行目）": a line of the window's editor.
std::string ListLinePlace(std::size_t line);

// "（「後」の欄）": a field of the window, by its caption.
std::string FieldPlace(std::string_view caption);

// "（--prefix の値）": the value of a command-line option.
std::string OptionPlace(std::string_view option);

}  // namespace tovalune
