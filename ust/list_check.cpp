#include "ust/list_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/reclist/list_cleanup.h"
#include "core/reclist/mora_split.h"
#include "core/text/cp932_codec.h"
#include "ust/note_lyric.h"
#include "ust/text_index.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

constexpr std::uint32_t kNoUnit = static_cast<std::uint32_t>(-1);  // before a line's first unit
constexpr unsigned kFullWidthBlank = 0x8140;  // "　", which clean breaks lines at
constexpr unsigned kFirstKatakana = 0x8340;   // "ァ"
constexpr std::uint8_t kSoundFlag = 1;        // in the units' flags: the unit is a sound
constexpr std::uint8_t kAsIsFlag = 2;         // in the units' and lyrics' flags: by tally
constexpr std::uint8_t kCleanedFlag = 4;
// ゐ, ゑ, ヰ, ヱ: no list is expected to record them.
constexpr std::array<unsigned, 4> kArchaicKana = {0x82EE, 0x82EF, 0x8390, 0x8391};
// A script is counted as used when it starts at least this share of the sounds the other starts:
// a hiragana list with a few ヴ sounds is not asked for every katakana.
constexpr std::size_t kScriptShareDivisor = 4;

struct KindEntry {
    FindingKind kind;
    std::string_view name;
    Severity severity;
};

// In FindingKind's order.
constexpr std::array<KindEntry, kFindingKinds> kKinds = {{
    {FindingKind::noSounds, "no_sounds", Severity::error},
    {FindingKind::duplicate, "duplicate", Severity::warning},
    {FindingKind::leadingMark, "leading_mark", Severity::warning},
    {FindingKind::singleByte, "single_byte", Severity::warning},
    {FindingKind::blank, "blank", Severity::warning},
    {FindingKind::trailingBlank, "trailing_blank", Severity::warning},
    {FindingKind::notKana, "not_kana", Severity::warning},
    {FindingKind::blankJoin, "blank_join", Severity::warning},
    {FindingKind::empty, "empty", Severity::info},
    {FindingKind::tooLong, "long", Severity::info},
}};

// A unit UTAU can have a sample for: a kana that starts a sound, then kana only.
bool IsSound(std::string_view unit) {
    return unit.size() >= 2 && IsMoraStart(unit.substr(0, 2)) && KanaOnly(unit) == unit;
}

bool IsHiragana(std::string_view kana) { return PairCode(kana, 0) < kFirstKatakana; }

// The length of the character at at, as CleanLine and SplitMora take characters.
std::size_t CharLength(std::string_view s, std::size_t at) {
    return IsLeadByte(ByteAt(s, at)) && at + 1 < s.size() ? 2 : 1;
}

bool IsBlankAt(std::string_view s, std::size_t at) {
    return ByteAt(s, at) == ' ' || (CharLength(s, at) == 2 && PairCode(s, at) == kFullWidthBlank);
}

// A blank, a full-width blank or a tab: what UST readers differ on at a lyric's end.
bool IsSpaceAt(std::string_view s, std::size_t at) {
    return IsBlankAt(s, at) || ByteAt(s, at) == '\t';
}

bool EndsInSpace(std::string_view unit) {
    bool space = false;
    for (std::size_t at = 0; at < unit.size(); at += CharLength(unit, at))
        space = IsSpaceAt(unit, at);
    return space;
}

bool OnlySingleBytes(std::string_view unit) {
    for (std::size_t at = 0; at < unit.size(); at += CharLength(unit, at)) {
        if (CharLength(unit, at) == 2) return false;
    }
    return true;
}

void AddOnce(std::vector<std::string>& texts, std::string text) {
    if (std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.push_back(std::move(text));
}

}  // namespace

Severity SeverityOf(FindingKind kind) { return kKinds[static_cast<std::size_t>(kind)].severity; }

std::string_view KindName(FindingKind kind) { return kKinds[static_cast<std::size_t>(kind)].name; }

std::optional<FindingKind> KindNamed(std::string_view name) {
    for (const KindEntry& entry : kKinds) {
        if (entry.name == name) return entry.kind;
    }
    return std::nullopt;
}

