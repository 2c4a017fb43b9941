// How much cleaning a recording list costs beside merely copying it: the same command as
// `tovalune-cli clean LIST -o OUT` against a plain and a durable copy of the same list, and its
// peak memory.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/files/line_list_file.h"
#include "core/reclist/list_cleanup.h"
#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"

namespace tovalune::bench {
namespace {

constexpr int kLines = 1'000'000;
constexpr int kRounds = 5;
constexpr double kTimeAim = 1.5;
constexpr double kMemoryAim = 32.0 * 1024 * 1024;  // whatever the list's size: it is streamed

// Pieces of a dirty line: kana, the two blanks, and single-byte characters to be dropped.
constexpr const char* kKana[] = {"あ",   "か",   "さ",   "た", "な", "は", "ま", "や", "ら", "わ",
                                 "きゃ", "しゅ", "ちょ", "が", "ぱ", "ん", "ー", "ア", "ヴ"};
constexpr const char* kBlanks[] = {" ", "　"};
constexpr const char* kDropped[] = {"\t", "a", "1", ".", "ｱ"};

// Lines of two to four words, each of one to four kana, parted by half- or full-width blanks,
// with now and then a character the cleaning drops.
std::string MakeList() {
    const auto encode = [](const auto& texts) {
        std::vector<SjisString> bytes;
        for (const char* text : texts) bytes.push_back(EncodeCp932FromUtf8(text, "bench"));
        return bytes;
    };
    const std::vector<SjisString> kana = encode(kKana);
    const std::vector<SjisString> blanks = encode(kBlanks);
    const std::vector<SjisString> dropped = encode(kDropped);
    std::mt19937 random(20240602);
    const auto pick = [&random](const std::vector<SjisString>& from) -> const SjisString& {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::string list;
    for (int line = 0; line < kLines; ++line) {
        const int words = between(2, 4);
        for (int w = 0; w < words; ++w) {
            if (w > 0) list += blanks[static_cast<std::size_t>(w % 2)];
            for (int k = between(1, 4); k > 0; --k) list += pick(kana);
            if (between(0, 3) == 0) list += pick(dropped);
        }
        list += "\r\n";
    }
    return list;
}

int Main() {
    ScratchFolder folder;
    const std::string list = folder.File("list.txt");
    const std::string out = folder.File("cleaned.txt");
    const std::string copy = folder.File("copy.txt");
    WriteWhole(list, MakeList());
    const std::vector<std::string> clean{"clean", list, "-o", out, "--force"};

    // Memory first, while the benchmark itself is still small: the child starts as its copy.
    const Memory memory = MeasureInChild([&clean] { RunCommand(clean); });
    const Timings times = TimeAgainstCopy(clean, out, list, copy, kRounds);

    // The clean-up by itself, on the list already in memory: what cleaning adds to the reading
    // and writing that any command on the list does.
    // Beside it, the tool's own reading and saving of the list, which every command pays.
    LineList loaded;
    LoadLineListFromFile(loaded, list);
    Best cleanup;
    Best readAndSave;
    for (int round = 0; round < kRounds; ++round) {
        LineList lines = loaded;
        cleanup.Add(SecondsOf([&lines] { CleanList(lines); }));
        std::filesystem::remove(copy);
        readAndSave.Add(SecondsOf([&] {
            LineList read;
            LoadLineListFromFile(read, list);
            SaveLineListToFile(read, copy);
        }));
    }

    const auto mib = [](const std::string& path) {
        return Fixed(MiB(static_cast<double>(std::filesystem::file_size(path))), 1, " MiB");
    };
    std::printf("clean_list_bench: %d lines with blanks; best of %d rounds, taken in turn\n",
                kLines, kRounds);
    Print("list size", mib(list));
    Print("cleaned list size", mib(out));
    PrintTimings("clean -o", "the list", times, kTimeAim);
    Print("clean-up alone (the list in memory)", Fixed(cleanup.seconds, 3, " s"));
    Print("read and save through the tool, no clean-up", Fixed(readAndSave.seconds, 3, " s"));
    PrintMemory(memory, "list", static_cast<double>(std::filesystem::file_size(list)),
                "cleaned list", static_cast<double>(std::filesystem::file_size(out)), kMemoryAim);
    return 0;
}

}  // namespace
}  // namespace tovalune::bench

int main() { return tovalune::bench::Guarded("clean_list_bench", tovalune::bench::Main); }
