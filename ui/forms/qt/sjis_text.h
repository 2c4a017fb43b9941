#pragma once
// Where Shift-JIS bytes meet the widgets' Unicode text. User text crosses here and only here.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "core/text/sjis_string.h"

namespace tovalune {

// The bytes as widget text; bytes that do not decode travel as plane-15 code points, so
// ToSjis(ToQString(b)) == b for every byte string.
QString ToQString(std::string_view bytes);

// Widget text as bytes. Throws UnencodableCharError naming where (a place as core_messages.h
// gives it) for a character without a Shift-JIS form.
SjisString ToSjis(QStringView text, const std::string& where);

// Program text (captions, messages), which is UTF-8 in the source.
inline QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tovalune