std::size_t ListCheckResult::CountOf(Severity severity) const {
    std::size_t count = 0;
    for (const KindEntry& entry : kKinds) {
        if (entry.severity == severity) count += counts[static_cast<std::size_t>(entry.kind)];
    }
    return count;
}

// One way of taking the list's recordings: the distinct sounds and aliases, numbered in first-seen
// order, and the counts of lines.
struct ListChecker::Tally {
    explicit Tally(std::uint8_t flag) : flag(flag) {}
    std::uint8_t flag;  // in the units' and lyrics' flags: taken by this tally
    Recorded recorded;
    TextIndex sounds;
    TextIndex aliases;
};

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

ListChecker::ListChecker(UstMode mode, bool withDash, const TBoinTable& table, FindingSink sink)
    : table_(table),
      vowels_(table),
      sink_(std::move(sink)),
      lines_(std::make_unique<LineSet>()),
      asIs_(std::make_unique<Tally>(kAsIsFlag)),
      cleaned_(std::make_unique<Tally>(kCleanedFlag)) {
    options_.mode = mode;
    options_.withDash = withDash;
    result_.mode = mode;
    result_.withDash = withDash;
}

ListChecker::~ListChecker() = default;

void ListChecker::Line(std::string_view sjis, std::string_view original) {
    // A blank that ended the line before was not the list's last: clean gives its empty rest.
    if (pendingEmptyRest_) {
        ++cleaned_->recorded.lines;
        ++cleaned_->recorded.emptyLines;
        pendingEmptyRest_ = false;
    }
    HandOn();
    Analyse(sjis, original);
}

void ListChecker::HandOn() {
    for (const Finding& finding : pending_) {
        ++result_.counts[static_cast<std::size_t>(finding.kind)];
        if (sink_) sink_(finding);
    }
    pending_.clear();
}

Finding& ListChecker::Add(FindingKind kind, std::string_view sjis, std::string_view original) {
    Finding& finding = pending_.emplace_back();
    finding.kind = kind;
    finding.line = number_;
    finding.text = original.empty() ? DecodeCp932ToUtf8(sjis) : std::string(original);
    return finding;
}

std::size_t ListChecker::Record(Tally& tally, std::string_view recording,
                                std::vector<std::string>* blankJoins) {
    SplitMora(recording, recordingUnits_);
    const std::size_t count = recordingUnits_.Count();
    for (std::size_t j = 0; j < count; ++j) {
        lyric_.clear();
        const LyricJoin join = AppendNoteLyric(lyric_, options_, vowels_, recordingUnits_, j);
        if (join == LyricJoin::blank && blankJoins != nullptr) {
            blankJoins->push_back(DecodeCp932ToUtf8(lyric_));
        }
        if (IsSound(recordingUnits_[j])) {
            tally.sounds.Intern(recordingUnits_[j]);
            if (join != LyricJoin::blank) tally.aliases.Intern(lyric_);
        }
    }
    return count;
}

