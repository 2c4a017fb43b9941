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

inline std::string_view AsBytes(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tovalune::fuzz
