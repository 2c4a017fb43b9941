/*
 * Turns the findings and totals of a list check into a report, as Japanese text for a terminal or
 * as JSON. A report takes Add for each finding and then one Finish, and writes through ReportOut.
 * The text report opens with totals known only at the end, so its Add gathers findings by kind and
 * Finish writes everything; the JSON report opens its object when constructed and adds each
 * finding as it comes. Shift-JIS texts are decoded to UTF-8 before Shown or Json makes them fit
 * for output. ReportOut does not flush when destroyed, so a report is whole only after Finish.
 */
#include "cli/check_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/cp932_codec.h"
#include "core/text/shown_text.h"
#include "core/text/unicode.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

// Where DecodeCp932 puts a byte or pair it cannot decode: U+F0000 plus its value.
constexpr char32_t kRawFirst = 0xF0000;
// The highest two-byte value, FFFF, added to kRawFirst, so the range covers single bytes and pairs
// alike.
constexpr char32_t kRawLast = 0xFFFFF;

// The report as it is made, handed on in pieces of some size, so that a report of a million
// lines is never held whole.
class ReportOut {
  public:
    explicit ReportOut(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
    ReportOut& operator+=(std::string_view text) {
        held_ += text;
        // Checked after the append, so a piece can be longer than kPiece and a text is never split
        // between two pieces. What stays below the limit waits for the next append or for Flush.
        if (held_.size() >= kPiece) Flush();
        return *this;
    }
    // The view points at the parameter, which is enough because the other operator copies it into
    // held_ before returning.
    ReportOut& operator+=(char c) { return *this += std::string_view(&c, 1); }
    void Flush() {
        // An empty piece is not handed on, so a Flush with nothing held makes no call to write_.
        if (!held_.empty()) write_(held_);
        held_.clear();
    }

  private:
    // 65536 bytes.
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::function<void(std::string_view)> write_;
    std::string held_;
};

std::string Number(std::size_t n) {
    // A 64-bit value has at most 20 digits, so to_chars cannot run out of room and its error code
    // need not be looked at.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// Text as a terminal should show it, by the tool's one rule for shown text (ShownName), the bytes
// that DecodeCp932 could not decode written as they were read. Every text of the list and every
// name the user gave passes through here.
std::string Shown(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, at, c);
        // Bytes that are not valid UTF-8 are shown one at a time, and decoding starts again at the
        // very next byte, so one bad byte does not swallow the valid text after it.
        if (length == 0) {
            AppendShownByte(out, ByteAt(utf8, at));
            ++at;
            continue;
        }
        if (c >= kRawFirst && c <= kRawLast) {
            // Gives back the bytes as read: U+F8140 yields 8140, shown as the bytes 81 and 40,
            // while U+F0080 yields 80, a single byte. A value above FF must therefore have come
            // from a pair, whose first byte is the high half.
            const auto raw = static_cast<unsigned>(c - kRawFirst);
            if (raw > 0xFF) AppendShownByte(out, static_cast<unsigned char>(raw >> 8));
            AppendShownByte(out, static_cast<unsigned char>(raw & 0xFF));
        } else {
            AppendShownChar(out, c);
        }
        at += length;
    }
    return out;
}

// Columns on a terminal: two for a full-width character, one for ASCII and half-width kana.
std::size_t Width(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        // At least one byte is stepped over even when decoding fails, or the loop would never end.
        const std::size_t length = std::max<std::size_t>(DecodeUtf8Char(utf8, at, c), 1);
        // Everything from U+1100 up counts as two columns except the half-width katakana block,
        // U+FF61 to U+FF9F. "aか" is thus 3 columns wide: 1 for the letter and 2 for the kana.
        width += c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
        at += length;
    }
    return width;
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t has = Width(text);
    // A text already as wide as the column is neither cut nor padded. The subtraction stays behind
    // the test because it is unsigned and would wrap round.
    if (has < width) text.append(width - has, ' ');
    return text;
}

// The width of a first column that holds left besides what gave width: a left wider than a few
// words (the many lines of a duplicate) stands on its own, so that it moves no other row.
std::size_t ColumnWidth(std::size_t width, std::string_view left) {
    constexpr std::size_t kWidest = 24;
    const std::size_t w = Width(left);
    // With a width of 8 so far, a left of 12 columns raises it to 12, while one of 30 leaves it at
    // 8 and simply runs past the column in its own row.
    return w <= kWidest ? std::max(width, w) : width;
}

