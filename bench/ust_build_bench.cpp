// How much making a UST costs beside merely copying the finished file: the same command as
// `tovalune-cli make LIST -o OUT` against a plain and a durable copy of the bytes it produced, its
// peak memory, which stays flat however long the list (read a line at a time) and grows with the
// longest line no more than that line's size twice, its time per line
// on lists of 4,000 to 6,000 lines, and on a list of a real list's size the streamed save against
// the way the tool saved before (the whole UST built as a line list, then written).

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/files/line_list_file.h"
#include "core/files/safe_file_writer.h"
#include "core/reclist/boin_table.h"
#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace tovalune::bench {
namespace {

constexpr int kLines = 100'000;
constexpr int kRealLines = 500;  // about the size of a published recording list
constexpr int kMoraePerLine = 8;
constexpr int kRounds = 5;
constexpr int kRealRounds = 40;
constexpr double kTimeAim = 1.3;
constexpr double kRealTimeAim = 1.0;                    // not slower than before
constexpr double kFixedMemoryAim = 32.0 * 1024 * 1024;  // whatever the list's length
constexpr int kShortLists[] = {200'000, 2'000'000};     // lines of one mora, for memory alone
constexpr std::size_t kLongLineBytes = std::size_t{64} << 20;  // one line, for memory alone
constexpr int kStepLines[] = {4'000, 4'500, 5'000, 5'500, 6'000};
constexpr int kStepRounds = 15;
constexpr double kStepAim = 1.2;  // time per line at the longest against the shortest
constexpr std::size_t kPiece = std::size_t{1} << 16;  // as the line writer hands them over

// Each entry is one note unit: plain kana, voiced ones, glides, long vowels, katakana.
constexpr const char* kMorae[] = {
    "あ",   "い",   "う",   "え",   "お",   "か",   "き", "く", "け",   "こ",   "が",   "ぎ",
    "さ",   "し",   "す",   "ぜ",   "た",   "ち",   "つ", "で", "な",   "に",   "ぬ",   "ね",
    "の",   "は",   "ひ",   "ぶ",   "ぺ",   "ま",   "み", "む", "や",   "ゆ",   "よ",   "ら",
    "り",   "る",   "れ",   "ろ",   "わ",   "を",   "ん", "っ", "きゃ", "しゅ", "ちょ", "にゃ",
    "りゅ", "ぎょ", "ふぁ", "てぃ", "でゅ", "かー", "ア", "カ", "キャ", "ヴァ", "ツィ", "ン",
};

std::string MakeList(int lines, int moraePerLine = kMoraePerLine) {
    std::vector<SjisString> morae;
    for (const char* mora : kMorae) morae.push_back(EncodeCp932FromUtf8(mora, "bench"));
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::size_t> pick(0, morae.size() - 1);
    std::string list;
    for (int line = 0; line < lines; ++line) {
        for (int m = 0; m < moraePerLine; ++m) list += morae[pick(random)];
        list += "\r\n";
    }
    return list;
}

constexpr const char* kHeader =
    "[#VERSION]\r\nUST Version1.2\r\n[#SETTING]\r\nTempo=120.00\r\nTracks=1\r\n"
    "ProjectName=bench\r\nVoiceDir=%VOICE%uta\r\nOutFile=bench.wav\r\nCacheDir=bench.cache\r\n"
    "Tool1=wavtool.exe\r\nTool2=resampler.exe\r\nMode2=True\r\n";
constexpr const char* kBody = "Length=480\r\nIntensity=100\r\nModulation=0\r\nVelocity=100\r\n";

// Counts what it is handed, so that writing costs nothing but the call.
struct Discard {
    std::size_t bytes = 0;
    std::function<void(std::string_view)> write = [this](std::string_view p) { bytes += p.size(); };
};

// The large list through the command line, against copies of the UST it made.
void LargeList(const ScratchFolder& folder, const std::string& header, const std::string& body) {
    const std::string list = folder.File("list.txt");
    const std::string out = folder.File("out.ust");
    const std::string copy = folder.File("copy.ust");
    WriteWhole(list, MakeList(kLines));
    const std::vector<std::string> make{"make",     list,   "-o",     out, "--force",
                                        "--header", header, "--body", body};

    // Memory first, while the benchmark itself is still small: the child starts as its copy.
    const Memory memory = MeasureInChild([&make] { RunCommand(make); });
    const auto listSize = static_cast<double>(std::filesystem::file_size(list));
    const auto outputSize = static_cast<double>(std::filesystem::file_size(out));
    const Timings times = TimeAgainstCopy(make, out, out, copy, kRounds);

    // Where make's time goes: the assembly with nothing written, and the safe save of the
    // finished bytes with nothing assembled, handed over in the pieces make writes.
    LineList input;
    LoadLineListFromFile(input, list);
    LineList headerLines;
    LoadLineListFromFile(headerLines, header);
    LineList bodyLines;
    LoadLineListFromFile(bodyLines, body);
    TBoinTable table;
    FillBoinTable(table);
    std::string bytes;
    WriteUst(input, UstOptions{}, headerLines, bodyLines, table,
             [&bytes](std::string_view piece) { bytes.append(piece); });
    Best assembly;
    Best save;
    Discard discard;
    for (int round = 0; round < kRounds; ++round) {
        assembly.Add(SecondsOf(
            [&] { WriteUst(input, UstOptions{}, headerLines, bodyLines, table, discard.write); }));
        std::filesystem::remove(copy);
        save.Add(SecondsOf([&] {
            SaveFileSafely(
                copy,
                [&bytes](FileSink& file) {
                    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
                        file.Write(std::string_view(bytes).substr(at, kPiece));
                    }
                },
                Overwrite::allow);
        }));
    }

    std::printf("ust_build_bench: %d lines of %d morae; best of %d rounds, taken in turn\n", kLines,
                kMoraePerLine, kRounds);
    Print("list size", Fixed(MiB(listSize), 1, " MiB"));
    Print("UST size", Fixed(MiB(outputSize), 1, " MiB"));
    PrintTimings("make -o", "the UST", times, kTimeAim);
    Print("assembly alone, nothing written", Fixed(assembly.seconds, 3, " s"));
    Print("safe save of the finished UST alone", Fixed(save.seconds, 3, " s"));
    Print("time, safe save alone / durable copy", Fixed(save.seconds / times.durable, 2));
    Print("time, (assembly + safe save) / make -o",
          Fixed((assembly.seconds + save.seconds) / times.command, 2));
    PrintMemory(memory, "list", listSize, "UST", outputSize, kFixedMemoryAim);
}

// make's peak at two list lengths ten times apart, the UST going to /dev/null, which is written
// straight: memory alone, no disk in the way.
void FlatMemory(const ScratchFolder& folder, const std::string& header, const std::string& body) {
    std::printf("ust_build_bench: make's peak memory by list length, lines of one mora\n");
    for (const int lines : kShortLists) {
        const std::string list = folder.File("short.txt");
        WriteWhole(list, MakeList(lines, 1));
        const auto listSize = static_cast<double>(std::filesystem::file_size(list));
        const Memory memory = MeasureInChild([&] {
            RunCommand({"make", list, "-o", "/dev/null", "--header", header, "--body", body});
        });
        const double peak = static_cast<double>(memory.peakKiB) * 1024.0;
        const std::string at = " at " + std::to_string(lines) + " lines";
        Print("list size" + at, Fixed(MiB(listSize), 1, " MiB"));
        Print("memory before the work (child)" + at,
              Fixed(MiB(static_cast<double>(memory.baselineKiB) * 1024.0), 1, " MiB"));
        Print("memory peak (child)" + at, MiBWithAim(peak, kFixedMemoryAim));
        std::filesystem::remove(list);
    }
}

// make's peak on a list of one long line, the UST going to /dev/null: what may be held is the fixed
// part, the line twice (as it is cut out, and its copy while that grows) and the templates, however
// many notes the line makes.
void LongLine(const ScratchFolder& folder, const std::string& header, const std::string& body) {
    const std::string list = folder.File("long.txt");
    std::string line = MakeList(1, static_cast<int>(kLongLineBytes / 2));
    line.resize(kLongLineBytes);  // a cut at a lead byte is a one-byte character, as good as any
    line += "\r\n";
    WriteWhole(list, line);
    line.clear();
    line.shrink_to_fit();
    const Memory memory = MeasureInChild([&] {
        RunCommand({"make", list, "-o", "/dev/null", "--header", header, "--body", body});
    });
    const auto lineSize = static_cast<double>(kLongLineBytes);
    const auto templates =
        static_cast<double>(std::filesystem::file_size(header) + std::filesystem::file_size(body));
    const double peak = static_cast<double>(memory.peakKiB) * 1024.0;
    std::printf("ust_build_bench: make's peak memory on a list of one line\n");
    Print("longest line", Fixed(MiB(lineSize), 1, " MiB"));
    Print("memory before the work (child)",
          Fixed(MiB(static_cast<double>(memory.baselineKiB) * 1024.0), 1, " MiB"));
    Print("memory peak (child), one long line",
          MiBWithAim(peak, kFixedMemoryAim + 2 * lineSize + templates));
    Print("memory, peak / longest line", Fixed(peak / lineSize, 2));
    std::filesystem::remove(list);
}

// make -o's time per line on lists a little longer than a real one, each length timed in turn, so
// that a cost that sets in at some size shows as a step.
void TimePerLine(const ScratchFolder& folder, const std::string& header, const std::string& body) {
    const std::string longest = MakeList(kStepLines[std::size(kStepLines) - 1]);
    std::vector<std::string> lists;
    std::vector<Best> best(std::size(kStepLines));
    for (std::size_t k = 0; k < std::size(kStepLines); ++k) {
        lists.push_back(folder.File("step" + std::to_string(k) + ".txt"));
        // The first lines of one list, so that only the length differs.
        std::size_t end = 0;
        for (int n = 0; n < kStepLines[k]; ++n) end = longest.find('\n', end) + 1;
        WriteWhole(lists[k], longest.substr(0, end));
    }
    const std::string out = folder.File("step.ust");
    for (int round = 0; round < kStepRounds; ++round) {
        for (std::size_t k = 0; k < lists.size(); ++k) {
            std::filesystem::remove(out);
            best[k].Add(SecondsOf([&] {
                RunCommand({"make", lists[k], "-o", out, "--header", header, "--body", body});
            }));
        }
    }
    std::printf("ust_build_bench: make -o, time per line; best of %d rounds, taken in turn\n",
                kStepRounds);
    for (std::size_t k = 0; k < lists.size(); ++k) {
        Print("time per line at " + std::to_string(kStepLines[k]) + " lines",
              Fixed(best[k].seconds / kStepLines[k] * 1e6, 2, " us"));
    }
    const auto perLine = [&](std::size_t k) { return best[k].seconds / kStepLines[k]; };
    double largestStep = 0;
    for (std::size_t k = 1; k < lists.size(); ++k) {
        largestStep = std::max(largestStep, perLine(k) / perLine(k - 1));
    }
    Print("time per line, largest step between neighbours", RatioWithAim(largestStep, kStepAim));
    Print("time per line, longest / shortest",
          RatioWithAim(perLine(lists.size() - 1) / perLine(0), kStepAim));
}

// A list of a real list's size, in process: the streamed save and assembly against the way of
// before, each pair taken in turn.
void RealList(const ScratchFolder& folder, const LineList& header, const LineList& body) {
    LineList input;
    input.SetText(MakeList(kRealLines));
    const UstOptions options;
    TBoinTable table;
    FillBoinTable(table);
    const std::string streamedPath = folder.File("streamed.ust");
    const std::string inMemoryPath = folder.File("in-memory.ust");

    Best streamedSave;
    Best inMemorySave;
    Best streamedBuild;
    Best inMemoryBuild;
    Discard discard;
    for (int round = 0; round < kRealRounds; ++round) {
        std::filesystem::remove(streamedPath);
        streamedSave.Add(SecondsOf([&] {
            SaveUstToFile(streamedPath, input, options, header, body, table, Overwrite::allow);
        }));
        std::filesystem::remove(inMemoryPath);
        inMemorySave.Add(SecondsOf([&] {
            SaveLineListToFile(BuildUst(input, options, header, body, table), inMemoryPath);
        }));
        streamedBuild.Add(
            SecondsOf([&] { WriteUst(input, options, header, body, table, discard.write); }));
        inMemoryBuild.Add(SecondsOf(
            [&] { BuildUst(input, options, header, body, table).WriteTo(discard.write); }));
    }
    if (std::filesystem::file_size(streamedPath) != std::filesystem::file_size(inMemoryPath)) {
        throw std::runtime_error("the two ways saved different files");
    }

    std::printf("ust_build_bench: %d lines of %d morae; best of %d rounds, taken in turn\n",
                kRealLines, kMoraePerLine, kRealRounds);
    Print("UST size",
          Fixed(MiB(static_cast<double>(std::filesystem::file_size(streamedPath))), 2, " MiB"));
    Print("save, streamed (SaveUstToFile)", Fixed(streamedSave.seconds * 1e3, 3, " ms"));
    Print("save, built in memory, then written", Fixed(inMemorySave.seconds * 1e3, 3, " ms"));
    Print("time, save streamed / in memory",
          RatioWithAim(streamedSave.seconds / inMemorySave.seconds, kRealTimeAim));
    Print("assembly alone, streamed", Fixed(streamedBuild.seconds * 1e3, 3, " ms"));
    Print("assembly alone, in memory", Fixed(inMemoryBuild.seconds * 1e3, 3, " ms"));
    Print("time, assembly streamed / in memory",
          RatioWithAim(streamedBuild.seconds / inMemoryBuild.seconds, kRealTimeAim));
}

int Main() {
    ScratchFolder folder;
    const std::string header = folder.File(std::string(kHeaderTemplateName));
    const std::string body = folder.File(std::string(kBodyTemplateName));
    WriteWhole(header, kHeader);
    WriteWhole(body, kBody);
    // Memory first, while the benchmark itself is still small: each child starts as its copy.
    FlatMemory(folder, header, body);
    LongLine(folder, header, body);
    LargeList(folder, header, body);
    TimePerLine(folder, header, body);
    LineList headerLines;
    headerLines.SetText(kHeader);
    LineList bodyLines;
    bodyLines.SetText(kBody);
    RealList(folder, headerLines, bodyLines);
    return 0;
}

}  // namespace
}  // namespace tovalune::bench

int main() { return tovalune::bench::Guarded("ust_build_bench", tovalune::bench::Main); }
