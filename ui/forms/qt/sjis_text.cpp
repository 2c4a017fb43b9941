/*
 * Passes text between CP932 bytes and Qt strings, with UTF-16 as the common form.
 */
#include "ui/forms/qt/sjis_text.h"

#include "core/text/cp932_codec.h"

namespace tovalune {

QString ToQString(std::string_view bytes) {
    const std::u16string text = DecodeCp932(bytes);
    // The cast works because QChar is one UTF-16 unit; QString copies the units.
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

SjisString ToSjis(QStringView text, const std::string& where) {
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    return EncodeCp932(view, where);
}

}  // namespace tovalune
