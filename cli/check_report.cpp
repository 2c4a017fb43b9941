#include "cli/check_report.h"

#include <algorithm>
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
constexpr char32_t kRawLast = 0xFFFFF;

// The report as it is made, handed on in pieces of some size, so that a report of a million
// lines is never held whole.
class ReportOut {
  public:
    explicit ReportOut(const std::function<void(std::string_view)>& write) : write_(write) {}
    ReportOut& operator+=(std::string_view text) {
        held_ += text;
        if (held_.size() >= kPiece) Flush();
        return *this;
    }
    ReportOut& operator+=(char c) { return *this += std::string_view(&c, 1); }
    void Flush() {
        if (!held_.empty()) write_(held_);
        held_.clear();
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    const std::function<void(std::string_view)>& write_;
    std::string held_;
};

std::string Number(std::size_t n) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// Text as a terminal should show it, by the tool's one rule for shown text (ShownName), the bytes
// that DecodeCp932 could not decode written as they were read.
std::string Shown(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, at, c);
        if (length == 0) {
            AppendShownByte(out, ByteAt(utf8, at));
            ++at;
            continue;
        }
        if (c >= kRawFirst && c <= kRawLast) {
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
        const std::size_t length = std::max<std::size_t>(DecodeUtf8Char(utf8, at, c), 1);
        width += c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
        at += length;
    }
    return width;
}

std::string Padded(std::string text, std::size_t width) {
    const std::size_t has = Width(text);
    if (has < width) text.append(width - has, ' ');
    return text;
}

// The width of a first column that holds left besides what gave width: a left wider than a few
// words (the many lines of a duplicate) stands on its own, so that it moves no other row.
std::size_t ColumnWidth(std::size_t width, std::string_view left) {
    constexpr std::size_t kWidest = 24;
    const std::size_t w = Width(left);
    return w <= kWidest ? std::max(width, w) : width;
}

// Rows of two columns, the first padded to the widest of them (see ColumnWidth).
void Rows(ReportOut& out, const std::vector<std::pair<std::string, std::string>>& rows,
          std::string_view indent) {
    std::size_t width = 0;
    for (const auto& row : rows) width = ColumnWidth(width, row.first);
    for (const auto& [left, right] : rows) {
        out += indent;
        out += Padded(left, width) + "  ";
        out += right;
        out += '\n';
    }
}

std::string Quoted(std::string_view utf8) { return "「" + Shown(utf8) + "」"; }

std::string QuotedAll(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += Quoted(text);
    return out;
}

std::string Lines(const std::vector<std::size_t>& lines) {
    std::string out;
    for (const std::size_t line : lines) out += (out.empty() ? "" : "、") + Number(line);
    return out + " 行目";
}

std::string Sentence(const Finding& f) {
    switch (f.kind) {
        case FindingKind::duplicate:
            return Quoted(f.text) + "が " + Number(f.lines.size()) + " 回あります";
        case FindingKind::clean: {
            const char* what = f.blanks && f.singleBytes ? "半角文字と空白"
                               : f.blanks                ? "空白"
                                                         : "半角文字";
            return Quoted(f.text) + "に" + what + "があります（clean で" + QuotedAll(f.cleaned) +
                   "になります）";
        }
        case FindingKind::notKana:
            return Quoted(f.text) + "に仮名でない文字" + QuotedAll(f.characters) + "があり、歌詞" +
                   QuotedAll(f.lyrics) + "になります";
        case FindingKind::empty:
            return "空の行です（前にノートのない「メトロ」になります）";
        case FindingKind::tooLong:
            return Quoted(f.text) + "は " + Number(f.units) + " 音です（終わりのノートの長さは " +
                   Number(kLongestSpanUnits) + " 音で止まります）";
        case FindingKind::blankJoin:
            return Quoted(f.text) + "の歌詞" + QuotedAll(f.lyrics) +
                   "は空白で始まります（前の音に母音がありません）";
    }
    return "";
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : "、") + Shown(item);
    return out;
}

bool IsHiragana(std::string_view kana) { return PairCode(kana, 0) < 0x8340; }  // ァ: katakana

}  // namespace

