// How much checking a recording list costs: `tovalune-cli check LIST`, as text and as JSON, on a
// list of a million lines against reading the same list through the tool and against `make -o` of
// it; its peak memory on that list, on one of the same length that repeats a list of a thousand
// lines (whose distinct lyrics and lines are few, but every line is a duplicate to report), and
// on two million lines of that kind not cleaned, every line a finding or more.

#include <cstdio>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/files/line_list_file.h"
#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"
#include "ust/ust_builder.h"

namespace tovalune::bench {
namespace {

constexpr int kLines = 1'000'000;
constexpr int kUncleanedLines = 2'000'000;
constexpr int kDistinctLines = 1'000;
constexpr int kRounds = 5;
constexpr double kTimeAim = 0.5;       // seconds for the million lines: well under one
constexpr double kMakeRatioAim = 1.0;  // no dearer than making the UST of the list
// Memory the child adds to what it starts with: all lines distinct, at most three times the
// list (the distinct lines are what a duplicate is found among); the same thousand lines over and
// over, less than the list, though the report names every one of its million lines.
constexpr double kDistinctListFactorAim = 3.0;
constexpr double kRepeatedListFactorAim = 1.0;
// Not cleaned, the findings are written as they are found and never held: the memory stays within
// this and the distinct lines, however many findings there are.
constexpr double kUncleanedFixedAimBytes = 64.0 * 1024 * 1024;

// Note units of a VCV list: plain kana, voiced ones, glides, katakana, "ん".
constexpr const char* kMorae[] = {
    "あ",   "い",   "う",   "え",   "お", "か", "き",   "く",   "け",   "こ",   "が",   "ぎ",
    "さ",   "し",   "す",   "ぜ",   "た", "ち", "つ",   "で",   "な",   "に",   "ぬ",   "ね",
    "の",   "は",   "ひ",   "ぶ",   "ぺ", "ま", "み",   "む",   "や",   "ゆ",   "よ",   "ら",
    "り",   "る",   "れ",   "ろ",   "わ", "を", "ん",   "きゃ", "しゅ", "ちょ", "にゃ", "りゅ",
    "ぎょ", "ふぁ", "てぃ", "でゅ", "ア", "カ", "キャ", "ヴァ",
};

// How a benchmark list is made.
enum class ListKind {
    unique,     // every line different
    repeated,   // the first kDistinctLines over and over
    uncleaned,  // the same, each line led by "_" and every third ending in a blank, as lists are
                // published for continuous recording
};

// kLines lines (kUncleanedLines not cleaned) of four to eight units, each different from every
// other when unique (its number written in its first four units, in base 56), else the first
// kDistinctLines of them over and over. No clean line has a finding of its own: only the repeated
// list's duplicates are findings.
std::string MakeList(ListKind kind) {
    const bool unique = kind == ListKind::unique;
    const int lines = kind == ListKind::uncleaned ? kUncleanedLines : kLines;
    std::vector<SjisString> morae;
    for (const char* mora : kMorae) morae.push_back(EncodeCp932FromUtf8(mora, "bench"));
    std::mt19937 random(20240603);
    std::uniform_int_distribution<std::size_t> pick(0, morae.size() - 1);
    std::uniform_int_distribution<int> more(0, 4);
    // Written straight into the list, so that the benchmark leaves no free memory behind for the
    // measured child to reuse unseen.
    std::string list;
    std::vector<std::string> repeated;
    for (int n = 0; n < lines; ++n) {
        if (!unique && n >= kDistinctLines) {
            list += repeated[static_cast<std::size_t>(n % kDistinctLines)];
            continue;
        }
        const std::size_t start = list.size();
        if (kind == ListKind::uncleaned) list += '_';
        for (std::size_t digit = 0, rest = static_cast<std::size_t>(n); digit < 4; ++digit) {
            list += morae[rest % morae.size()];
            rest /= morae.size();
        }
        for (int m = more(random); m > 0; --m) list += morae[pick(random)];
        if (kind == ListKind::uncleaned && n % 3 == 0) list += ' ';
        list += "\r\n";
        if (!unique) repeated.push_back(list.substr(start));
    }
    return list;
}

// Takes what it is given and keeps none of it, so that the report costs the measured child
// nothing beyond making it.
class DiscardingBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// check finds nothing or something; either is a run that counts. A failure ends the benchmark.
void RunCheck(const std::vector<std::string>& args) {
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    const int code = Run(args, out, err);
    if (code != 0 && code != 1) throw std::runtime_error("check failed: " + err.str());
}

int Main() {
    ScratchFolder folder;
    const std::string list = folder.File("list.txt");
    const std::string repeated = folder.File("repeated.txt");
    const std::string uncleaned = folder.File("uncleaned.txt");
    const std::string header = folder.File(std::string(kHeaderTemplateName));
    const std::string body = folder.File(std::string(kBodyTemplateName));
    const std::string ust = folder.File("out.ust");
    WriteWhole(list, MakeList(ListKind::unique));
    WriteWhole(repeated, MakeList(ListKind::repeated));
    WriteWhole(uncleaned, MakeList(ListKind::uncleaned));
    WriteWhole(header, "[#SETTING]\r\nTempo=120.00\r\n");
    WriteWhole(body, "Length=480\r\n");
    const std::vector<std::string> check{"check", list, "--format", "json"};
    const std::vector<std::string> checkText{"check", list};
    const std::vector<std::string> checkRepeated{"check", repeated, "--format", "json"};
    const std::vector<std::string> checkUncleaned{"check", uncleaned, "--format", "json"};
    const std::vector<std::string> checkUncleanedText{"check", uncleaned};
    const std::vector<std::string> make{"make",     list,   "-o",     ust, "--force",
                                        "--header", header, "--body", body};

    // Memory first, while the benchmark itself is still small: the child starts as its copy.
    const Memory memory = MeasureInChild([&check] { RunCheck(check); });
    const Memory repeatedMemory = MeasureInChild([&checkRepeated] { RunCheck(checkRepeated); });
    const Memory uncleanedMemory = MeasureInChild([&checkUncleaned] { RunCheck(checkUncleaned); });
    const Memory uncleanedTextMemory =
        MeasureInChild([&checkUncleanedText] { RunCheck(checkUncleanedText); });

    Best checking;
    Best checkingText;
    Best reading;
    Best making;
    for (int round = 0; round < kRounds; ++round) {
        checking.Add(SecondsOf([&check] { RunCheck(check); }));
        checkingText.Add(SecondsOf([&checkText] { RunCheck(checkText); }));
        reading.Add(SecondsOf([&list] {
            LineList lines;
            LoadLineListFromFile(lines, list);
        }));
        std::filesystem::remove(ust);
        making.Add(SecondsOf([&make] { RunCommand(make); }));
    }

    const auto listSize = static_cast<double>(std::filesystem::file_size(list));
    std::printf("check_list_bench: %d lines of 4 to 8 morae; best of %d rounds, taken in turn\n",
                kLines, kRounds);
    Print("list size", Fixed(MiB(listSize), 1, " MiB"));
    Print("check --format json", Fixed(checking.seconds, 3, " s") + "  (aim: at most " +
                                     Fixed(kTimeAim, 2) +
                                     (checking.seconds <= kTimeAim ? " s, met)" : " s, missed)"));
    Print("check (text)", Fixed(checkingText.seconds, 3, " s") + "  (aim: at most " +
                              Fixed(kTimeAim, 2) +
                              (checkingText.seconds <= kTimeAim ? " s, met)" : " s, missed)"));
    Print("reading the list through the tool (LineList)", Fixed(reading.seconds, 3, " s"));
    Print("make -o of the same list", Fixed(making.seconds, 3, " s"));
    Print("time, check / reading the list", Fixed(checking.seconds / reading.seconds, 2));
    Print("time, check / make -o", RatioWithAim(checking.seconds / making.seconds, kMakeRatioAim));
    const auto added = [](const Memory& m) {
        return static_cast<double>(m.peakKiB - m.baselineKiB) * 1024.0;
    };
    Print("memory at the child's start",
          Fixed(MiB(static_cast<double>(memory.baselineKiB) * 1024.0), 1, " MiB"));
    Print("memory added, every line distinct",
          MiBWithAim(added(memory), kDistinctListFactorAim * listSize));
    Print("memory added / list size, every line distinct", Fixed(added(memory) / listSize, 2));
    Print("memory added, " + std::to_string(kDistinctLines) + " lines repeated",
          MiBWithAim(added(repeatedMemory), kRepeatedListFactorAim * listSize));
    // The distinct lines of the uncleaned list: the first kDistinctLines of it.
    std::size_t distinctBytes = 0;
    {
        const std::string text = MakeList(ListKind::uncleaned);
        for (std::size_t at = 0, n = 0; n < kDistinctLines; ++n) {
            const std::size_t end = text.find('\n', at) + 1;
            distinctBytes += end - at;
            at = end;
        }
    }
    const double uncleanedAim = kUncleanedFixedAimBytes + static_cast<double>(distinctBytes);
    Print("uncleaned list: lines, size",
          std::to_string(kUncleanedLines) + ", " +
              Fixed(MiB(static_cast<double>(std::filesystem::file_size(uncleaned))), 1, " MiB"));
    Print("memory peak, uncleaned list, check --format json",
          MiBWithAim(static_cast<double>(uncleanedMemory.peakKiB) * 1024.0, uncleanedAim));
    Print("memory peak, uncleaned list, check (text)",
          MiBWithAim(static_cast<double>(uncleanedTextMemory.peakKiB) * 1024.0, uncleanedAim));
    return 0;
}

}  // namespace
}  // namespace tovalune::bench

int main() { return tovalune::bench::Guarded("check_list_bench", tovalune::bench::Main); }
