// How much making a UST costs beside merely copying the finished file: the same command as
// `tovalune-cli make LIST -o OUT`, against one read and one write of the bytes it produced.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/cp932_codec.h"

namespace tovalune::bench {
namespace {

constexpr int kLines = 100'000;
constexpr int kMoraePerLine = 8;
constexpr int kRounds = 5;
constexpr double kTimeAim = 1.5;
constexpr double kMemoryAim = 2.0;

// Each entry is one note unit: plain kana, voiced ones, glides, long vowels, katakana.
constexpr const char* kMorae[] = {
    "あ",   "い",   "う",   "え",   "お",   "か",   "き", "く", "け",   "こ",   "が",   "ぎ",
    "さ",   "し",   "す",   "ぜ",   "た",   "ち",   "つ", "で", "な",   "に",   "ぬ",   "ね",
    "の",   "は",   "ひ",   "ぶ",   "ぺ",   "ま",   "み", "む", "や",   "ゆ",   "よ",   "ら",
    "り",   "る",   "れ",   "ろ",   "わ",   "を",   "ん", "っ", "きゃ", "しゅ", "ちょ", "にゃ",
    "りゅ", "ぎょ", "ふぁ", "てぃ", "でゅ", "かー", "ア", "カ", "キャ", "ヴァ", "ツィ", "ン",
};

std::string MakeList() {
    std::vector<SjisString> morae;
    for (const char* mora : kMorae) morae.push_back(EncodeCp932FromUtf8(mora, "bench"));
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, morae.size() - 1);
    std::string list;
    for (int line = 0; line < kLines; ++line) {
        for (int m = 0; m < kMoraePerLine; ++m) list += morae[pick(random)];
        list += "\r\n";
    }
    return list;
}

constexpr const char* kHeader =
    "[#VERSION]\r\nUST Version1.2\r\n[#SETTING]\r\nTempo=120.00\r\nTracks=1\r\n"
    "ProjectName=bench\r\nVoiceDir=%VOICE%uta\r\nOutFile=bench.wav\r\nCacheDir=bench.cache\r\n"
    "Tool1=wavtool.exe\r\nTool2=resampler.exe\r\nMode2=True\r\n";
constexpr const char* kBody = "Length=480\r\nIntensity=100\r\nModulation=0\r\nVelocity=100\r\n";

int Main() {
    ScratchFolder folder;
    const std::string list = folder.File("list.txt");
    const std::string header = folder.File("temp_header.txt");
    const std::string body = folder.File("temp_body.txt");
    const std::string out = folder.File("out.ust");
    const std::string copy = folder.File("copy.ust");
    WriteWhole(list, MakeList());
    WriteWhole(header, kHeader);
    WriteWhole(body, kBody);
    const std::vector<std::string> make{"make",     list,   "-o",     out, "--force",
                                        "--header", header, "--body", body};

    // Memory first, while the benchmark itself is still small: the child starts as its copy.
    const Memory memory = MeasureInChild([&make] { RunCommand(make); });
    const auto outputSize = static_cast<double>(std::filesystem::file_size(out));

    const Timings times = TimeAgainstCopy(make, out, out, copy, kRounds);

    const double outputMiB = outputSize / (1024.0 * 1024.0);
    const double peak = static_cast<double>(memory.peakKiB) * 1024.0;
    const double baseline = static_cast<double>(memory.baselineKiB) * 1024.0;
    std::printf("ust_build_bench: %d lines of %d morae; best of %d rounds, taken in turn\n", kLines,
                kMoraePerLine, kRounds);
    Print("UST size",
          Fixed(outputMiB, 1, " MiB (") + std::to_string(std::size_t(outputSize)) + " bytes)");
    PrintTimings("make -o", "the UST", times, kTimeAim);
    Print("memory before the work (child)", Fixed(baseline / (1024.0 * 1024.0), 1, " MiB"));
    Print("memory peak (child)", Fixed(peak / (1024.0 * 1024.0), 1, " MiB"));
    Print("memory, (peak - before) / UST size",
          RatioWithAim((peak - baseline) / outputSize, kMemoryAim));
    Print("memory, peak / UST size", RatioWithAim(peak / outputSize, kMemoryAim));
    return 0;
}

}  // namespace
}  // namespace tovalune::bench

int main() { return tovalune::bench::Guarded("ust_build_bench", tovalune::bench::Main); }
