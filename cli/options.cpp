#include "cli/options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "cli/cli_messages.h"
#include "core/text/core_messages.h"
#include "core/text/cp932_codec.h"
#include "ust/lyric_affix.h"
#include "ust/note_name.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

// The places after the working folder, as DefaultTemplateSearch has them on each platform.
#ifdef _WIN32
constexpr const char* kUserTemplatePlace = "    2. %APPDATA%\\tovalune\\\n";
constexpr const char* kInstalledTemplatePlace =
    "    3. tovalune-cli.exe のあるフォルダーの templates\\\n";
#else
constexpr const char* kUserTemplatePlace =
    "    2. $XDG_CONFIG_HOME/tovalune/（未設定なら ~/.config/tovalune/）\n";
constexpr const char* kInstalledTemplatePlace =
    "    3. tovalune-cli のあるフォルダーの ../share/tovalune/templates/\n";
#endif

constexpr std::size_t kHelpColumn = 28;  // where the explanations of --help start

enum class OptionId { output, force, encoding, mode, noDash, prefix, suffix, note, header, body };

struct OptionEntry {
    OptionId id;
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    bool makeOnly;
    std::string_view help;
};

constexpr std::array<OptionEntry, 10> kOptions = {{
    {OptionId::output, "-o", "OUT", false, "結果をファイル OUT に保存する"},
    {OptionId::force, "--force", "", false, "既にある OUT に上書きする"},
    {OptionId::encoding, "--encoding", "CODE", false, "LIST の文字コード: auto、sjis、utf-8"},
    {OptionId::mode, "--mode", "single|continuous", true, "単独音か連続音か"},
    {OptionId::noDash, "--no-dash", "", true, "前の音につながらない歌詞に「- 」を付けない"},
    {OptionId::prefix, "--prefix", "P", true, "すべての歌詞の前に P を付ける"},
    {OptionId::suffix, "--suffix", "S", true, "すべての歌詞の後に S を付ける"},
    {OptionId::note, "--note", "NAME", true, "音高の名前"},
    {OptionId::header, "--header", "FILE", true, "ヘッダーのテンプレート"},
    {OptionId::body, "--body", "FILE", true, "ノートのテンプレート"},
}};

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

std::string_view ModeName(UstMode mode) {
    const auto it = std::find_if(kModeNames.begin(), kModeNames.end(),
                                 [mode](const auto& entry) { return entry.second == mode; });
    return it->first;
}

// What an option not given stands for, as --help shows it; empty when that goes without saying.
std::string DefaultText(OptionId id) {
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
            return DecodeCp932ToUtf8(UstOptions{}.noteName);
        case OptionId::header:
            return std::string(kHeaderTemplateName);
        case OptionId::body:
            return std::string(kBodyTemplateName);
        default:
            return "";
    }
}

const OptionEntry* FindOption(std::string_view name) {
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [name](const OptionEntry& o) { return o.name == name; });
    return it == kOptions.end() ? nullptr : &*it;
}

void Apply(const OptionEntry& option, const std::string& value, Invocation& inv) {
    switch (option.id) {
        case OptionId::output:
            if (value.empty()) throw UsageError(EmptyOutputNameMessage());
            if (value == kStandardOutputName) {
                inv.output.reset();
            } else {
                inv.output = value;
            }
            break;
        case OptionId::force:
            inv.force = true;
            break;
        case OptionId::encoding: {
            const auto it =
                std::find_if(kEncodingNames.begin(), kEncodingNames.end(),
                             [&value](const auto& entry) { return entry.first == value; });
            if (it == kEncodingNames.end()) {
                throw UsageError(BadChoiceMessage(option.name, ChoiceNames(kEncodingNames), value));
            }
            inv.encoding = it->second;
            break;
        }
        case OptionId::mode: {
            const auto it =
                std::find_if(kModeNames.begin(), kModeNames.end(),
                             [&value](const auto& entry) { return entry.first == value; });
            if (it == kModeNames.end()) {
                throw UsageError(BadChoiceMessage(option.name, ChoiceNames(kModeNames), value));
            }
            inv.mode = it->second;
            break;
        }
        case OptionId::noDash:
            inv.noDash = true;
            break;
        case OptionId::prefix:
        case OptionId::suffix:
            // A line break would end the lyric's line and start lines of the value's making.
            if (BreaksLyricLine(value)) {
                throw UsageError(LyricLineBreakMessage(OptionPlace(option.name)));
            }
            (option.id == OptionId::prefix ? inv.prefix : inv.suffix) = value;
            break;
        case OptionId::note:
            if (!IsNoteName(value)) {
                throw UsageError(
                    BadNoteNameMessage(NoteNames().back(), NoteNames().front(), value));
            }
            inv.note = value;
            break;
        case OptionId::header:
            inv.header = value;
            break;
        case OptionId::body:
            inv.body = value;
            break;
    }
}

}  // namespace

