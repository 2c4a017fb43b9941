#include "cli/options.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/text/cp932_codec.h"
#include "core/text/shown_name.h"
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
    {OptionId::output, "-o", "OUT", false, "結果をファイル OUT に保存する（ないときは標準出力へ）"},
    {OptionId::force, "--force", "", false, "既にある OUT を置き換える"},
    {OptionId::encoding, "--encoding", "auto|sjis|utf-8", false, "LIST の文字コード"},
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
            if (value.empty()) {
                throw UsageError{
                    "-o には保存するファイルの名前を指定してください（空の名前は使えません）"};
            }
            inv.output = value;
            break;
        case OptionId::force:
            inv.force = true;
            break;
        case OptionId::encoding: {
            const auto it =
                std::find_if(kEncodingNames.begin(), kEncodingNames.end(),
                             [&value](const auto& entry) { return entry.first == value; });
            if (it == kEncodingNames.end()) {
                throw UsageError{"--encoding には auto か sjis か utf-8 を指定してください（" +
                                 ShownName(value) + " は使えません）"};
            }
            inv.encoding = it->second;
            break;
        }
        case OptionId::mode: {
            const auto it =
                std::find_if(kModeNames.begin(), kModeNames.end(),
                             [&value](const auto& entry) { return entry.first == value; });
            if (it == kModeNames.end()) {
                throw UsageError{"--mode には single か continuous を指定してください（" + value +
                                 " は使えません）"};
            }
            inv.mode = it->second;
            break;
        }
        case OptionId::noDash:
            inv.noDash = true;
            break;
        case OptionId::prefix:
            if (BreaksLyricLine(value)) throw UsageError{LyricLineBreakMessage("--prefix の値")};
            inv.prefix = value;
            break;
        case OptionId::suffix:
            if (BreaksLyricLine(value)) throw UsageError{LyricLineBreakMessage("--suffix の値")};
            inv.suffix = value;
            break;
        case OptionId::note:
            if (!IsNoteName(value)) {
                throw UsageError{"--note には " + NoteNames().back() + " から " +
                                 NoteNames().front() + " までの音名を指定してください（" +
                                 ShownName(value) + " は使えません）"};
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

Request Parse(const std::vector<std::string>& args) {
    Request request;
    if (args.empty()) throw UsageError{"コマンド（make か clean）を指定してください"};
    const std::string& first = args[0];
    if (first == "--help") return {Request::Kind::help, {}};
    if (first == "--version") return {Request::Kind::version, {}};
    Invocation& inv = request.invocation;
    if (first == "make") {
        inv.command = Command::make;
    } else if (first == "clean") {
        inv.command = Command::clean;
    } else if (first.starts_with('-')) {
        throw UsageError{"オプション " + first +
                         " の前にコマンド（make か clean）を指定してください"};
    } else {
        throw UsageError{"コマンド " + first + " はありません（make か clean を指定してください）"};
    }

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (inv.list) throw UsageError{"余分な引数 " + ShownName(arg) + " があります"};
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
        if (option == nullptr) throw UsageError{"オプション " + ShownName(name) + " はありません"};
        if (option->makeOnly && inv.command != Command::make) {
            throw UsageError{"オプション " + ShownName(name) + " は clean では使えません"};
        }
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                throw UsageError{"オプション " + ShownName(name) + " は値を取りません"};
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw UsageError{"オプション " + ShownName(name) + " に値がありません"};
        }
        Apply(*option, value, inv);
    }
    if (!inv.list) throw UsageError{"録音リストのファイルを指定してください"};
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
           "LIST が - のときは標準入力から読む。\n"
           "コマンド:\n";
    line("  make LIST", "録音リスト LIST から UST を作る");
    line("  clean LIST", "LIST の半角文字を削除し、空白で行を分ける");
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
    line("  --version", "版を表示する");
    out << "文字コード:\n"
           "  auto は、先頭の印（BOM）があれば UTF-8 か UTF-16 として、なければファイル全体が\n"
           "  UTF-8 として読めて ASCII 以外の文字を含むとき UTF-8 として、それ以外は Shift-JIS\n"
           "  として読む。sjis はバイトをそのまま Shift-JIS として、utf-8 は UTF-8 として（印は\n"
           "  あってもなくてもよい）読む。テンプレートはいつも auto で読む。UTF-8 と UTF-16 は\n"
           "  Shift-JIS（コードページ 932）に直してから使い、直せない文字はファイルと行を示して\n"
           "  エラーにする。UST はいつも Shift-JIS で書く。clean は読んだときと同じ文字コード\n"
           "  （同じ印、改行は CR LF）で書き、残る文字は読んだとおりに書く。\n";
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