// Rows of two columns, the first padded to the widest of them (see ColumnWidth).
void Rows(ReportOut& out, const std::vector<std::pair<std::string, std::string>>& rows,
          std::string_view indent) {
    // The width has to be known before the first row is written, hence one pass to measure and one
    // to write. Lefts must already be in their shown form, since Padded measures them as they
    // stand.
    std::size_t width = 0;
    for (const auto& row : rows) width = ColumnWidth(width, row.first);
    for (const auto& [left, right] : rows) {
        out += indent;
        out += Padded(left, width) + "  ";
        out += right;
        out += '\n';
    }
}

// Takes the text as UTF-8 and passes it through Shown, so callers must not do so beforehand.
std::string Quoted(std::string_view utf8) { return "「" + Shown(utf8) + "」"; }

// Needs no separator, as the brackets part the items: a and b become 「a」「b」.
std::string QuotedAll(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += Quoted(text);
    return out;
}

// Like QuotedAll, this applies Shown to each item itself, so it takes plain UTF-8. The mark goes
// before every item once something has been written, which leaves none at the end.
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : "、") + Shown(item);
    return out;
}

// Brings Shift-JIS texts into the UTF-8 that Joined expects, keeping their order. Bytes that
// cannot be decoded become the code points that Shown later turns back into bytes.
std::vector<std::string> Decoded(const std::vector<SjisString>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const SjisString& text : texts) out.push_back(DecodeCp932ToUtf8(text));
    return out;
}

