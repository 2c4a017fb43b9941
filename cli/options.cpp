/*
 * Turns the arguments into a Request by way of one table, kOptions, which ties an option's
 * spelling to its value, its commands and its help text. Parse walks the arguments, looks each
 * option up there, checks it against the command and hands the value to Apply, which converts it
 * and fills the Invocation. PrintHelp prints its option list from the same table, so what it lists
 * is what Parse looks up. A command line that breaks the rules leaves as a UsageError from the
 * step that notices it.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "cli/check_report.h"
#include "cli/cli_messages.h"
#include "cli/platform/template_places.h"
#include "core/text/core_messages.h"
#include "core/text/cp932_codec.h"
#include "ust/lyric_affix.h"
#include "ust/note_name.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

constexpr std::size_t kHelpColumn = 28;  // where the explanations of --help start

enum class OptionId {
    output,
    force,
    encoding,
    mode,
    noDash,
    prefix,
    suffix,
    note,
    header,
    body,
    format,
    all,
    strict,
    failOn,
    compare
};

// The commands, in the order --help names them.
constexpr std::array<std::pair<std::string_view, Command>, 3> kCommandNames = {{
    {"make", Command::make},
    {"clean", Command::clean},
    {"check", Command::check},
}};

// The commands an option is for, one bit each.
constexpr unsigned For(Command command) { return 1u << static_cast<unsigned>(command); }
// The enumerators of Command count from 0, so kMake is 1, kClean 2 and kCheck 4; an option for
// make and clean carries 3.
constexpr unsigned kMake = For(Command::make);
constexpr unsigned kClean = For(Command::clean);
constexpr unsigned kCheck = For(Command::check);

// An empty valueName also steers Parse: such an option refuses "=value" and leaves the next
// argument alone.
struct OptionEntry {
    OptionId id;
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    unsigned commands;
    std::string_view help;  // "\n" goes on in the same column on the next line
};

// --help groups the options by the commands they are for, in the order of their first option.
constexpr std::array<OptionEntry, 15> kOptions = {{
    {OptionId::encoding, "--encoding", "CODE", kMake | kClean | kCheck,
     "LIST の文字コード、\nauto か sjis か utf-8"},
    {OptionId::output, "-o", "OUT", kMake | kClean, "結果をファイル OUT に保存する"},
    {OptionId::force, "--force", "", kMake | kClean, "既にある OUT を上書きする"},
    {OptionId::mode, "--mode", "single|continuous", kMake | kCheck,
     "single は単独音、\ncontinuous は連続音"},
    {OptionId::noDash, "--no-dash", "", kMake | kCheck,
     "前の音につながらない歌詞に「- 」を付けない"},
    {OptionId::prefix, "--prefix", "P", kMake, "すべての歌詞の前に P を付ける"},
    {OptionId::suffix, "--suffix", "S", kMake, "すべての歌詞の後に S を付ける"},
    {OptionId::note, "--note", "NAME", kMake,
     "音の高さ、C1 から C6 までの音名を\nC#4 のように書く"},
    {OptionId::header, "--header", "FILE", kMake, "ヘッダーのテンプレート"},
    {OptionId::body, "--body", "FILE", kMake, "ノートのテンプレート"},
    {OptionId::format, "--format", "text|json", kCheck,
     "結果をテキスト（人が読む形式）か\nJSON で出力する"},
    {OptionId::all, "--all", "", kCheck, "指摘を種類ごとに省かず、すべて示す"},
    {OptionId::strict, "--strict", "", kCheck, "警告があっても終了ステータスを 1 にする"},
    {OptionId::failOn, "--fail-on", "KINDS", kCheck,
     "種類 KINDS（empty,long など）の指摘でも\n終了ステータスを 1 にする"},
    {OptionId::compare, "--compare", "LIST2", kCheck,
     "LIST2 と比べ、片方にだけある音とエイリアスを示す"},
}};

// DefaultText shows the first entry as the default, so text must stay first for as long as
// Invocation starts out with ReportFormat::text.
constexpr std::array<std::pair<std::string_view, ReportFormat>, 2> kFormatNames = {{
    {"text", ReportFormat::text},
    {"json", ReportFormat::json},
}};

// The search result is used without a test for end(), so each Command needs its entry in
// kCommandNames.
std::string_view CommandName(Command command) {
    return std::find_if(kCommandNames.begin(), kCommandNames.end(),
                        [command](const auto& entry) { return entry.second == command; })
        ->first;
}

constexpr std::array<std::pair<std::string_view, UstMode>, 2> kModeNames = {{
    {"single", UstMode::single},
    {"continuous", UstMode::continuous},
}};

constexpr std::array<std::pair<std::string_view, EncodingChoice>, 3> kEncodingNames = {{
    {"auto", EncodingChoice::automatic},
    {"sjis", EncodingChoice::shiftJis},
    {"utf-8", EncodingChoice::utf8},
}};

// The names of choices as messages list them: "auto か sjis か utf-8".
template <class Choices>
std::string ChoiceNames(const Choices& choices) {
    std::string names;
    for (const auto& [name, value] : choices) {
        if (!names.empty()) names += " か ";
        names += name;
    }
    return names;
}

// As in CommandName, a mode without an entry in kModeNames would dereference end().
std::string_view ModeName(UstMode mode) {
    const auto it = std::find_if(kModeNames.begin(), kModeNames.end(),
                                 [mode](const auto& entry) { return entry.second == mode; });
    return it->first;
}

// What an option not given stands for, as --help shows it; empty when that goes without saying.
std::string DefaultText(OptionId id) {
    // Defaults for the mode, the encoding and the note are read from freshly built UstOptions and
    // Invocation objects, so --help follows when those initial values change.
    switch (id) {
        case OptionId::mode:
            return std::string(ModeName(UstOptions{}.mode));
        case OptionId::encoding: {
            const auto it = std::find_if(
                kEncodingNames.begin(), kEncodingNames.end(),
                [](const auto& entry) { return entry.second == Invocation{}.encoding; });
            return std::string(it->first);
        }
        case OptionId::note:
            // noteName is kept in Shift-JIS, the form Make gives it, so it is decoded before it
            // joins the help text.
            return DecodeCp932ToUtf8(UstOptions{}.noteName);
        case OptionId::header:
            return std::string(kHeaderTemplateName);
        case OptionId::body:
            return std::string(kBodyTemplateName);
        case OptionId::format:
            return std::string(kFormatNames.front().first);
        default:
            return "";
    }
}

// Only the whole name matches, so a shortened option is unknown. The pointer leads into the
// constexpr table and stays valid for the whole run.
const OptionEntry* FindOption(std::string_view name) {
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [name](const OptionEntry& o) { return o.name == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

// The value that name stands for among names. Throws UsageError naming the names accepted.
template <class Value, std::size_t N>
Value Named(const std::array<std::pair<std::string_view, Value>, N>& names, std::string_view option,
            const std::string& name) {
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&name](const auto& entry) { return entry.first == name; });
    // The comparison is exact, case included: "utf-8" is found, while "UTF-8" and "utf8" end here.
    if (it == names.end()) throw UsageError(BadChoiceMessage(option, ChoiceNames(names), name));
    return it->second;
}

// The kinds of finding a comma-separated list names. Throws UsageError naming the kinds accepted.
std::vector<FindingKind> FindingKindsNamed(std::string_view option, const std::string& names) {
    std::vector<FindingKind> kinds;
    // For "empty,long", 10 characters, the first pass takes 0 to 5 and the second starts at 6,
    // where min turns the missing comma into 10; from becomes 11 and the loop ends. Because of <=,
    // an empty value or the nothing after a trailing comma is looked up as a name too.
    for (std::size_t from = 0; from <= names.size();) {
        const std::size_t to = std::min(names.find(',', from), names.size());
        const std::string name = names.substr(from, to - from);
        const std::optional<FindingKind> kind = KindNamed(name);
        if (!kind) {
            std::string accepted;
            // Casting k straight to a kind relies on the FindingKind values running from 0 to
            // kFindingKinds - 1 without gaps.
            for (std::size_t k = 0; k < kFindingKinds; ++k) {
                accepted += (accepted.empty() ? "" : " か ") +
                            std::string(KindName(static_cast<FindingKind>(k)));
            }
            throw UsageError(BadChoiceMessage(option, accepted, name));
        }
        kinds.push_back(*kind);
        from = to + 1;
    }
    return kinds;
}

// The Shift-JIS form of a --prefix or --suffix value. A value that cannot stand in a lyric, for
// whatever reason, is a usage error: a line break or NUL would end the lyric's line and start
// lines of the value's making, and bytes that are not UTF-8 or a character without a Shift-JIS
// form have no form to write.
std::string LyricAffixValue(std::string_view option, const std::string& value) {
    const std::string place = OptionPlace(option);
    // Tested before the conversion, so a value with both faults is reported for its line break.
    if (BreaksLyricLine(value)) throw UsageError(LyricLineBreakMessage(place));
    try {
        return EncodeCp932FromUtf8(value, place);
    } catch (const UnencodableCharError& error) {
        // Only the type changes and the text is kept, so that the fault ends in exit status 2 like
        // other usage errors.
        throw UsageError(error.what());
    } catch (const InvalidUtf8Error& error) {
        throw UsageError(error.what());
    }
}

// Expects Parse to have settled that the option suits the command and has a value if it needs one;
// for a flag, value is empty and unused. Fields are assigned, not added to, which is why the last
// of repeated options wins. That goes for --fail-on as well: a second one replaces the kinds of
// the first. The switch has no default, so an OptionId without a case here would be accepted and
// do nothing.
void Apply(const OptionEntry& option, const std::string& value, Invocation& inv) {
    switch (option.id) {
        case OptionId::output:
            if (value.empty()) throw UsageError(EmptyOutputNameMessage());
            if (value == kStandardOutputName) {
                // Needed for repeated options: "-o a.ust -o -" must drop the file set by the
                // first.
                inv.output.reset();
            } else {
                inv.output = value;
            }
            break;
        case OptionId::force:
            inv.force = true;
            break;
        case OptionId::encoding:
            inv.encoding = Named(kEncodingNames, option.name, value);
            break;
        case OptionId::mode:
            inv.mode = Named(kModeNames, option.name, value);
            break;
        case OptionId::noDash:
            inv.noDash = true;
            break;
        case OptionId::prefix:
        case OptionId::suffix:
            (option.id == OptionId::prefix ? inv.prefix : inv.suffix) =
                LyricAffixValue(option.name, value);
            break;
        case OptionId::note:
            if (!IsNoteName(value)) {
                throw UsageError(
                    BadNoteNameMessage(NoteNames().back(), NoteNames().front(), value));
            }
            // Stays in UTF-8 here; Make converts it when it fills UstOptions.
            inv.note = value;
            break;
        case OptionId::header:
        case OptionId::body:
            // An empty name would still count as a named template, so TemplateToRead would return
            // it instead of looking for the default.
            if (value.empty()) throw UsageError(EmptyTemplateNameMessage(option.name));
            (option.id == OptionId::header ? inv.header : inv.body) = value;
            break;
        case OptionId::format:
            inv.format = Named(kFormatNames, option.name, value);
            break;
        case OptionId::all:
            inv.all = true;
            break;
        case OptionId::strict:
            inv.strict = true;
            break;
        case OptionId::failOn:
            inv.failOn = FindingKindsNamed(option.name, value);
            break;
        case OptionId::compare:
            inv.compare = value;
            break;
    }
}

}  // namespace

std::optional<Command> CommandNamed(std::string_view word) {
    const auto it = std::find_if(kCommandNames.begin(), kCommandNames.end(),
                                 [word](const auto& entry) { return entry.first == word; });
    if (it == kCommandNames.end()) return std::nullopt;
    return it->second;
}

Request Parse(const std::vector<std::string>& args) {
    Request request;
    if (args.empty()) throw UsageError(NoCommandMessage());
    const std::string& first = args[0];
    // Help and version go back with an untouched Invocation that has no LIST, so the caller must
    // look at kind before using it.
    if (first == "--help") return {Request::Kind::help, {}};
    if (first == "--version") return {Request::Kind::version, {}};
    Invocation& inv = request.invocation;
    // The command has to be known before the loop, because each option is checked against it.
    if (const auto command = CommandNamed(first)) {
        inv.command = *command;
    } else if (first.starts_with('-')) {
        throw UsageError(OptionBeforeCommandMessage(first));
    } else {
        throw UsageError(UnknownCommandMessage(first));
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and becomes LIST, which means standard input. An
        // empty argument comes this way as well and is refused below.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (inv.list) throw UsageError(ExtraArgumentMessage(arg));
            if (arg.empty()) throw UsageError(EmptyListNameMessage());
            inv.list = arg;
            continue;
        }
        if (arg == "--") {
            // Makes a LIST that begins with a dash possible, as in "make -- -x". A second "--" is
            // then an ordinary argument.
            optionsEnded = true;
            continue;
        }
        // Drops what was parsed so far, but an error further left has already been thrown. In
        // "make -o --help" the word is the value of -o and does not get here.
        if (arg == "--help") return {Request::Kind::help, {}};
        if (arg == "--version") return {Request::Kind::version, {}};

        // Only long options split at "=", and at the first one: "--prefix=a=b" has equals at 8 and
        // the value "a=b". "-o=x" is looked up whole and is unknown. Without "=", npos makes
        // substr copy the whole argument.
        const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionEntry* option = FindOption(name);
        if (option == nullptr) throw UsageError(UnknownOptionMessage(name));
        // With --force the mask is 3 and check's bit is 4; 3 & 4 is 0, so the option is refused
        // for check.
        if ((option->commands & For(inv.command)) == 0) {
            throw UsageError(OptionNotForCommandMessage(name, CommandName(inv.command)));
        }
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                throw UsageError(OptionTakesNoValueMessage(name));
            }
        } else if (equals != std::string::npos) {
            // Nothing after the "=" gives an empty value, not a missing one; Apply decides whether
            // that will do.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Moving i on keeps the loop from reading the value again as an option or as LIST.
            value = args[++i];
        } else {
            throw UsageError(OptionWithoutValueMessage(name));
        }
        Apply(*option, value, inv);
    }
    // Tested after the loop because LIST may follow the options. ListName and Make rely on it when
    // they dereference inv.list.
    if (!inv.list) throw UsageError(NoListMessage());
    return request;
}

void PrintHelp(std::ostream& out) {
    const auto line = [&out](std::string left, std::string_view text) {
        // Keeps at least two spaces before the text. "  --mode single|continuous" is 26
        // characters, so it just reaches column 28; a longer left side would push its first line
        // of text to the right.
        left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            // On the last piece end is npos; the count is then larger than what remains, and
            // substr stops at the end of the text.
            out << left << text.substr(start, end - start) << '\n';
            if (end == std::string_view::npos) break;
            start = end + 1;
            left.assign(kHelpColumn, ' ');
        }
    };
    const auto optionLine = [&line](const OptionEntry& o) {
        std::string text(o.help);
        if (const std::string fallback = DefaultText(o.id); !fallback.empty()) {
            // Added to the end of the text, so in a help of several lines the default stands on
            // the last one.
            text += "（既定は " + fallback + "）";
        }
        line("  " + std::string(o.name) + " " + std::string(o.valueName), text);
    };
    // These usage lines are written out by hand, not taken from kOptions: a new option for clean
    // or check has to be added here too.
    out << "使い方：tovalune-cli make LIST [オプション]\n"
           "        tovalune-cli clean LIST [-o OUT] [--force] [--encoding auto|sjis|utf-8]\n"
           "        tovalune-cli check LIST [--mode single|continuous] [--no-dash]\n"
           "                               [--encoding auto|sjis|utf-8] [--format text|json]\n"
           "                               [--all] [--strict] [--fail-on KINDS]\n"
           "                               [--compare LIST2]\n"
           "LIST が - のときは標準入力から読む。-o を省いたときと OUT が - のときは、\n"
           "結果を標準出力に書き出す（make と clean は、標準出力が端末なら書き出さない）。\n"
           "コマンド\n";
    line("  make LIST", "録音リスト LIST から UST を作る");
    line("  clean LIST", "LIST の半角文字とタブを削除し、空白で行を分ける");
    line("  check LIST", "LIST の問題と、足りないエイリアスや音を示す");
    // One bit for each command mask already printed, at the position of the mask's own value: the
    // group with mask 7 sets bit 7. Five commands give masks up to 31, which still fit a 32-bit
    // unsigned; a sixth would shift too far.
    unsigned shown = 0;
    for (const OptionEntry& group : kOptions) {
        if ((shown & 1u << group.commands) != 0) continue;
        shown |= 1u << group.commands;
        std::string heading;
        for (const auto& [name, command] : kCommandNames) {
            if ((group.commands & For(command)) == 0) continue;
            heading += heading.empty() ? "" : "・";
            heading += name;
        }
        // Clearing the lowest set bit leaves 0 only when one command is in the mask: 4 & 3 is 0,
        // but 3 & 2 is 2, a shared group.
        const bool one = (group.commands & (group.commands - 1)) == 0;
        out << heading << (one ? " 専用のオプション\n" : " 共通のオプション\n");
        for (const OptionEntry& o : kOptions) {
            // Compares whole masks, not overlapping bits, so --encoding with mask 7 is not listed
            // again under make, clean or check alone.
            if (o.commands == group.commands) optionLine(o);
        }
    }
    out << "そのほか\n";
    line("  --help", "この説明を表示する");
    line("  --version", "バージョンを表示する");
    out << "文字コード\n"
           "  auto は、先頭に BOM があれば UTF-8 か UTF-16 として読む。BOM がなければ、\n"
           "  ファイル全体が正しい UTF-8 で、ASCII 以外の文字を含むときは UTF-8、それ以外は\n"
           "  Shift-JIS として読む。sjis はバイトをそのまま Shift-JIS として、utf-8 は UTF-8\n"
           "  として（BOM はあってもなくてもよい）読む。テンプレートは常に auto で読む。\n"
           "  UTF-8 と UTF-16 は Shift-JIS（コードページ 932）に変換してから使い、変換\n"
           "  できない文字はファイルと行を示してエラーにする。UST は常に Shift-JIS で書く。\n"
           "  なお clean は、読んだときと同じ文字コード（同じ BOM、改行は CR LF）で書き、\n"
           "  残る文字は読んだとおりに書く。\n";
    // The limit is inserted from kShownFindingsPerKind, so this text follows the constant.
    out << "check\n"
           "  録音リストの問題を、原因ひとつにつき行ごとに 1 件、重さ（エラー、警告、\n"
           "  情報）と行番号と、その結果とともに示す。まとめ、種類ごとの件数と行、\n"
           "  種類ごとの指摘（--all がなければ "
        << kShownFindingsPerKind
        << " 件まで）の順に示す。音は録音するとおりに\n"
           "  数え、clean で変わるリストでは、そのままと clean 後の両方を示す。連続音\n"
           "  では足りないエイリアスを母音ごとに、「- 」付きのものも示す。リストの使う\n"
           "  文字（ひらがな、カタカナ）のうち、音の始めにない仮名も示す。\n"
           "  ツール向けの --format json は、すべての指摘を含む。\n";
    out << "終了ステータス\n"
           "  0 は成功、1 は失敗（check ではエラーがあるとき。警告は --strict、指定の\n"
           "  種類は --fail-on で 1 にできる）、2 は使い方の誤り。\n";
    // Only the working folder is written here as a search place; the lines after it come from the
    // platform functions, which must continue the numbering and end their own lines.
    out << "テンプレート\n"
           "  既定のテンプレート "
        << kHeaderTemplateName << " と " << kBodyTemplateName
        << " は\n"
           "  （--header と --body で指定しないとき）ファイルごとに次の順に探し、\n"
           "  最初に見つかったものを使う。\n"
           "    1. 作業フォルダー\n"
        << platform::UserTemplatePlaceLine() << platform::InstalledTemplatePlaceLine();
}

}  // namespace tovalune
