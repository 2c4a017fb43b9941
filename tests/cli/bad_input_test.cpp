// Input that the tool may be handed by mistake or by chance. What cannot work fails with a message
// naming the file or the value; what is merely odd is made by the usual rules. Either way no file
// but the output changes and no temporary file is left behind.

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#ifndef _WIN32
#include "cli_process.h"
#endif
#include "cli_test_support.h"
#include "core/reclist/list_cleanup.h"
#include "core/text/line_list.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/test_preamble.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::ExpectedUst;
using Args = std::vector<std::string>;
using Names = std::vector<std::string>;
using Snapshot = test::FolderSnapshot;
using test::Changes;
using test::DigestOf;
using test::TakeSnapshot;

constexpr std::string_view kTrackEnd = "[#TRACKEND]\r\n";
constexpr std::size_t kPieceSize = std::size_t{1} << 20;
const std::string kNul(1, '\0');

[[maybe_unused]] std::string ReadRange(const fs::path& path, std::uintmax_t from,
                                       std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Seeded random bytes without the excluded ones.
std::string RandomBytes(std::mt19937_64& rng, std::size_t size, std::string_view excluded = {}) {
    std::array<bool, 256> skip{};
    for (const char c : excluded) skip[static_cast<unsigned char>(c)] = true;
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        std::uint64_t word = rng();
        for (int i = 0; i < 8 && bytes.size() < size; ++i, word >>= 8) {
            const auto b = static_cast<unsigned char>(word);
            if (!skip[b]) bytes.push_back(static_cast<char>(b));
        }
    }
    return bytes;
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out.append(piece);
    return out;
}

LineList Read(std::string_view bytes) {
    LineList lines;
    lines.SetText(bytes);
    return lines;
}

std::string Cleaned(LineList lines) {
    CleanList(lines);
    return lines.Text();
}

using test::Outcome;
using test::RunCli;

// One warning on stderr about the single-byte characters of list, its first one in line 1: the
// place, then why it matters.
bool IsOneWarningAbout(const std::string& err, const std::string& list) {
    const std::size_t firstEnd = err.find('\n');
    return err.starts_with("tovalune-cli: 警告: ") &&
           err.substr(0, firstEnd).ends_with("ファイル " + list + " の 1 行目）") &&
           err.substr(firstEnd + 1).starts_with("tovalune-cli: 警告: ") &&
           err.ends_with("（clean で取り除けます）\n") &&
           std::count(err.begin(), err.end(), '\n') == 2;
}

// A scratch folder as the current folder, with the default templates, a small list, an old
// output to be replaced and a folder.
class BadInputTest : public test::InTemplateFolder {
  protected:
    void SetUp() override {
        InTemplateFolder::SetUp();
        WriteBytes("list.txt", list_.Text());
        WriteBytes("old.ust", kOld);
        fs::create_directory("folder");
    }

    // Makes old.ust with args and expects exactly expected in it and no other change; make of a
    // list with single-byte characters warns (its wording is the command-line tests' concern),
    // after the warning for what follows a NUL, when there is one.
    void ExpectOnlyOldUstReplaced(const Args& args, const std::string& expected, bool warns = false,
                                  const std::string& nulWarning = "") {
        Snapshot wanted = TakeSnapshot(".");
        wanted["old.ust"] = DigestOf(expected);
        Args full{args[0], "-o", "old.ust", "--force"};
        full.insert(full.end(), args.begin() + 1, args.end());
        const Outcome r = RunCli(full);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, nulWarning.size()), nulWarning);
        const std::string rest = r.err.substr(std::min(nulWarning.size(), r.err.size()));
        if (warns) {
            EXPECT_TRUE(IsOneWarningAbout(rest, args[1])) << r.err;
        } else {
            EXPECT_EQ(rest, "");
        }
        EXPECT_EQ(Changes(wanted, TakeSnapshot(".")), Names{});
        WriteBytes("old.ust", kOld);
    }

    const std::string kOld = "old\r\n";
    const LineList list_ = ListOf({Sjis("あかさ"), Sjis("きゃきゅ")});
};