std::string_view SeverityWord(Severity severity) {
    switch (severity) {
        case Severity::error:
            return "エラー";
        case Severity::warning:
            return "警告";
        case Severity::info:
            return "情報";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point here when a severity is added.
    return "";
}

// What clean makes of a line: its lines, the empty ones counted rather than shown.
std::string CleanedPart(const Finding& f) {
    std::vector<std::string> kept;
    for (const std::string& line : f.cleaned) {
        if (!line.empty()) kept.push_back(line);
    }
    // The count of empty lines is what the filter above left out. For "あ", "" and "い" two lines
    // are kept and one is empty, giving "clean で「あ」「い」の 2 行と空の行 1 行になります"; for a single "" the
    // sentence is "clean で空の行になります".
    const std::size_t empties = f.cleaned.size() - kept.size();
    std::string out = "clean で";
    if (kept.empty()) {
        out += empties > 1 ? "空の行 " + Number(empties) + " 行" : std::string("空の行");
    } else {
        out += QuotedAll(kept);
        // The number is left out only for one kept line with no empty ones, where the quoted text
        // alone says it all.
        if (kept.size() > 1 || empties > 0) out += "の " + Number(kept.size()) + " 行";
        if (empties > 0) out += "と空の行 " + Number(empties) + " 行";
    }
    return out + "になります";
}

// Words one finding for the detail rows of the text report. Each kind reads only the fields it
// needs from the finding, and the part about lyrics is dropped for the three kinds where lyrics
// may be empty. The line number is not part of the sentence: KindGroup puts it in the left column.
std::string Sentence(const Finding& f) {
    switch (f.kind) {
        case FindingKind::noSounds:
            return "録音リストに仮名の音がひとつもありません";
        case FindingKind::duplicate:
            return Quoted(f.text) + "は " + Number(f.firstLine) + " 行目と同じです";
        case FindingKind::leadingMark:
            return Quoted(f.text) + "の行頭に半角文字" + QuotedAll(f.characters) + "があります。" +
                   (f.lyrics.empty() ? "" : "歌詞" + QuotedAll(f.lyrics) + "は空白で始まります。") +
                   CleanedPart(f);
        case FindingKind::singleByte:
            return Quoted(f.text) + "に半角文字" + QuotedAll(f.characters) + "があります。" +
                   CleanedPart(f);
        case FindingKind::blank:
            return Quoted(f.text) + "に空白があります。" +
                   (f.lyrics.empty() ? "" : "歌詞" + QuotedAll(f.lyrics) + "は空白で終わります。") +
                   CleanedPart(f);
        case FindingKind::trailingBlank:
            return Quoted(f.text) + "は空白かタブで終わります。" +
                   (f.lyrics.empty() ? "" : "歌詞" + QuotedAll(f.lyrics) + "も同じです。") +
                   CleanedPart(f);
        case FindingKind::notKana:
            return Quoted(f.text) + "に仮名でない文字" + QuotedAll(f.characters) + "があり、歌詞" +
                   QuotedAll(f.lyrics) + "に入ります";
        case FindingKind::blankJoin:
            return Quoted(f.text) + "の歌詞" + QuotedAll(f.lyrics) +
                   "は空白で始まります（前の音に母音がありません）";
        case FindingKind::empty:
            return "空の行です";
        case FindingKind::tooLong:
            return Quoted(f.text) + "は " + Number(f.sounds) + " 音です";
    }
    return "";
}

// What every finding of a kind comes to, said once on its line of the overview.
std::string Consequence(FindingKind kind, bool continuous) {
    switch (kind) {
        case FindingKind::noSounds:
            return "UST に歌う音がありません";
        case FindingKind::duplicate:
            return "同じものを 2 回録音することになります";
        case FindingKind::leadingMark:
            // The one kind whose consequence depends on how lyrics are made: in continuous mode
            // the mark leaves the next lyric starting with a blank, otherwise it adds a note.
            return continuous ? "clean で消えます（このままでは次の歌詞が空白で始まります）"
                              : "clean で消えます（このままでは音符が 1 つ増えます）";
        case FindingKind::singleByte:
            return "clean で消えます";
        case FindingKind::blank:
            return "clean でそこから行が分かれます";
        case FindingKind::trailingBlank:
            return "歌詞の終わりに残り、UST を読むソフトによって扱いが違います（clean で消えます）";
        case FindingKind::notKana:
            return "歌詞に入ります（息や特別な音の印なら、そのままで構いません）";
        case FindingKind::blankJoin:
            return "前の音に母音がなく、歌詞が空白で始まります";
        case FindingKind::empty:
            return "前にノートのない「メトロ」になります";
        case FindingKind::tooLong:
            return "終わりのノートの PreUtterance と VoiceOverlap は " + Number(kLongestSpanUnits) +
                   " 音分で止まります";
    }
    return "";
}

// The findings of one kind, as far as the text report keeps them: all counted, a few shown.
class KindGroup {
  public:
    // Counts every finding but keeps only what the report will show, so that memory stays small on
    // a list with very many findings unless all is set.
    void Add(const Finding& f, bool all) {
        ++count_;
        if (f.line > 0) AddLine(f.line);
        for (const std::string& c : f.characters) {
            // Keeps the first eight different characters in the order they were met. A ninth
            // different one only sets moreCharacters_, which puts など after the list in Label; a
            // repeat of a kept one changes nothing.
            if (characters_.size() < kShownCharacters &&
                std::find(characters_.begin(), characters_.end(), c) == characters_.end()) {
                characters_.push_back(c);
            } else if (std::find(characters_.begin(), characters_.end(), c) == characters_.end()) {
                moreCharacters_ = true;
            }
        }
        // The sentence is worded here, while the finding is at hand, and only for those kept. The
        // group stores no Finding, so nothing more can be told about the others later than their
        // count and lines.
        if (all || details_.size() < kShownFindingsPerKind) {
            details_.emplace_back(f.line > 0 ? Number(f.line) + " 行目" : "", Sentence(f));
        }
    }

    // Every finding added, which can be more than the size of Details; the report compares the two
    // to say how many are left out.
    std::size_t Count() const { return count_; }
    const std::vector<std::pair<std::string, std::string>>& Details() const { return details_; }

    // Names the kind with the characters gathered so far, so it should be asked for only after the
    // last Add.
    std::string Label(FindingKind kind) const {
        const std::string characters = QuotedAll(characters_) + (moreCharacters_ ? "など" : "");
        switch (kind) {
            case FindingKind::noSounds:
                return "仮名の音がない";
            case FindingKind::duplicate:
                return "同じ行";
            case FindingKind::leadingMark:
                return "行頭の" + characters;
            case FindingKind::singleByte:
                return "半角文字" + characters;
            case FindingKind::blank:
                return "行の中の空白";
            case FindingKind::trailingBlank:
                return "行末の空白とタブ";
            case FindingKind::notKana:
                return "仮名でない文字" + characters;
            case FindingKind::blankJoin:
                return "空白で始まる歌詞";
            case FindingKind::empty:
                return "空の行";
            case FindingKind::tooLong:
                // The first length that is too long, one above the longest span that Consequence
                // names.
                return Number(kLongestSpanUnits + 1) + " 音以上の行";
        }
        return "";
    }

    // "1–285 行目", "2、5–7 行目ほか"; empty for a finding about the whole list.
    std::string Ranges() const {
        std::string out;
        for (const auto& [from, to] : ranges_) {
            out += out.empty() ? "" : "、";
            // A range of one line is written as a single number: the ranges 2 to 2 and 5 to 7
            // become "2、5–7 行目".
            out += from == to ? Number(from) : Number(from) + "–" + Number(to);
        }
        return out.empty() ? out : out + " 行目" + (moreRanges_ ? "ほか" : "");
    }

  private:
    static constexpr std::size_t kShownRanges = 8;
    static constexpr std::size_t kShownCharacters = 8;

    void AddLine(std::size_t line) {
        if (!ranges_.empty() && ranges_.back().second + 1 >= line) {
            ranges_.back().second = std::max(ranges_.back().second, line);
        } else if (!moreRanges_ && ranges_.size() < kShownRanges) {
            ranges_.emplace_back(line, line);
        } else {
            // With eight ranges kept, a line that does not continue the last one is only noted,
            // and Ranges ends in ほか.
            moreRanges_ = true;
        }
    }

    std::size_t count_ = 0;
    // First and last line of each run, both included.
    std::vector<std::pair<std::size_t, std::size_t>> ranges_;
    bool moreRanges_ = false;
    std::vector<std::string> characters_;
    bool moreCharacters_ = false;
    // Left column and sentence, ready for Rows; the left is empty for a finding about the whole
    // list.
    std::vector<std::pair<std::string, std::string>> details_;
};

// "12"; "12（clean 後 30）" when clean changes the list.
std::string AsIsAndCleaned(const ListCheckResult& r, std::size_t asIs, std::size_t cleaned,
                           std::string_view unit) {
    std::string out = Number(asIs) + std::string(unit);
    // The second number appears whenever clean changes the list, even if the two numbers are
    // equal, so its absence tells the reader that clean would change nothing.
    if (r.cleanChanges) out += "（clean 後 " + Number(cleaned) + std::string(unit) + "）";
    return out;
}

std::string MissingAliases(const Recorded& recorded, bool continuous, bool withDash) {
    if (!continuous) return "";
    const std::size_t missing = recorded.missingJoins.size() + recorded.missingHeads.size();
    if (missing == 0) return "すべてあります";
    // Named by the shape of their aliases, as a voice library's maker knows them.
    std::string out = "「a か」の形 " + Number(recorded.missingJoins.size()) + " 個";
    // Heads are named only when lyrics are made with the dash, since otherwise no alias of that
    // shape is wanted.
    if (withDash) out += "、「- か」の形 " + Number(recorded.missingHeads.size()) + " 個";
    return out;
}

std::string UnusedKana(const Recorded& recorded) {
    return recorded.unusedKana.empty() ? "なし" : Number(recorded.unusedKana.size()) + " 文字";
}

// PairCode is compared as one number from both bytes: あ is 82A0 and so below the limit, ア is 8341
// and above it. The test only parts the two kana sets; it does not tell whether the text is kana
// at all.
bool IsHiragana(std::string_view kana) { return PairCode(kana, 0) < 0x8340; }  // ァ: katakana

// The aliases a list lacks, by vowel, then the heads; and the kana that start no sound.
void WriteCoverage(ReportOut& out, const ListCheckResult& r, const Recorded& recorded,
                   std::string_view which) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (r.mode == UstMode::continuous &&
        !(recorded.missingJoins.empty() && recorded.missingHeads.empty())) {
        // Goes through the vowels rather than the missing joins, so the rows follow the order of
        // r.vowels. The vowel of a MissingJoin is an index into that list, and a vowel that lacks
        // nothing gets no row.
        for (std::size_t v = 0; v < r.vowels.size(); ++v) {
            std::vector<SjisString> aliases;
            for (const MissingJoin& missing : recorded.missingJoins) {
                if (missing.vowel == v) aliases.push_back(missing.lyric);
            }
            if (!aliases.empty()) {
                rows.emplace_back(DecodeCp932ToUtf8(r.vowels[v]) + ":", Joined(Decoded(aliases)));
            }
        }
        if (!recorded.missingHeads.empty()) {
            std::vector<std::string> heads;
            // A head is stored as the bare sound; the dash and blank of its alias are added here,
            // as JsonRecorded does for JSON.
            for (const SjisString& sound : recorded.missingHeads)
                heads.push_back("- " + DecodeCp932ToUtf8(sound));
            rows.emplace_back("-:", Joined(heads));
        }
        out += "\n足りないエイリアス" + std::string(which) + "\n";
        Rows(out, rows, "  ");
    }
    if (!recorded.unusedKana.empty()) {
        // The vector is shared with the block above, whose rows have been written by now and must
        // not appear again.
        rows.clear();
        // Hiragana first, then katakana, each row left out when it would be empty.
        for (const bool hiragana : {true, false}) {
            std::vector<std::string> kana;
            for (const SjisString& k : recorded.unusedKana) {
                if (IsHiragana(k) == hiragana) kana.push_back(DecodeCp932ToUtf8(k));
            }
            if (!kana.empty()) rows.emplace_back(hiragana ? "ひらがな" : "カタカナ", Joined(kana));
        }
        out += "\n音の始めにない仮名" + std::string(which) + "\n";
        Rows(out, rows, "  ");
    }
}

