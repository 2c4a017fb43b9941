// Any byte string decoded to text and encoded again gives back the same bytes, through UTF-16 and
// through UTF-8, and the text holds nothing the editor would rewrite.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/cp932_codec.h"
#include "fuzz/fuzz_check.h"

namespace {

using tovalune::fuzz::Check;
using tovalune::fuzz::IsWellFormedUtf16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = tovalune::fuzz::AsBytes(data, size);

    const std::u16string text = tovalune::DecodeCp932(bytes);
    Check(IsWellFormedUtf16(text), "the decoded text is well-formed UTF-16");
    // The editor turns these into spaces or line breaks; CR is there only where the bytes hold it.
    const std::u16string_view rewritten = u"\r\u00A0\u2028\u2029\uFDD0\uFDD1";
    const bool hasCr = bytes.find('\r') != std::string_view::npos;
    Check(text.find_first_of(hasCr ? rewritten.substr(1) : rewritten) == std::u16string::npos,
          "the decoded text holds no character the editor rewrites");

    try {
        Check(tovalune::EncodeCp932(text, "fuzz") == bytes,
              "bytes -> UTF-16 -> bytes is the identity");
        const std::string utf8 = tovalune::DecodeCp932ToUtf8(bytes);
        Check(tovalune::EncodeCp932FromUtf8(utf8, "fuzz") == bytes,
              "bytes -> UTF-8 -> bytes is the identity");
    } catch (const tovalune::TovaluneError&) {
        Check(false, "decoded text encodes without an error");
    }
    return 0;
}
