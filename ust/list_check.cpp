#include "ust/list_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "core/reclist/list_cleanup.h"
#include "core/reclist/mora_split.h"
#include "core/text/cp932_codec.h"
#include "ust/note_lyric.h"
#include "ust/text_index.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::uint32_t kNoUnit = static_cast<std::uint32_t>(-1);  // before a line's first unit
constexpr unsigned kFullWidthBlank = 0x8140;  // "　", which clean breaks lines at

// A unit UTAU can have a sample for: a kana that starts a sound, then kana only.
bool IsSound(std::string_view unit) {
    return unit.size() >= 2 && IsMoraStart(unit.substr(0, 2)) && KanaOnly(unit) == unit;
}

}  // namespace

// The distinct lines of the list, each with the number of the line it first stood on: that
// number, the line's length (a varint) and its bytes back to back in blocks that never move, found
// through an open-addressed table of two words a line (the hash, and where the line is kept).
class ListChecker::LineSet {
  public:
    // The number of the line that first held line, or 0 when none did; line is then recorded as
    // first held by number (from 1).
    std::size_t FirstOrAdd(std::string_view line, std::uint64_t hash, std::size_t number) {
        if ((count_ + 1) * 10 > slots_.size() * 7) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.kept == nullptr) {
                slot = {hash, Keep(line, number)};
                ++count_;
                return 0;
            }
            if (slot.hash == hash && TextOf(slot.kept) == line) return FirstOf(slot.kept);
        }
    }

    // Asks for the slot where a line of hash is looked for first, so that it is in the cache by
    // the time FirstOrAdd looks: in a long list that slot is anywhere in a large table.
    void Prefetch(std::uint64_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

  private:
    static constexpr std::size_t kFirstBlock = std::size_t{1} << 12;  // 4 KiB, up to 1 MiB
    static constexpr std::size_t kNumberSize = sizeof(std::size_t);

    struct Slot {
        std::uint64_t hash = 0;
        const char* kept = nullptr;  // null: free
    };

    static std::size_t FirstOf(const char* kept) {
        std::size_t first = 0;
        std::memcpy(&first, kept, kNumberSize);
        return first;
    }

    static std::string_view TextOf(const char* kept) {
        const char* at = kept + kNumberSize;
        std::size_t size = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at++);
            size |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if (byte < 0x80) break;
        }
        return {at, size};
    }

    const char* Keep(std::string_view text, std::size_t number) {
        const std::size_t need = kNumberSize + 10 + text.size();  // a varint takes 10 at most
        if (need > static_cast<std::size_t>(limit_ - cursor_)) {
            // Small for a small list, up to a size that makes allocations rare for a long one.
            const std::size_t block = kFirstBlock << std::min<std::size_t>(blocks_.size(), 8);
            const std::size_t size = std::max(block, need);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            cursor_ = blocks_.back().get();
            limit_ = cursor_ + size;
        }
        const char* kept = cursor_;
        std::memcpy(cursor_, &number, kNumberSize);
        cursor_ += kNumberSize;
        std::size_t size = text.size();
        for (; size >= 0x80; size >>= 7) *cursor_++ = static_cast<char>((size & 0x7F) | 0x80);
        *cursor_++ = static_cast<char>(size);
        if (!text.empty()) std::memcpy(cursor_, text.data(), text.size());
        cursor_ += text.size();
        return kept;
    }

    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 64));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.kept == nullptr) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].kept != nullptr) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};

ListChecker::ListChecker(UstMode mode, bool withDash, const TBoinTable& table)
    : table_(table), vowels_(table), lastCleanFinding_(kNone), lines_(std::make_unique<LineSet>()) {
    options_.mode = mode;
    options_.withDash = withDash;
    result_.mode = mode;
    result_.withDash = withDash;
}

ListChecker::~ListChecker() = default;

void ListChecker::Line(std::string_view sjis, std::string_view original) {
    Analyse(sjis, original);
}

Finding ListChecker::NewFinding(FindingKind kind, std::string_view sjis,
                                std::string_view original) const {
    Finding finding;
    finding.kind = kind;
    finding.lines = {number_};
    finding.text = original.empty() ? DecodeCp932ToUtf8(sjis) : std::string(original);
    return finding;
}

void ListChecker::AddFinding(FindingKind kind, std::string_view sjis, std::string_view original) {
    result_.findings.push_back(NewFinding(kind, sjis, original));
}