// Tells whether clean leaves the gaps as they were, so that one section can serve for both. The
// order of the entries counts as well, and joins are compared by lyric alone.
bool SameCoverage(const Recorded& a, const Recorded& b) {
    // The sizes must match first, as the loop uses one index for both vectors.
    if (a.missingJoins.size() != b.missingJoins.size()) return false;
    for (std::size_t i = 0; i < a.missingJoins.size(); ++i) {
        if (a.missingJoins[i].lyric != b.missingJoins[i].lyric) return false;
    }
    return a.missingHeads == b.missingHeads && a.unusedKana == b.unusedKana;
}

// Names what only one of the lists has, but gives just the number of what they share. The names
// here and there must already be in shown form, as they go into the rows unchanged.
void WriteDifference(ReportOut& out, const Difference& d, std::string_view what,
                     std::string_view here, std::string_view there) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back(std::string(here) + " だけ",
                      d.onlyHere.empty() ? "なし" : Joined(Decoded(d.onlyHere)));
    rows.emplace_back(std::string(there) + " だけ",
                      d.onlyThere.empty() ? "なし" : Joined(Decoded(d.onlyThere)));
    rows.emplace_back("両方", Number(d.both.size()) + " 個");
    out += "\n" + std::string(what) + "（clean 後）\n";
    Rows(out, rows, "  ");
}

