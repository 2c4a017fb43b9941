// Checking a fuzzed list against the UST the builder makes of it: the lyrics check counts are the
// UST's "Lyric=" lines but the closing notes', each with its count in first-seen order; its lines
// and notes are the UST's. What it says of the list as clean leaves it is what it says of clean's
// lines as they are; every sound is a unit of those lines, and every join of a vowel and a sound
// is either a lyric of their UST or named missing, never both.
//
// Input: one byte of options (bit 0: continuous mode, bit 1: withDash), then the list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reclist/boin_table.h"
#include "core/reclist/list_cleanup.h"
#include "core/reclist/mora_split.h"
#include "core/text/line_list.h"
#include "fuzz/fuzz_check.h"
#include "ust/list_check.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace {

using tovalune::LineList;
using tovalune::UstMode;
using tovalune::fuzz::Check;

constexpr std::string_view kLyricKey = "Lyric=";
constexpr std::string_view kClosingLyric = "Lyric=\x83\x81\x83\x67\x83\x8D";  // メトロ

const tovalune::TBoinTable& BoinTable() {
    static const tovalune::TBoinTable table = [] {
        tovalune::TBoinTable t;
        tovalune::FillBoinTable(t);
        return t;
    }();
    return table;
}

// The UST's lyrics in first-seen order with their counts, and how many closing notes it has.
class LyricsOfUst final : public tovalune::UstLineSink {
  public:
    void Line(std::string_view line) override {
        if (line == kClosingLyric) {
            ++closingNotes;
            return;
        }
        if (line.substr(0, kLyricKey.size()) != kLyricKey) return;
        line.remove_prefix(kLyricKey.size());
        ++notes;
        const auto it = std::find_if(lyrics.begin(), lyrics.end(),
                                     [line](const auto& entry) { return entry.first == line; });
        if (it == lyrics.end()) {
            lyrics.emplace_back(line, 1);
        } else {
            ++it->second;
        }
    }

    std::vector<std::pair<std::string, std::size_t>> lyrics;
    std::size_t notes = 0;
    std::size_t closingNotes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = tovalune::fuzz::AsBytes(data, size);
    tovalune::UstOptions options;
    if (!bytes.empty()) {
        const auto flags = static_cast<unsigned char>(bytes[0]);
        options.mode = (flags & 1) != 0 ? UstMode::continuous : UstMode::single;
        options.withDash = (flags & 2) != 0;
        bytes.remove_prefix(1);
    }
    LineList list;
    list.SetText(bytes);

    std::size_t lastLine = 0;
    bool linesInOrder = true;
    tovalune::ListChecker checker(options.mode, options.withDash, BoinTable(),
                                  [&](const tovalune::Finding& finding) {
                                      if (finding.kind == tovalune::FindingKind::noSounds) return;
                                      linesInOrder &= finding.line >= lastLine;
                                      lastLine = finding.line;
                                  });
    for (std::size_t n = 0; n < list.Count(); ++n) checker.Line(list[n]);
    const tovalune::ListCheckResult result = checker.Finish();
    Check(linesInOrder, "findings in list order");

    LyricsOfUst ust;
    tovalune::BuildUst(list, options, LineList{}, LineList{}, BoinTable(), ust);
    Check(result.lines == ust.closingNotes && result.lines == list.Count(),
          "one line for every closing note");
    Check(result.notes == ust.notes, "one note for every lyric of the UST");
    Check(result.lyrics.size() == ust.lyrics.size(), "as many distinct lyrics as the UST has");
    for (std::size_t i = 0; i < std::min(result.lyrics.size(), ust.lyrics.size()); ++i) {
        Check(result.lyrics[i].lyric == ust.lyrics[i].first &&
                  result.lyrics[i].count == ust.lyrics[i].second,
              "the lyrics and counts of the UST, in first-seen order");
    }

    // What clean leaves is what the list, cleaned, gives as it is.
    LineList cleanedList;
    cleanedList.SetText(bytes);
    tovalune::CleanList(cleanedList);
    tovalune::ListChecker cleanedChecker(options.mode, options.withDash, BoinTable());
    for (std::size_t n = 0; n < cleanedList.Count(); ++n) cleanedChecker.Line(cleanedList[n]);
    const tovalune::ListCheckResult ofCleaned = cleanedChecker.Finish();
    const tovalune::Recorded& after = result.cleaned;
    const tovalune::Recorded& cleanedAsIs = ofCleaned.asIs;
    Check(after.lines == cleanedAsIs.lines && after.lines == cleanedList.Count(), "clean's lines");
    Check(after.recordings == cleanedAsIs.recordings && after.emptyLines == cleanedAsIs.emptyLines,
          "clean's recordings and empty lines");
    Check(after.sounds == cleanedAsIs.sounds && after.aliases == cleanedAsIs.aliases,
          "the sounds and aliases of clean's lines");
    Check(after.missingHeads == cleanedAsIs.missingHeads &&
              after.unusedKana == cleanedAsIs.unusedKana &&
              after.missingJoins.size() == cleanedAsIs.missingJoins.size(),
          "the coverage of clean's lines");
    Check(!ofCleaned.cleanChanges, "clean's lines are clean");
    if (!result.cleanChanges) {
        Check(result.asIs.sounds == after.sounds && result.asIs.aliases == after.aliases,
              "a clean list is recorded as it is");
    }

    // The aliases of clean's lines are the lyrics of their UST that have a sound.
    LyricsOfUst cleanedUst;
    tovalune::BuildUst(cleanedList, options, LineList{}, LineList{}, BoinTable(), cleanedUst);
    std::set<std::string> lyrics;
    for (const auto& entry : cleanedUst.lyrics) lyrics.insert(entry.first);
    for (const std::string& alias : after.aliases) {
        Check(lyrics.contains(alias), "every alias is a lyric of clean's UST");
    }

    std::set<std::string> units;
    LineList split;
    for (std::size_t n = 0; n < cleanedList.Count(); ++n) {
        tovalune::SplitMora(cleanedList[n], split);
        for (std::size_t j = 0; j < split.Count(); ++j) units.emplace(split[j]);
    }
    const std::set<std::string> sounds(after.sounds.begin(), after.sounds.end());
    Check(sounds.size() == after.sounds.size(), "every sound once");
    Check(std::includes(units.begin(), units.end(), sounds.begin(), sounds.end()),
          "every sound is a unit of clean's lines");

    if (options.mode == UstMode::continuous) {
        std::size_t missing = 0;
        for (const tovalune::MissingJoin& join : after.missingJoins) {
            Check(join.lyric == result.vowels.at(join.vowel) + " " + join.sound,
                  "a join is the vowel, a blank and the sound");
            Check(!lyrics.contains(join.lyric), "a join named missing is no lyric of clean's UST");
        }
        for (const std::string& vowel : result.vowels) {
            for (const std::string& sound : after.sounds) {
                missing += lyrics.contains(vowel + " " + sound) ? 0 : 1;
            }
        }
        Check(missing == after.missingJoins.size(), "every join no lyric has is named missing");
    }
    return 0;
}
