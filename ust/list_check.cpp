#include "ust/list_check.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "core/reclist/list_cleanup.h"
#include "core/reclist/mora_split.h"
#include "core/text/cp932_codec.h"
#include "ust/note_lyric.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr unsigned kFullWidthBlank = 0x8140;  // "　", which clean breaks lines at

// A unit UTAU can have a sample for: a kana that starts a sound, then kana only.
bool IsSound(std::string_view unit) {
    return unit.size() >= 2 && IsMoraStart(unit.substr(0, 2)) && KanaOnly(unit) == unit;
}

}  // namespace

// The distinct lines' bytes, back to back in large blocks, never moved.
class ListChecker::TextStore {
  public:
    std::string_view Keep(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(limit_ - cursor_)) {
            // Small for a small list, up to a size that makes allocations rare for a long one.
            const std::size_t block = kFirstBlock << std::min<std::size_t>(blocks_.size(), 8);
            const std::size_t size = std::max(block, text.size());
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            cursor_ = blocks_.back().get();
            limit_ = cursor_ + size;
        }
        if (!text.empty()) std::memcpy(cursor_, text.data(), text.size());
        const std::string_view kept(cursor_, text.size());
        cursor_ += text.size();
        return kept;
    }

  private:
    static constexpr std::size_t kFirstBlock = std::size_t{1} << 12;  // 4 KiB, up to 1 MiB
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};

ListChecker::ListChecker(UstMode mode, bool withDash, const TBoinTable& table)
    : table_(table),
      vowels_(table),
      lastCleanFinding_(kNone),
      lineTexts_(std::make_unique<TextStore>()) {
    options_.mode = mode;
    options_.withDash = withDash;
    result_.mode = mode;
    result_.withDash = withDash;
}

ListChecker::~ListChecker() = default;

void ListChecker::Line(std::string_view sjis, std::string_view original) {
    Analyse(sjis, original, false);
}

void ListChecker::Line(std::string_view sjis) { Analyse(sjis, {}, true); }

void ListChecker::AddFinding(FindingKind kind, std::string_view sjis, std::string_view original,
                             bool decoded) {
    Finding finding;
    finding.kind = kind;
    finding.lines = {number_};
    finding.text = decoded ? DecodeCp932ToUtf8(sjis) : std::string(original);
    result_.findings.push_back(std::move(finding));
}

void ListChecker::Count(std::string_view lyric, std::string_view unit) {
    const auto found = lyricIndex_.find(lyric);
    if (found != lyricIndex_.end()) {
        ++entries_[found->second].count;
        return;
    }
    entries_.push_back({SjisString(lyric), SjisString(unit), 1});
    lyricIndex_.emplace(entries_.back().lyric, entries_.size() - 1);
}