// Holds everything back until Finish, because the totals at the top are known only when the whole
// list has been read. A list that cannot be read to its end therefore leaves no text behind.
class TextReport final : public CheckReport {
  public:
    TextReport(std::string listName, bool all, std::function<void(std::string_view)> write)
        : listName_(std::move(listName)), all_(all), out_(std::move(write)) {}

    // The value of the kind is the index of its group, so groups_ needs one entry for each
    // FindingKind.
    void Add(const Finding& f) override { groups_[static_cast<std::size_t>(f.kind)].Add(f, all_); }

    void Finish(const ListCheckResult& r, const ComparedList* compared) override {
        const bool continuous = r.mode == UstMode::continuous;
        std::vector<std::pair<std::string, std::string>> rows;
        rows.emplace_back("録音リスト", ShownName(listName_));
        rows.emplace_back("歌詞の作り方", std::string(continuous ? "連続音" : "単独音") +
                                              (r.withDash ? "、「- 」付き" : "、「- 」なし"));
        rows.emplace_back("判定", "エラー " + Number(r.CountOf(Severity::error)) + " 件、警告 " +
                                      Number(r.CountOf(Severity::warning)) + " 件、情報 " +
                                      Number(r.CountOf(Severity::info)) + " 件");
        rows.emplace_back("行", AsIsAndCleaned(r, r.asIs.lines, r.cleaned.lines, " 行"));
        rows.emplace_back("空の行",
                          AsIsAndCleaned(r, r.asIs.emptyLines, r.cleaned.emptyLines, " 行"));
        rows.emplace_back(
            "ノート", Number(r.notes) + "（ほかに行ごとの「メトロ」が " + Number(r.lines) + "）");
        rows.emplace_back("歌詞", Number(r.lyrics.size()) + " 種類");
        rows.emplace_back(
            "音", AsIsAndCleaned(r, r.asIs.sounds.size(), r.cleaned.sounds.size(), " 種類"));
        if (continuous) {
            std::string missing = MissingAliases(r.asIs, continuous, r.withDash);
            // Given whenever clean changes the list, matching the rows made by AsIsAndCleaned.
            if (r.cleanChanges) {
                missing += "（clean 後 " + MissingAliases(r.cleaned, continuous, r.withDash) + "）";
            }
            rows.emplace_back("足りないエイリアス", missing);
        }
        std::string unused = UnusedKana(r.asIs);
        if (r.cleanChanges) unused += "（clean 後 " + UnusedKana(r.cleaned) + "）";
        rows.emplace_back("音の始めにない仮名", unused);
        Rows(out_, rows, "");

        bool any = false;
        // Without findings the heading is left out too, rather than standing over nothing.
        for (const KindGroup& group : groups_) any |= group.Count() > 0;
        if (any) {
            out_ += "\n指摘\n";
            // Findings appear in the order of the FindingKind values, not in the order of the
            // lines or of severity.
            for (std::size_t k = 0; k < kFindingKinds; ++k) {
                const KindGroup& group = groups_[k];
                if (group.Count() == 0) continue;
                const auto kind = static_cast<FindingKind>(k);
                const std::string ranges = group.Ranges();
                // Six columns fit the widest word, エラー, at two columns a character; 警告 and 情報 take
                // four and are padded by two. Count and lines are left out when there are no
                // ranges, which is the case for a finding about the whole list.
                out_ += "  " + Padded(std::string(SeverityWord(SeverityOf(kind))), 6) + "  " +
                        group.Label(kind) + ": " +
                        (ranges.empty() ? std::string()
                                        : Number(group.Count()) + " 行（" + ranges + "）— ") +
                        Consequence(kind, continuous) + "\n";
            }
            for (std::size_t k = 0; k < kFindingKinds; ++k) {
                const KindGroup& group = groups_[k];
                // A finding about the whole list has an empty left column and is already told in
                // full above, so it gets no details. The call to front relies on the first finding
                // of a kind having been kept, so kShownFindingsPerKind must be at least 1.
                if (group.Count() == 0 || group.Details().front().first.empty()) continue;
                const auto kind = static_cast<FindingKind>(k);
                out_ += "\n" + group.Label(kind);
                // Fewer details than findings means that the limit in KindGroup was reached, which
                // happens only without --all.
                if (group.Details().size() < group.Count()) {
                    out_ += "（" + Number(group.Count()) + " 件のうち " +
                            Number(group.Details().size()) + " 件。すべては --all で）";
                }
                out_ += "\n";
                Rows(out_, group.Details(), "  ");
            }
        }

        // Two sections are written only when clean changes what is missing. Otherwise one section
        // without a note stands for both states, even if clean changes the lines themselves.
        if (r.cleanChanges && !SameCoverage(r.asIs, r.cleaned)) {
            WriteCoverage(out_, r, r.asIs, "（そのまま）");
            WriteCoverage(out_, r, r.cleaned, "（clean 後）");
        } else {
            WriteCoverage(out_, r, r.cleaned, "");
        }
        if (compared != nullptr) {
            const std::string here = ShownName(listName_);
            const std::string there = ShownName(compared->name);
            WriteDifference(out_, compared->comparison.sounds, "音", here, there);
            WriteDifference(out_, compared->comparison.aliases, "エイリアス", here, there);
        }
        // Hands on the last piece, which is usually below kPiece and would otherwise be lost.
        out_.Flush();
    }