void ListChecker::Analyse(std::string_view sjis, std::string_view original) {
    ++number_;
    ++result_.lines;
    const bool continuous = options_.mode == UstMode::continuous;
    auto& findings = result_.findings;

    const std::uint64_t hash = HashBytes(sjis);
    lines_->Prefetch(hash);

    std::size_t kept = 0;
    bool cut = false;
    const bool endsWithBlank = CleanLine(
        sjis, [&kept](std::size_t from, std::size_t to) { kept += to - from; },
        [&cut] { cut = true; });
    lastCleanFinding_ = kNone;
    if (cut || kept != sjis.size()) {
        lastCleanFinding_ = findings.size();
        lastEndsWithBlank_ = endsWithBlank;
        AddFinding(FindingKind::clean, sjis, original);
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

    SplitMora(sjis, lineUnits_);
    const std::size_t unitCount = lineUnits_.Count();
    result_.notes += unitCount;
    lineLyrics_.clear();
    std::vector<std::size_t> blankJoins;
    // A note's lyric depends on its unit and the unit before it in the line, if any: made by
    // AppendNoteLyric the first time a pair occurs, and counted by its number after that.
    std::uint32_t previous = kNoUnit;
    for (std::size_t j = 0; j < unitCount; ++j) {
        const std::uint32_t unit = units_.Intern(lineUnits_[j]).first;
        auto [made, added] = lyricOfPair_.Insert(std::uint64_t{previous + 1} << 32 | unit);
        if (added) {
            lyric_.clear();
            made.join = AppendNoteLyric(lyric_, options_, vowels_, lineUnits_, j);
            const auto [lyric, newLyric] = lyrics_.Intern(lyric_);
            if (newLyric) result_.lyrics.push_back({lyric_, 0});
            made.lyric = lyric;
        }
        ++result_.lyrics[made.lyric].count;
        lineLyrics_.push_back(made.lyric);
        if (made.join == LyricJoin::blank) blankJoins.push_back(j);
        previous = unit;
    }

    // Characters taken as SplitMora takes them, each with the unit it falls in.
    std::vector<std::string> strange;
    std::vector<std::string> strangeLyrics;
    std::size_t unit = 0;
    std::size_t unitEnd = unitCount > 0 ? lineUnits_[0].size() : 0;
    for (std::size_t at = 0; at < sjis.size();) {
        while (at >= unitEnd && unit + 1 < unitCount) unitEnd += lineUnits_[++unit].size();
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
            std::string lyric = DecodeCp932ToUtf8(result_.lyrics[lineLyrics_[unit]].lyric);
            if (strangeLyrics.empty() || strangeLyrics.back() != lyric) {
                strangeLyrics.push_back(std::move(lyric));
            }
        }
        at += length;
    }
    if (!strange.empty()) {
        AddFinding(FindingKind::notKana, sjis, original);
        findings.back().characters = std::move(strange);
        findings.back().lyrics = std::move(strangeLyrics);
    }

    if (sjis.empty()) AddFinding(FindingKind::empty, sjis, original);
    if (unitCount > kLongestSpanUnits) {
        AddFinding(FindingKind::tooLong, sjis, original);
        findings.back().units = unitCount;
    }
    if (continuous && !blankJoins.empty()) {
        AddFinding(FindingKind::blankJoin, sjis, original);
        for (const std::size_t j : blankJoins) {
            findings.back().lyrics.push_back(
                DecodeCp932ToUtf8(result_.lyrics[lineLyrics_[j]].lyric));
        }
    }

    // Last, once the slot asked for at the start has had time to arrive.
    if (!sjis.empty()) {
        if (const std::size_t first = lines_->FirstOrAdd(sjis, hash, number_); first != 0) {
            const auto [duplicate, added] = duplicateOf_.try_emplace(first, duplicates_.size());
            if (added) {
                Finding finding = NewFinding(FindingKind::duplicate, sjis, original);
                finding.lines = {first, number_};
                duplicates_.push_back(std::move(finding));
            } else {
                duplicates_[duplicate->second].lines.push_back(number_);
            }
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
                if (!lyrics_.Find(joined)) {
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
    // The findings of each line come in order as it is read; a duplicate goes to its first line,
    // before the other findings there.
    std::sort(duplicates_.begin(), duplicates_.end(),
              [](const Finding& a, const Finding& b) { return a.lines.front() < b.lines.front(); });
    std::vector<Finding> findings;
    findings.reserve(duplicates_.size() + result_.findings.size());
    std::merge(
        std::make_move_iterator(duplicates_.begin()), std::make_move_iterator(duplicates_.end()),
        std::make_move_iterator(result_.findings.begin()),
        std::make_move_iterator(result_.findings.end()), std::back_inserter(findings),
        [](const Finding& a, const Finding& b) { return a.lines.front() < b.lines.front(); });
    result_.findings = std::move(findings);
    for (const SjisString& unit : units_.Texts()) {
        if (IsSound(unit)) result_.sounds.push_back(unit);
    }
    Coverage();
    return std::move(result_);
}

}  // namespace tovalune