void ListChecker::Analyse(std::string_view sjis, std::string_view original) {
    ++number_;
    ++result_.lines;
    const bool continuous = options_.mode == UstMode::continuous;

    const std::uint64_t hash = HashBytes(sjis);
    lines_->Prefetch(hash);

    std::size_t kept = 0;
    bool cut = false;
    CleanLine(
        sjis, [&kept](std::size_t from, std::size_t to) { kept += to - from; },
        [&cut] { cut = true; });
    const bool clean = !cut && kept == sjis.size();

    SplitMora(sjis, lineUnits_);
    const std::size_t unitCount = lineUnits_.Count();
    result_.notes += unitCount;
    lineLyrics_.clear();
    std::vector<std::string> blankJoins;
    std::vector<std::string> leadingBlankJoins;
    // A note's lyric depends on its unit and the unit before it in the line, if any: made by
    // AppendNoteLyric the first time a pair occurs, and counted by its number after that.
    std::uint32_t previous = kNoUnit;
    for (std::size_t j = 0; j < unitCount; ++j) {
        const auto [unit, newUnit] = units_.Intern(lineUnits_[j]);
        if (newUnit) unitFlags_.push_back(IsSound(lineUnits_[j]) ? kSoundFlag : 0);
        auto [made, added] = lyricOfPair_.Insert(std::uint64_t{previous + 1} << 32 | unit);
        if (added) {
            lyric_.clear();
            made.join = AppendNoteLyric(lyric_, options_, vowels_, lineUnits_, j);
            const auto [lyric, newLyric] = lyrics_.Intern(lyric_);
            if (newLyric) {
                result_.lyrics.push_back({lyric_, 0});
                lyricFlags_.push_back(0);
            }
            made.lyric = lyric;
        }
        ++result_.lyrics[made.lyric].count;
        lineLyrics_.push_back(made.lyric);
        if (made.join == LyricJoin::blank) {
            std::string shown = DecodeCp932ToUtf8(result_.lyrics[made.lyric].lyric);
            // After marks alone, the blank is clean's to remove: the mark's consequence.
            if (!clean && j == 1 && OnlySingleBytes(lineUnits_[0])) {
                leadingBlankJoins.push_back(std::move(shown));
            } else if (clean) {
                blankJoins.push_back(std::move(shown));
            }
        }
        // A clean line is recorded as its notes are: each tally takes each of its sounds and
        // aliases once, by number.
        if (clean && (unitFlags_[unit] & kSoundFlag) != 0) {
            for (Tally* tally : {asIs_.get(), cleaned_.get()}) {
                if ((unitFlags_[unit] & tally->flag) == 0) {
                    unitFlags_[unit] |= tally->flag;
                    tally->sounds.Intern(lineUnits_[j]);
                }
                if (made.join != LyricJoin::blank && (lyricFlags_[made.lyric] & tally->flag) == 0) {
                    lyricFlags_[made.lyric] |= tally->flag;
                    tally->aliases.Intern(result_.lyrics[made.lyric].lyric);
                }
            }
        }
        previous = unit;
    }

    std::size_t longest = unitCount;
    if (clean) {
        for (Tally* tally : {asIs_.get(), cleaned_.get()}) {
            ++tally->recorded.lines;
            ++(sjis.empty() ? tally->recorded.emptyLines : tally->recorded.recordings);
        }
    } else {
        result_.cleanChanges = true;
        // As it is, the line is one recording of what is sung: its double-byte characters but
        // the full-width blank. As clean leaves it, each of clean's lines is one.
        stripped_.clear();
        pieces_.assign(1, SjisString());
        const bool endsWithBlank = CleanLine(
            sjis,
            [&](std::size_t from, std::size_t to) {
                stripped_.append(sjis.substr(from, to - from));
                pieces_.back().append(sjis.substr(from, to - from));
            },
            [this] { pieces_.emplace_back(); });
        // Not empty, as an empty line is clean.
        ++asIs_->recorded.lines;
        ++asIs_->recorded.recordings;
        Record(*asIs_, stripped_, nullptr);
        longest = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            // The empty rest after a final blank is clean's only if another line follows.
            if (endsWithBlank && i + 1 == pieces_.size()) break;
            ++cleaned_->recorded.lines;
            ++(pieces_[i].empty() ? cleaned_->recorded.emptyLines : cleaned_->recorded.recordings);
            longest = std::max(longest, Record(*cleaned_, pieces_[i], &blankJoins));
        }
        pendingEmptyRest_ = endsWithBlank;
        CleanFindings(sjis, original);
        if (!leadingBlankJoins.empty()) {
            for (Finding& finding : pending_) {
                if (finding.kind == FindingKind::leadingMark) finding.lyrics = leadingBlankJoins;
            }
        }
    }

    // Characters taken as SplitMora takes them, each with the unit it falls in.
    std::vector<std::string> strange;
    std::vector<std::string> strangeLyrics;
    std::size_t unit = 0;
    std::size_t unitEnd = unitCount > 0 ? lineUnits_[0].size() : 0;
    for (std::size_t at = 0; at < sjis.size();) {
        while (at >= unitEnd && unit + 1 < unitCount) unitEnd += lineUnits_[++unit].size();
        const std::size_t length = CharLength(sjis, at);
        // A lone lead byte at the end stays through clean, so it is reported here.
        const bool odd =
            length == 2 ? !IsKanaCode(PairCode(sjis, at)) && PairCode(sjis, at) != kFullWidthBlank
                        : IsLeadByte(ByteAt(sjis, at));
        if (odd) {
            AddOnce(strange, DecodeCp932ToUtf8(sjis.substr(at, length)));
            std::string lyric = DecodeCp932ToUtf8(result_.lyrics[lineLyrics_[unit]].lyric);
            if (strangeLyrics.empty() || strangeLyrics.back() != lyric) {
                strangeLyrics.push_back(std::move(lyric));
            }
        }
        at += length;
    }
    if (!strange.empty()) {
        Finding& finding = Add(FindingKind::notKana, sjis, original);
        finding.characters = std::move(strange);
        finding.lyrics = std::move(strangeLyrics);
    }
    if (continuous && !blankJoins.empty()) {
        Add(FindingKind::blankJoin, sjis, original).lyrics = std::move(blankJoins);
    }
    if (sjis.empty()) Add(FindingKind::empty, sjis, original);
    if (longest > kLongestSpanUnits) Add(FindingKind::tooLong, sjis, original).sounds = longest;

    // Last, once the slot asked for at the start has had time to arrive.
    if (!sjis.empty()) {
        if (const std::size_t first = lines_->FirstOrAdd(sjis, hash, number_); first != 0) {
            Add(FindingKind::duplicate, sjis, original).firstLine = first;
            std::rotate(pending_.begin(), pending_.end() - 1, pending_.end());
        }
    }
}