  private:
    std::string listName_;
    bool all_;
    ReportOut out_;
    std::array<KindGroup, kFindingKinds> groups_;
};

// A JSON string: UTF-8 as it is, but for what JSON escapes; a byte that is not UTF-8 is U+FFFD.
std::string Json(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, at, c);
        if (length == 0) {
            // Each bad byte becomes a replacement character of its own, so two in a row give two.
            // A byte that DecodeCp932 could not decode is not among them: it is a valid code point
            // by now and passes through unchanged, unlike in Shown.
            out += "\\ufffd";
            ++at;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            out += "\\u";
            AppendHex(out, c, 4, HexDigits::lower);
        } else {
            out.append(utf8.substr(at, length));
        }
        at += length;
    }
    return out + "\"";
}

std::string JsonSjis(std::string_view sjis) { return Json(DecodeCp932ToUtf8(sjis)); }

// The test for a size above 1 asks whether anything follows the opening bracket, so each must
// never return an empty string, or a comma would be missing. The quotes that Json adds ensure that
// for the callers here.
template <class Items, class Each>
std::string JsonArray(const Items& items, Each each) {
    std::string out = "[";
    for (const auto& item : items) out += (out.size() > 1 ? ", " : "") + each(item);
    return out + "]";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    return JsonArray(texts, [](const std::string& t) { return Json(t); });
}

