#pragma once
// Every message the core puts into its errors, worded in this one place (UTF-8, Japanese); the
// reason lines of file errors are the files part's (core/files/file_error.h).

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/text_fault.h"

namespace tovalune {

// The name that stands for standard input in messages.
inline constexpr std::string_view kStandardInputName = "標準入力";

// name with every control character (0x00-0x1F and 0x7F) written out as \t, \n, \r or \xHH
// (lowercase digits), so that a name cannot end a message's line and forge lines of its own,
// nor reach a terminal as an escape sequence. Everything else, backslashes included, stays as it
// is. "a\nb" gives "a\\nb", "\x1b[2J" gives "\\x1b[2J". Every file name and every value the
// user gave goes into a message through it.
std::string ShownName(std::string_view name);

// The place of a line in a file for messages: "ファイル list.txt の 3 行目", or "標準入力の 3 行目"
// for kStandardInputName.
std::string FileLinePlace(const std::string& file, std::size_t line);

// The message for fault, at where (a place such as FileLinePlace gives, or "3 行目"):
//   notUtf8        UTF-8 として読めないバイト 0xE3 があります（ファイル a.txt の 2 行目）
//   unencodable    文字「①」(U+2460) は Shift-JIS で表せません（3 行目）; a control character or
//                  a surrogate is named by its code point alone: 文字 U+0007 は ...
//   loneSurrogate  UTF-16 として読めない組になっていないサロゲート U+D800 があります（...）
//   oddByte        UTF-16 として読めない半端なバイトがあります（...）
std::string TextFaultMessage(const TextFault& fault, const std::string& where);

// Text handed to the tool (a command-line argument) that is not UTF-8, at where:
// UTF-8 として読めない文字があります（--prefix の値）.
std::string NotUtf8TextMessage(const std::string& where);

// "ファイル list.txt は開けません": the file could not be opened or read; path through ShownName,
// as in every message that names a file.
std::string CannotOpenFileMessage(const std::string& path);

// A line or the bytes held to read the file took more memory than there is:
//   ファイル big.txt は開けません
//   メモリが足りません
std::string NoMemoryToReadMessage(const std::string& path);

// "ファイル out.ust を作成できません": the file could not be created or written.
std::string CannotCreateFileMessage(const std::string& path);

}  // namespace tovalune