void ListChecker::CleanFindings(std::string_view sjis, std::string_view original) {
    // The line in three parts: the single-byte characters before its first double-byte one or
    // blank; the blanks and tabs that end it; what stands between.
    std::size_t leadEnd = 0;
    while (leadEnd < sjis.size() && CharLength(sjis, leadEnd) == 1 && !IsBlankAt(sjis, leadEnd)) {
        ++leadEnd;
    }
    // Only what leads something double-byte is a mark before it ("ka" is romaji).
    if (OnlySingleBytes(sjis.substr(leadEnd))) leadEnd = 0;
    std::size_t trailStart = sjis.size();
    std::vector<std::size_t> starts;
    for (std::size_t at = leadEnd; at < sjis.size(); at += CharLength(sjis, at))
        starts.push_back(at);
    while (!starts.empty() && IsSpaceAt(sjis, starts.back())) {
        trailStart = starts.back();
        starts.pop_back();
    }
    std::vector<std::string> singles;
    bool blanks = false;
    for (const std::size_t at : starts) {
        if (IsBlankAt(sjis, at)) {
            blanks = true;
        } else if (CharLength(sjis, at) == 1 && !IsLeadByte(ByteAt(sjis, at))) {
            AddOnce(singles, DecodeCp932ToUtf8(sjis.substr(at, 1)));
        }
    }

    std::vector<std::string> cleaned;
    std::size_t empties = 0;
    for (const SjisString& piece : pieces_) {
        cleaned.push_back(DecodeCp932ToUtf8(piece));
        empties += piece.empty() ? 1u : 0u;
    }
    // The lyrics that end in a blank or tab: the last one is the line's end's.
    std::vector<std::string> spaceEnded;
    std::string lastSpaceEnded;
    for (std::size_t j = 0; j < lineUnits_.Count(); ++j) {
        if (!EndsInSpace(lineUnits_[j])) continue;
        std::string lyric = DecodeCp932ToUtf8(result_.lyrics[lineLyrics_[j]].lyric);
        if (j + 1 == lineUnits_.Count() && trailStart < sjis.size()) {
            lastSpaceEnded = std::move(lyric);
        } else {
            spaceEnded.push_back(std::move(lyric));
        }
    }

    const std::size_t first = pending_.size();
    const auto add = [&](FindingKind kind) -> Finding& {
        Finding& finding = Add(kind, sjis, original);
        finding.cleaned = cleaned;
        return finding;
    };
    if (leadEnd > 0) {
        Finding& finding = add(FindingKind::leadingMark);
        for (std::size_t at = 0; at < leadEnd; ++at)
            AddOnce(finding.characters, DecodeCp932ToUtf8(sjis.substr(at, 1)));
    }
    if (!singles.empty()) add(FindingKind::singleByte).characters = std::move(singles);
    if (blanks) add(FindingKind::blank).lyrics = std::move(spaceEnded);
    if (trailStart < sjis.size()) {
        Finding& finding = add(FindingKind::trailingBlank);
        if (!lastSpaceEnded.empty()) finding.lyrics.push_back(std::move(lastSpaceEnded));
    }
    // What clean's empty lines come of is said once, on the line's first finding of clean.
    if (pending_.size() > first) pending_[first].newEmptyLines = empties;
}