std::string JsonSjisStrings(const std::vector<SjisString>& texts) {
    return JsonArray(texts, [](const SjisString& t) { return JsonSjis(t); });
}

// These words and the key names are read by programs, so they stay in English and apart from
// SeverityWord, whose wording is free to change.
std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::error:
            return "error";
        case Severity::warning:
            return "warning";
        case Severity::info:
            return "info";
    }
    return "";
}

// Writes the common keys first, then those that belong to the kind, so a reader has to look at
// "kind" before expecting the others. The line is null for a finding about the whole list.
std::string JsonFinding(const Finding& f) {
    std::string out = "{\"kind\": \"" + std::string(KindName(f.kind)) + "\", \"severity\": \"" +
                      std::string(SeverityName(SeverityOf(f.kind))) +
                      "\", \"line\": " + (f.line > 0 ? Number(f.line) : "null");
    // There is no line to quote, so the object ends without "text".
    if (f.kind == FindingKind::noSounds) return out + "}";
    out += ", \"text\": " + Json(f.text);
    // Shared by the kinds whose finding says what clean makes of the line. It appends to out, so
    // where it is called decides where the keys stand.
    const auto cleaned = [&out, &f] {
        out += ", \"cleaned\": " + JsonStrings(f.cleaned) +
               ", \"new_empty_lines\": " + Number(f.newEmptyLines);
    };
    switch (f.kind) {
        case FindingKind::duplicate:
            out += ", \"first_line\": " + Number(f.firstLine);
            break;
        case FindingKind::leadingMark:
            out += ", \"characters\": " + JsonStrings(f.characters) +
                   ", \"lyrics\": " + JsonStrings(f.lyrics);
            cleaned();
            break;
        case FindingKind::singleByte:
            out += ", \"characters\": " + JsonStrings(f.characters);
            cleaned();
            break;
        case FindingKind::blank:
        case FindingKind::trailingBlank:
            out += ", \"lyrics\": " + JsonStrings(f.lyrics);
            cleaned();
            break;
        case FindingKind::notKana:
            out += ", \"characters\": " + JsonStrings(f.characters) +
                   ", \"lyrics\": " + JsonStrings(f.lyrics);
            break;
        case FindingKind::blankJoin:
            out += ", \"lyrics\": " + JsonStrings(f.lyrics);
            break;
        case FindingKind::tooLong:
            out += ", \"sounds\": " + Number(f.sounds);
            break;
        // An empty line has nothing to add to the common keys.
        default:
            break;
    }
    return out + "}";
}