TEST_F(BadInputTest, WhatCannotWorkFailsNamingTheCulpritAndChangesNothing) {
    struct Case {
        int line;
        Args args;
        int code;
        std::string reason;
        std::string output = "old.ust";
    };
    const std::string cannotOpen = " は開けません\ntovalune-cli: ";
    const std::string cannotCreate = " を作成できません\ntovalune-cli: ";
    const std::string missingFile = "ファイルがありません";
    const std::string isFolder = "同じ名前のフォルダーがあります";
    const std::string longName(256, 'n');
    const std::string noShiftJis = "は Shift-JIS で表せません（";
    const std::string useVu = "。「ヴ」に書き換えてください";
    const std::string useOther = "。Shift-JIS で表せる文字に書き換えてください";
    const Case cases[] = {
        {__LINE__, {"make", "missing.txt"}, 1, "ファイル missing.txt" + cannotOpen + missingFile},
        {__LINE__, {"clean", "missing.txt"}, 1, "ファイル missing.txt" + cannotOpen + missingFile},
        {__LINE__, {"make", "folder"}, 1, "ファイル folder" + cannotOpen + isFolder},
        {__LINE__,
         {"make", "list.txt", "--header", "h.txt"},
         1,
         "ファイル h.txt" + cannotOpen + missingFile},
        {__LINE__,
         {"make", "list.txt", "--header", "folder"},
         1,
         "ファイル folder" + cannotOpen + isFolder},
        {__LINE__,
         {"make", "list.txt", "--body", "folder"},
         1,
         "ファイル folder" + cannotOpen + isFolder},
#ifndef _WIN32  // POSIX only: a full device, and names Windows reports only as not found
        // Control characters in a name are shown escaped, so that it cannot forge lines.
        {__LINE__,
         {"make", "mis\x1b[1msing\n.txt"},
         1,
         "ファイル mis\\x1b[1msing\\n.txt" + cannotOpen + missingFile},
        {__LINE__,
         {"clean", "list.txt"},
         1,
         "ファイル new\\r\\n/out.ust" + cannotCreate + "フォルダーがありません",
         "new\r\n/out.ust"},
        {__LINE__,
         {"clean", longName},
         1,
         "ファイル " + longName + cannotOpen + "ファイル名が長すぎます"},
        {__LINE__,
         {"make", "list.txt"},
         1,
         "ファイル /dev/full" + cannotCreate + "ディスクの空きが足りません",
         "/dev/full"},
        {__LINE__,
         {"clean", "list.txt"},
         1,
         "ファイル /dev/full" + cannotCreate + "ディスクの空きが足りません",
         "/dev/full"},
#endif
        {__LINE__,
         {"clean", "list.txt"},
         1,
         "ファイル missing/out.ust" + cannotCreate + "フォルダーがありません",
         "missing/out.ust"},
        {__LINE__, {"clean", "list.txt"}, 1, "ファイル folder" + cannotCreate + isFolder, "folder"},
#ifndef _WIN32  // Windows reports these only as not found
        {__LINE__,
         {"clean", "list.txt"},
         1,
         "ファイル list.txt/out.ust" + cannotCreate + "パスの途中にフォルダーでないものがあります",
         "list.txt/out.ust"},
        {__LINE__,
         {"clean", "list.txt"},
         1,
         "ファイル " + longName + cannotCreate + "ファイル名が長すぎます",
         longName},
#endif
        // A value that cannot stand in a lyric is a usage error whatever the reason, as a line
        // break is.
        {__LINE__,
         {"make", "list.txt", "--prefix", "ゔ"},
         2,
         "文字「ゔ」（U+3094）" + noShiftJis + "--prefix の値）" + useVu},
        {__LINE__,
         {"make", "list.txt", "--suffix", "ゔ"},
         2,
         "文字「ゔ」（U+3094）" + noShiftJis + "--suffix の値）" + useVu},
        {__LINE__,
         {"make", "list.txt", "--suffix", "😀"},
         2,
         "文字「😀」（U+1F600）" + noShiftJis + "--suffix の値）" + useOther},
        {__LINE__,
         {"make", "list.txt", "--prefix", "\xE3\x81"},
         2,
         "UTF-8 として読めないバイトがあります（--prefix の値）"},
        {__LINE__,
         {"make", "list.txt", "--prefix", "a\xFF"},
         2,
         "UTF-8 として読めないバイトがあります（--prefix の値）"},
        {__LINE__,
         {"make", "list.txt", "--prefix"},
         2,
         "オプション --prefix の値を指定してください"},
    };
    const Snapshot before = TakeSnapshot(".");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The output goes before the rest, so that an option with its value missing stays last.
        Args args{c.args[0], "-o", c.output, "--force"};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tovalune-cli: " + c.reason + "\n" +
                             (c.code == 2 ? test::kUsageHint : std::string()));
        EXPECT_EQ(Changes(before, TakeSnapshot(".")), Names{});
    }
