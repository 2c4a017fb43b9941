#pragma once
// What the fuzz targets share: the failure report and the view of libFuzzer's input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tovalune::fuzz {

// A broken property ends the run the way a crash does, so libFuzzer keeps the input.
inline void Check(bool cond, const char* what) {
    if (cond) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// No lone surrogate: every high surrogate is followed by a low one, and no low one stands alone.
inline bool IsWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xDC00 && u <= 0xDFFF) return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
            ++i;
        }
    }
    return true;
}

inline std::string_view AsBytes(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tovalune::fuzz