// A list whose items stand one a line.
template <class Items, class Each>
void JsonRows(ReportOut& out, const Items& items, Each each) {
    if (items.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The comma follows every item but the last, as JSON allows none before the closing
        // bracket. Each row goes to out by itself, so a long list of lyrics is never built up as
        // one string.
        out += "    " + each(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    }
    out += "  ]";
}

std::string JsonRecorded(const ListCheckResult& r, const Recorded& recorded) {
    std::string out = "{\"lines\": " + Number(recorded.lines) +
                      ", \"recordings\": " + Number(recorded.recordings) +
                      ", \"empty_lines\": " + Number(recorded.emptyLines) +
                      ", \"sounds\": " + JsonSjisStrings(recorded.sounds);
    // In single mode "missing" and "missing_heads" are absent rather than empty, and without the
    // dash "missing_heads" is absent too. An empty array thus means that nothing is missing, not
    // that nothing was looked for.
    if (r.mode == UstMode::continuous) {
        out += ", \"missing\": " + JsonArray(recorded.missingJoins, [](const MissingJoin& m) {
                   return JsonSjis(m.lyric);
               });
        if (r.withDash) {
            out += ", \"missing_heads\": " +
                   JsonArray(recorded.missingHeads, [](const SjisString& sound) {
                       return Json("- " + DecodeCp932ToUtf8(sound));
                   });
        }
    }
    return out + ", \"unused_kana\": " + JsonSjisStrings(recorded.unusedKana) +
           ", \"aliases\": " + JsonSjisStrings(recorded.aliases) + "}";
}

// Lists the shared items in full, where the text report gives only their number.
std::string JsonDifference(const Difference& d) {
    return "{\"only_here\": " + JsonSjisStrings(d.onlyHere) +
           ", \"only_there\": " + JsonSjisStrings(d.onlyThere) +
           ", \"both\": " + JsonSjisStrings(d.both) + "}";
}

// Writes the object in step with the check. The constructor leaves the findings array open, Add
// fills it and Finish closes it, so Finish must be called exactly once and no Add may follow it.
class JsonReport final : public CheckReport {
  public:
    JsonReport(const std::string& listName, UstMode mode, bool withDash,
               std::function<void(std::string_view)> write)
        : out_(std::move(write)) {
        // Mode and dash come as arguments because these lines are written before there is a
        // ListCheckResult to take them from.
        out_ += "{\n";
        out_ += "  \"version\": " + Number(kCheckJsonVersion) + ",\n";
        out_ += "  \"list\": " + Json(listName) + ",\n";
        out_ += std::string("  \"mode\": ") +
                (mode == UstMode::continuous ? "\"continuous\"" : "\"single\"") + ",\n";
        out_ += std::string("  \"dash\": ") + (withDash ? "true" : "false") + ",\n";
        out_ += "  \"findings\": [";
    }

    void Add(const Finding& f) override {
        // The separator goes before each finding, since it is not known while writing one whether
        // another will follow.
        out_ += findings_++ == 0 ? "\n    " : ",\n    ";
        out_ += JsonFinding(f);
    }

    void Finish(const ListCheckResult& r, const ComparedList* compared) override {
        // With no findings the bracket closes on the same line, giving "[]"; otherwise it stands
        // on a line of its own.
        out_ += findings_ == 0 ? "],\n" : "\n  ],\n";
        out_ += "  \"counts\": {";
        // Every kind gets a key, also at a count of 0, so a reader can rely on all of them.
        for (std::size_t k = 0; k < kFindingKinds; ++k) {
            out_ += std::string(k == 0 ? "" : ", ") + "\"" +
                    std::string(KindName(static_cast<FindingKind>(k))) +
                    "\": " + Number(r.counts[k]);
        }
        out_ += "},\n";
        out_ += "  \"severities\": {\"error\": " + Number(r.CountOf(Severity::error)) +
                ", \"warning\": " + Number(r.CountOf(Severity::warning)) +
                ", \"info\": " + Number(r.CountOf(Severity::info)) + "},\n";
        out_ += "  \"lines\": " + Number(r.lines) + ",\n";
        out_ += "  \"notes\": " + Number(r.notes) + ",\n";
        out_ += "  \"lyrics\": ";
        JsonRows(out_, r.lyrics, [](const LyricCount& l) {
            return "{\"lyric\": " + JsonSjis(l.lyric) + ", \"count\": " + Number(l.count) + "}";
        });
        out_ += ",\n  \"vowels\": " + JsonSjisStrings(r.vowels) + ",\n";
        out_ += std::string("  \"clean_changes\": ") + (r.cleanChanges ? "true" : "false") + ",\n";
        out_ += "  \"as_is\": " + JsonRecorded(r, r.asIs) + ",\n";
        out_ += "  \"after_clean\": " + JsonRecorded(r, r.cleaned);
        if (compared != nullptr) {
            out_ += ",\n  \"compare\": {\"list\": " + Json(compared->name) +
                    ", \"sounds\": " + JsonDifference(compared->comparison.sounds) +
                    ", \"aliases\": " + JsonDifference(compared->comparison.aliases) + "}";
        }
        out_ += "\n}\n";
        out_.Flush();
    }

  private:
    ReportOut out_;
    // Needed only to tell the first finding from later ones and an empty array from a filled one;
    // the counts in the output come from the result.
    std::size_t findings_ = 0;
};

}  // namespace

// Takes neither mode nor dash, since the text report writes nothing before Finish and finds both
// in the result there.
std::unique_ptr<CheckReport> MakeTextReport(const std::string& listName, bool all,
                                            std::function<void(std::string_view)> write) {
    return std::make_unique<TextReport>(listName, all, std::move(write));
}

// The opening lines are already added to the report when this returns. The mode and dash given
// here should be those of the checker, because Finish takes them from the result for the keys it
// writes.
std::unique_ptr<CheckReport> MakeJsonReport(const std::string& listName, UstMode mode,
                                            bool withDash,
                                            std::function<void(std::string_view)> write) {
    return std::make_unique<JsonReport>(listName, mode, withDash, std::move(write));
}

}  // namespace tovalune