void WriteTextReport(const ListCheckResult& r, const std::string& listName,
                     const std::function<void(std::string_view)>& write) {
    const bool continuous = r.mode == UstMode::continuous;
    std::size_t repeated = 0;
    for (const LyricCount& lyric : r.lyrics) repeated += lyric.count > 1 ? 1 : 0;

    ReportOut out(write);
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("録音リスト", ShownName(listName));
    rows.emplace_back("歌詞の作り方", std::string(continuous ? "連続音" : "単独音") +
                                          (r.withDash ? "、「- 」付き" : "、「- 」なし"));
    rows.emplace_back("行", Number(r.lines));
    rows.emplace_back("ノート",
                      Number(r.notes) + "（ほかに行ごとの「メトロ」が " + Number(r.lines) + "）");
    rows.emplace_back(
        "歌詞", Number(r.lyrics.size()) + " 種類" +
                    (repeated > 0 ? "（2 回以上あるもの " + Number(repeated) + " 種類）" : ""));
    rows.emplace_back("音", Number(r.sounds.size()) + " 種類");
    if (continuous) {
        const std::size_t joins = r.sounds.size() * r.vowels.size();
        rows.emplace_back("つながり", "音 " + Number(r.sounds.size()) + " 種類と母音 " +
                                          Number(r.vowels.size()) + " の " + Number(joins) +
                                          " 通りのうち " + Number(r.missingJoins.size()) +
                                          " 通りがありません");
    } else {
        rows.emplace_back("音の始めにない仮名", Number(r.unusedKana.size()) + " 文字");
    }
    rows.emplace_back("指摘", Number(r.findings.size()) + " 件");
    Rows(out, rows, "");

    if (!r.findings.empty()) {
        out += "\n指摘:\n";
        // Row by row as Rows lays them out, none held.
        std::size_t width = 0;
        for (const Finding& f : r.findings) width = ColumnWidth(width, Lines(f.lines));
        for (const Finding& f : r.findings) {
            out += "  ";
            out += Padded(Lines(f.lines), width) + "  ";
            out += Sentence(f);
            out += '\n';
        }
    }
    if (repeated > 0) {
        out += "\n2 回以上ある歌詞:\n";
        std::size_t width = 0;
        for (const LyricCount& lyric : r.lyrics)
            width = std::max(width, Number(lyric.count).size());
        for (const LyricCount& lyric : r.lyrics) {
            if (lyric.count < 2) continue;
            const std::string count = Number(lyric.count);
            out += "  " + std::string(width - count.size(), ' ') + count + " 回  " +
                   Quoted(DecodeCp932ToUtf8(lyric.lyric)) + "\n";
        }
    }
    if (continuous && !r.missingJoins.empty()) {
        out += "\nどの歌詞にもないつながり（母音と、その後に来ない音）:\n";
        rows.clear();
        for (std::size_t v = 0; v < r.vowels.size(); ++v) {
            std::vector<std::string> sounds;
            for (const MissingJoin& missing : r.missingJoins) {
                if (missing.vowel == v) sounds.push_back(DecodeCp932ToUtf8(missing.sound));
            }
            if (!sounds.empty()) rows.emplace_back(DecodeCp932ToUtf8(r.vowels[v]), Joined(sounds));
        }
        Rows(out, rows, "  ");
    }
    if (!continuous && !r.unusedKana.empty()) {
        out += "\n音の始めにない仮名:\n";
        rows.clear();
        for (const bool hiragana : {true, false}) {
            std::vector<std::string> kana;
            for (const SjisString& k : r.unusedKana) {
                if (IsHiragana(k) == hiragana) kana.push_back(DecodeCp932ToUtf8(k));
            }
            if (kana.empty()) continue;
            // Of a script the list does not use at all, the whole row says so.
            bool used = false;
            for (const SjisString& sound : r.sounds) used |= IsHiragana(sound) == hiragana;
            rows.emplace_back(hiragana ? "ひらがな" : "カタカナ",
                              used ? Joined(kana) : "すべて（" + Number(kana.size()) + " 文字）");
        }
        Rows(out, rows, "  ");
    }
    out.Flush();
}

namespace {

// A JSON string: UTF-8 as it is, but for what JSON escapes; a byte that is not UTF-8 is U+FFFD.
std::string Json(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, at, c);
        if (length == 0) {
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

std::string_view KindName(FindingKind kind) {
    switch (kind) {
        case FindingKind::duplicate:
            return "duplicate";
        case FindingKind::clean:
            return "clean";
        case FindingKind::notKana:
            return "not_kana";
        case FindingKind::empty:
            return "empty";
        case FindingKind::tooLong:
            return "long";
        case FindingKind::blankJoin:
            return "blank_join";
    }
    return "";
}

std::string JsonFinding(const Finding& f) {
    std::string out = "{\"kind\": \"" + std::string(KindName(f.kind)) + "\", \"lines\": " +
                      JsonArray(f.lines, [](std::size_t n) { return Number(n); }) +
                      ", \"text\": " + Json(f.text);
    switch (f.kind) {
        case FindingKind::clean:
            out += ", \"cleaned\": " + JsonStrings(f.cleaned);
            break;
        case FindingKind::notKana:
            out += ", \"characters\": " + JsonStrings(f.characters) +
                   ", \"lyrics\": " + JsonStrings(f.lyrics);
            break;
        case FindingKind::tooLong:
            out += ", \"sounds\": " + Number(f.units);
            break;
        case FindingKind::blankJoin:
            out += ", \"lyrics\": " + JsonStrings(f.lyrics);
            break;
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
        out += "    " + each(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    }
    out += "  ]";
}

}  // namespace

void WriteJsonReport(const ListCheckResult& r, const std::string& listName,
                     const std::function<void(std::string_view)>& write) {
    const bool continuous = r.mode == UstMode::continuous;
    ReportOut out(write);
    out += "{\n";
    out += "  \"version\": " + Number(kCheckJsonVersion) + ",\n";
    out += "  \"list\": " + Json(listName) + ",\n";
    out += std::string("  \"mode\": ") + (continuous ? "\"continuous\"" : "\"single\"") + ",\n";
    out += std::string("  \"dash\": ") + (r.withDash ? "true" : "false") + ",\n";
    out += "  \"lines\": " + Number(r.lines) + ",\n";
    out += "  \"notes\": " + Number(r.notes) + ",\n";
    out += "  \"findings\": ";
    JsonRows(out, r.findings, JsonFinding);
    out += ",\n  \"lyrics\": ";
    JsonRows(out, r.lyrics, [](const LyricCount& l) {
        return "{\"lyric\": " + JsonSjis(l.lyric) + ", \"count\": " + Number(l.count) + "}";
    });
    out += ",\n  \"sounds\": " + JsonSjisStrings(r.sounds) + ",\n";
    if (continuous) {
        out += "  \"coverage\": {\"vowels\": " + JsonSjisStrings(r.vowels) + ", \"missing\": " +
               JsonArray(r.missingJoins, [](const MissingJoin& m) { return JsonSjis(m.lyric); }) +
               "}\n";
    } else {
        out += "  \"unused_kana\": " + JsonSjisStrings(r.unusedKana) + "\n";
    }
    out += "}\n";
    out.Flush();
}

}  // namespace tovalune