std::optional<Command> CommandNamed(std::string_view word) {
    if (word == "make") return Command::make;
    if (word == "clean") return Command::clean;
    return std::nullopt;
}

Request Parse(const std::vector<std::string>& args) {
    Request request;
    if (args.empty()) throw UsageError(NoCommandMessage());
    const std::string& first = args[0];
    if (first == "--help") return {Request::Kind::help, {}};
    if (first == "--version") return {Request::Kind::version, {}};
    Invocation& inv = request.invocation;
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
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (inv.list) throw UsageError(ExtraArgumentMessage(arg));
            inv.list = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") return {Request::Kind::help, {}};
        if (arg == "--version") return {Request::Kind::version, {}};

        const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionEntry* option = FindOption(name);
        if (option == nullptr) throw UsageError(UnknownOptionMessage(name));
        if (option->makeOnly && inv.command != Command::make) {
            throw UsageError(MakeOnlyOptionMessage(name));
        }
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                throw UsageError(OptionTakesNoValueMessage(name));
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw UsageError(OptionWithoutValueMessage(name));
        }
        Apply(*option, value, inv);
    }
    if (!inv.list) throw UsageError(NoListMessage());
    return request;
}

void PrintHelp(std::ostream& out) {
    const auto line = [&out](std::string left, std::string_view text) {
        left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
        out << left << text << '\n';
    };
    const auto optionLine = [&line](const OptionEntry& o) {
        std::string text(o.help);
        if (const std::string fallback = DefaultText(o.id); !fallback.empty()) {
            text += "（既定は " + fallback + "）";
        }
        line("  " + std::string(o.name) + " " + std::string(o.valueName), text);
    };
    out << "使い方: tovalune-cli make LIST [オプション]\n"
           "        tovalune-cli clean LIST [-o OUT] [--force] [--encoding auto|sjis|utf-8]\n"
           "LIST が - のときは標準入力から読む。-o を省いたときと OUT が - のときは、\n"
           "結果を標準出力に書き出す。\n"
           "コマンド:\n";
    line("  make LIST", "録音リスト LIST から UST を作る");
    line("  clean LIST", "LIST の半角文字とタブを削除し、空白で行を分ける");
    out << "make と clean のオプション:\n";
    for (const OptionEntry& o : kOptions) {
        if (!o.makeOnly) optionLine(o);
    }
    out << "make だけのオプション:\n";
    for (const OptionEntry& o : kOptions) {
        if (o.makeOnly) optionLine(o);
    }
    out << "そのほか:\n";
    line("  --help", "この説明を表示する");
    line("  --version", "バージョンを表示する");
    out << "文字コード:\n"
           "  auto は、先頭に BOM があれば UTF-8 か UTF-16 として読む。BOM がなければ、ファイル\n"
           "  全体が UTF-8 として正しく ASCII 以外の文字を含むときは UTF-8、それ以外は Shift-JIS\n"
           "  として読む。sjis はバイトをそのまま Shift-JIS として、utf-8 は UTF-8 として（BOM は\n"
           "  あってもなくてもよい）読む。テンプレートは常に auto で読む。UTF-8 と UTF-16 は\n"
           "  Shift-JIS（コードページ 932）に変換してから使い、変換できない文字はファイルと行を\n"
           "  示してエラーにする。UST は常に Shift-JIS で書く。clean は読んだときと同じ文字コード\n"
           "  （同じ BOM、改行は CR LF）で書き、残る文字は読んだとおりに書く。\n";
    out << "テンプレート:\n"
           "  既定のテンプレート "
        << kHeaderTemplateName << " と " << kBodyTemplateName
        << " は\n"
           "  （--header と --body で指定しないとき）ファイルごとに次の順に探し、\n"
           "  最初に見つかったものを使う:\n"
           "    1. 作業フォルダー\n"
        << kUserTemplatePlace << kInstalledTemplatePlace;
}

}  // namespace tovalune