void ListChecker::Coverage(Tally& tally, Recorded& recorded) const {
    recorded = std::move(tally.recorded);
    recorded.sounds.assign(tally.sounds.Texts().begin(), tally.sounds.Texts().end());
    recorded.aliases.assign(tally.aliases.Texts().begin(), tally.aliases.Texts().end());
    if (options_.mode == UstMode::continuous) {
        // Each vowel of the table once, in table order, with the first kana that ends on it.
        std::vector<SjisString> ending;
        for (const SjisString& vowel : result_.vowels) {
            for (const TBoin& entry : table_) {
                if (entry.vowel == vowel) {
                    ending.push_back(entry.kana);
                    break;
                }
            }
        }
        SjisString alias;
        for (std::size_t v = 0; v < ending.size(); ++v) {
            for (const SjisString& sound : recorded.sounds) {
                const LineList pair{ending[v], sound};
                alias.clear();
                AppendNoteLyric(alias, options_, vowels_, pair, 1);
                if (!tally.aliases.Find(alias)) recorded.missingJoins.push_back({v, sound, alias});
            }
        }
        if (options_.withDash) {
            for (const SjisString& sound : recorded.sounds) {
                const LineList one{sound};
                alias.clear();
                AppendNoteLyric(alias, options_, vowels_, one, 0);
                if (!tally.aliases.Find(alias)) recorded.missingHeads.push_back(sound);
            }
        }
    }
    std::size_t hiragana = 0;
    for (const SjisString& sound : recorded.sounds) hiragana += IsHiragana(sound) ? 1u : 0u;
    const std::size_t katakana = recorded.sounds.size() - hiragana;
    std::array<bool, 256> starts{};  // by the second byte, one table for each script
    std::array<bool, 256> katakanaStarts{};
    for (const SjisString& sound : recorded.sounds) {
        (IsHiragana(sound) ? starts : katakanaStarts)[ByteAt(sound, 1)] = true;
    }
    for (const TBoin& entry : table_) {
        if (!IsMoraStart(entry.kana)) continue;
        const unsigned code = PairCode(entry.kana, 0);
        if (std::find(kArchaicKana.begin(), kArchaicKana.end(), code) != kArchaicKana.end()) {
            continue;
        }
        const bool isHiragana = IsHiragana(entry.kana);
        const std::size_t mine = isHiragana ? hiragana : katakana;
        const std::size_t other = isHiragana ? katakana : hiragana;
        if (mine == 0 || mine * kScriptShareDivisor < other) continue;
        if (!(isHiragana ? starts : katakanaStarts)[ByteAt(entry.kana, 1)]) {
            recorded.unusedKana.push_back(entry.kana);
        }
    }
}

ListCheckResult ListChecker::Finish() {
    // Clean drops the empty rest after a blank that ends the list's last line.
    if (pendingEmptyRest_) {
        for (Finding& finding : pending_) {
            if (finding.cleaned.empty()) continue;
            finding.cleaned.pop_back();
            if (finding.newEmptyLines > 0) --finding.newEmptyLines;
        }
    }
    HandOn();
    for (const TBoin& entry : table_) {
        if (std::find(result_.vowels.begin(), result_.vowels.end(), entry.vowel) ==
            result_.vowels.end()) {
            result_.vowels.push_back(entry.vowel);
        }
    }
    Coverage(*asIs_, result_.asIs);
    Coverage(*cleaned_, result_.cleaned);
    if (result_.asIs.sounds.empty()) {
        Finding& finding = pending_.emplace_back();
        finding.kind = FindingKind::noSounds;
        HandOn();
    }
    return std::move(result_);
}

}  // namespace tovalune