#ifndef _WIN32
    // A device is written in place: nothing may be left beside it.
    for (const auto& entry : fs::directory_iterator("/dev")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".full.")) << entry.path();
    }
#endif
}

TEST_F(BadInputTest, OddInputIsMadeByTheUsualRules) {
    std::mt19937_64 rng(20240611);
    const std::string binary = RandomBytes(rng, 1 << 16, kNul);
    // The magic bytes and the start of the first chunk of a PNG: after the magic's CR LF and LF
    // comes the chunk length, whose NUL bytes end the text.
    const std::string png =
        "\x89PNG\r\n\x1A\n" +
        std::string("\0\0\0\x0DIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1F\x15\xC4\x89", 25) +
        RandomBytes(rng, 400);
    const std::string headerLine1 = RandomBytes(rng, 300, kNul + "\r\n");
    const std::string headerLine2 = RandomBytes(rng, 5, kNul + "\r\n");
    const std::string bodyLine = RandomBytes(rng, 200, kNul + "\r\n");
    WriteBytes("binary", binary);
    WriteBytes("image.png", png);
    // Not "nul.txt", which Windows takes for its null device.
    WriteBytes("nul-inside.txt", Sjis("あか") + kNul + Sjis("さ\r\nた"));
    WriteBytes("nul-first.txt", kNul + Sjis("あ\r\n"));
    WriteBytes("header.bin", headerLine1 + "\r\n" + headerLine2 + "\r\n");
    WriteBytes("body.bin", bodyLine + "\r\n");

    const LineList pngLines = ListOf({"\x89PNG", "\x1A"});
    const LineList nulLines = ListOf({Sjis("あか")});
    // What follows the first NUL is said to be left out, with its line: the PNG's first NUL
    // opens its third line, after the 8 bytes of its signature.
    const auto nulWarning = [](const std::string& file, int line, std::size_t bytes) {
        return "tovalune-cli: 警告: NUL（U+0000）より後の " + std::to_string(bytes) +
               " バイトを無視しました（ファイル " + file + " の " + std::to_string(line) +
               " 行目）\n";
    };
    const std::string pngNul = nulWarning("image.png", 3, png.size() - 9);
    const std::string insideNul = nulWarning("nul-inside.txt", 1, Sjis("さ\r\nた").size());
    const std::string firstNul = nulWarning("nul-first.txt", 1, Sjis("あ\r\n").size());
    struct Case {
        int line;
        Args args;
        std::string expected;
        bool warns = false;
        std::string nulWarning = "";
    };
    const Case cases[] = {
        {__LINE__, {"make", "binary"}, ExpectedUst(Read(binary), UstOptions{}), true},
        {__LINE__, {"clean", "binary"}, Cleaned(Read(binary))},
        {__LINE__, {"make", "image.png"}, ExpectedUst(pngLines, UstOptions{}), true, pngNul},
        {__LINE__, {"clean", "image.png"}, ListOf({"\x89P", ""}).Text(), false, pngNul},
        {__LINE__,
         {"make", "nul-inside.txt"},
         ExpectedUst(nulLines, UstOptions{}),
         false,
         insideNul},
        {__LINE__, {"clean", "nul-inside.txt"}, nulLines.Text(), false, insideNul},
        {__LINE__,
         {"make", "nul-first.txt"},
         ExpectedUst(LineList{}, UstOptions{}),
         false,
         firstNul},
        {__LINE__, {"clean", "nul-first.txt"}, "", false, firstNul},
        {__LINE__,
         {"make", "list.txt", "--header", "header.bin", "--body", "body.bin"},
         ExpectedUst(list_, UstOptions{}, ListOf({headerLine1, headerLine2}), ListOf({bodyLine}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectOnlyOldUstReplaced(c.args, c.expected, c.warns, c.nulWarning);
    }
}

TEST_F(BadInputTest, AFiveMegabyteLineOfKanaGivesItsNotesAndItsClosingNote) {
    // Ten long units, each a kana and a run of long-vowel marks, so that the UST stays about the
    // size of the list; the vowel before a blank is that of the previous unit's kana.
    const std::string kana[] = {"か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ"};
    const std::string vowels = "aiueoaiueo";
    const std::string marks = Repeat(Sjis("ー"), 250'000);
    std::string line;
    std::vector<std::string> lyrics;
    for (std::size_t j = 0; j < std::size(kana); ++j) {
        const std::string unit = Sjis(kana[j]) + marks;
        lyrics.push_back("Lyric=" + (j == 0 ? std::string("- ") : vowels.substr(j - 1, 1) + " ") +
                         unit);
        line += unit;
    }
    lyrics.push_back(Sjis("Lyric=メトロ"));
    WriteBytes("long.txt", line);

    const std::string expected = ExpectedUst(ListOf({line}), UstOptions{});
    ExpectOnlyOldUstReplaced({"make", "long.txt"}, expected);
    ExpectOnlyOldUstReplaced({"clean", "long.txt"}, line + "\r\n");

    const Outcome r = RunCli({"make", "long.txt"});
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.out, expected);
    const LineList ust = Read(r.out);
    std::vector<std::string> lyricLines;
    for (std::size_t i = 0; i < ust.Count(); ++i) {
        if (ust[i].starts_with("Lyric=")) lyricLines.emplace_back(ust[i]);
    }
    EXPECT_EQ(lyricLines, lyrics);
    const std::vector<std::string> closing{"Envelope=0,0,35,0,100,100,0", "PreUtterance=3840",
                                           "VoiceOverlap=3840", "NoteNum=57", "[#TRACKEND]"};
    const std::vector<std::string> lines = test::Lines(ust);
    ASSERT_GE(lines.size(), closing.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - std::ssize(closing), lines.end()), closing);
}

#ifndef _WIN32  // POSIX only: the peak memory of a child process
TEST_F(BadInputTest, AHundredMegabyteListIsMadeInMemoryThatStaysFlat) {
    // Random bytes break lines often and make few notes, so the UST is a few times the list;
    // kana would make it many times larger. A NUL byte would end the text at once.
    constexpr std::size_t kListSize = std::size_t{100} << 20;
    constexpr double kMegabyte = 1 << 20;
    std::mt19937_64 rng(99);
    std::string firstPiece;
    {
        std::ofstream file("big.txt", std::ios::binary);
        for (std::size_t written = 0; written < kListSize; written += kPieceSize) {
            const std::string piece = RandomBytes(rng, kPieceSize, kNul);
            if (firstPiece.empty()) firstPiece = piece;
            file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        }
    }
    const Snapshot before = TakeSnapshot(".");
    // The kernel counts this process's own size into the peak of a child it starts, so the
    // budget allows for it.
    rusage own{};
    ::getrusage(RUSAGE_SELF, &own);

    const test::ProgramOutcome r = test::RunProgram({"make", "big.txt", "-o", "big.ust"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(IsOneWarningAbout(r.err, "big.txt")) << r.err;
    EXPECT_EQ(Changes(before, TakeSnapshot(".")), Names{"big.ust new"});

    // The notes of the first lines open the file and the track end closes it.
    firstPiece.resize(firstPiece.rfind('\n') + 1);
    std::string head = ExpectedUst(Read(firstPiece), UstOptions{});
    head.resize(head.size() - kTrackEnd.size());
    EXPECT_EQ(ReadRange("big.ust", 0, head.size()), head);
    const std::uintmax_t outputSize = fs::file_size("big.ust");
    EXPECT_EQ(ReadRange("big.ust", outputSize - kTrackEnd.size(), kTrackEnd.size()), kTrackEnd);

    // The list is read a line at a time as the notes are written: memory stays flat, a fixed
    // amount beside the longest line (a few kilobytes here), whatever the list's length.
    const double peakMb = static_cast<double>(r.peakRssKb) / 1024;
    const double ownMb = static_cast<double>(own.ru_maxrss) / 1024;
    EXPECT_LT(peakMb, ownMb + 40) << "output " << static_cast<double>(outputSize) / kMegabyte
                                  << " MB";
}
#endif

}  // namespace
}  // namespace tovalune