void ListChecker::Analyse(std::string_view sjis, std::string_view original, bool decoded) {
    ++number_;
    ++result_.lines;
    const bool continuous = options_.mode == UstMode::continuous;
    auto& findings = result_.findings;

    if (!sjis.empty()) {
        const auto seen = seenLines_.find(sjis);
        if (seen == seenLines_.end()) {
            seenLines_.emplace(lineTexts_->Keep(sjis), SeenLine{number_, kNone});
        } else {
            SeenLine& line = seen->second;
            if (line.finding == kNone) {
                line.finding = findings.size();
                AddFinding(FindingKind::duplicate, sjis, original, decoded);
                findings.back().lines = {line.first, number_};
            } else {
                findings[line.finding].lines.push_back(number_);
            }
        }
    }

    std::size_t kept = 0;
    bool cut = false;
    const bool endsWithBlank = CleanLine(
        sjis, [&kept](std::size_t from, std::size_t to) { kept += to - from; },
        [&cut] { cut = true; });
    lastCleanFinding_ = kNone;
    if (cut || kept != sjis.size()) {
        lastCleanFinding_ = findings.size();
        lastEndsWithBlank_ = endsWithBlank;
        AddFinding(FindingKind::clean, sjis, original, decoded);
        // What clean makes of it, in the pieces it breaks it into.
        std::vector<SjisString> pieces(1);
        CleanLine(
            sjis,
            [&](std::size_t from, std::size_t to) {
                pieces.back().append(sjis.substr(from, to - from));
            },
            [&pieces] { pieces.emplace_back(); });
        Finding& finding = findings.back();
        for (const SjisString& piece : pieces) finding.cleaned.push_back(DecodeCp932ToUtf8(piece));
        finding.blanks = cut;
        // Whatever is neither kept nor a blank is dropped.
        std::size_t blankBytes = 0;
        for (std::size_t at = 0; at < sjis.size();) {
            const bool pair = IsLeadByte(ByteAt(sjis, at)) && at + 1 < sjis.size();
            if (ByteAt(sjis, at) == ' ') ++blankBytes;
            if (pair && PairCode(sjis, at) == kFullWidthBlank) blankBytes += 2;
            at += pair ? 2 : 1;
        }
        finding.singleBytes = kept + blankBytes != sjis.size();
    }

    SplitMora(sjis, units_);
    const std::size_t unitCount = units_.Count();
    result_.notes += unitCount;
    lineLyrics_.resize(std::max(lineLyrics_.size(), unitCount));
    std::vector<std::size_t> blankJoins;
    for (std::size_t j = 0; j < unitCount; ++j) {
        SjisString& lyric = lineLyrics_[j];
        lyric.clear();
        if (AppendNoteLyric(lyric, options_, vowels_, units_, j) == LyricJoin::blank) {
            blankJoins.push_back(j);
        }
        Count(lyric, units_[j]);
    }

    // Characters taken as SplitMora takes them, each with the unit it falls in.
    std::vector<std::string> strange;
    std::vector<std::string> strangeLyrics;
    std::size_t unit = 0;
    std::size_t unitEnd = unitCount > 0 ? units_[0].size() : 0;
    for (std::size_t at = 0; at < sjis.size();) {
        while (at >= unitEnd && unit + 1 < unitCount) unitEnd += units_[++unit].size();
        const bool pair = IsLeadByte(ByteAt(sjis, at)) && at + 1 < sjis.size();
        const std::size_t length = pair ? 2 : 1;
        // A lone lead byte at the end stays through clean, so it is reported here.
        const bool odd =
            pair ? !IsKanaCode(PairCode(sjis, at)) && PairCode(sjis, at) != kFullWidthBlank
                 : IsLeadByte(ByteAt(sjis, at));
        if (odd) {
            std::string character = DecodeCp932ToUtf8(sjis.substr(at, length));
            if (std::find(strange.begin(), strange.end(), character) == strange.end()) {
                strange.push_back(std::move(character));
            }
            std::string lyric = DecodeCp932ToUtf8(lineLyrics_[unit]);
            if (strangeLyrics.empty() || strangeLyrics.back() != lyric) {
                strangeLyrics.push_back(std::move(lyric));
            }
        }
        at += length;
    }
    if (!strange.empty()) {
        AddFinding(FindingKind::notKana, sjis, original, decoded);
        findings.back().characters = std::move(strange);
        findings.back().lyrics = std::move(strangeLyrics);
    }

    if (sjis.empty()) AddFinding(FindingKind::empty, sjis, original, decoded);
    if (unitCount > kLongestSpanUnits) {
        AddFinding(FindingKind::tooLong, sjis, original, decoded);
        findings.back().units = unitCount;
    }
    if (continuous && !blankJoins.empty()) {
        AddFinding(FindingKind::blankJoin, sjis, original, decoded);
        for (const std::size_t j : blankJoins) {
            findings.back().lyrics.push_back(DecodeCp932ToUtf8(lineLyrics_[j]));
        }
    }
}

void ListChecker::Coverage() {
    // Each vowel of the table once, in table order, with the first kana that ends on it.
    std::vector<SjisString> ending;
    for (const TBoin& entry : table_) {
        if (std::find(result_.vowels.begin(), result_.vowels.end(), entry.vowel) ==
            result_.vowels.end()) {
            result_.vowels.push_back(entry.vowel);
            ending.push_back(entry.kana);
        }
    }
    if (options_.mode == UstMode::continuous) {
        for (std::size_t v = 0; v < ending.size(); ++v) {
            for (const SjisString& sound : result_.sounds) {
                const LineList pair{ending[v], sound};
                SjisString joined;
                AppendNoteLyric(joined, options_, vowels_, pair, 1);
                if (!lyricIndex_.contains(joined)) {
                    result_.missingJoins.push_back({v, sound, std::move(joined)});
                }
            }
        }
        return;
    }
    result_.vowels.clear();
    std::unordered_set<std::string_view> starts;
    for (const SjisString& sound : result_.sounds)
        starts.insert(std::string_view(sound).substr(0, 2));
    for (const TBoin& entry : table_) {
        if (IsMoraStart(entry.kana) && !starts.contains(entry.kana)) {
            result_.unusedKana.push_back(entry.kana);
        }
    }
}

ListCheckResult ListChecker::Finish() {
    // Clean drops the empty rest after a blank that ends the list's last line.
    if (lastCleanFinding_ != kNone && lastEndsWithBlank_) {
        result_.findings[lastCleanFinding_].cleaned.pop_back();
    }
    std::stable_sort(
        result_.findings.begin(), result_.findings.end(), [](const Finding& a, const Finding& b) {
            return a.lines.front() != b.lines.front() ? a.lines.front() < b.lines.front()
                                                      : a.kind < b.kind;
        });
    std::unordered_set<std::string_view> sounds;
    for (LyricEntry& entry : entries_) {
        if (IsSound(entry.unit) && sounds.insert(entry.unit).second) {
            result_.sounds.push_back(entry.unit);
        }
        result_.lyrics.push_back({std::move(entry.lyric), entry.count});
    }
    lyricIndex_.clear();
    for (std::size_t i = 0; i < result_.lyrics.size(); ++i) {
        lyricIndex_.emplace(result_.lyrics[i].lyric, i);
    }
    Coverage();
    return std::move(result_);
}

}  // namespace tovalune
