// Lists in UTF-8 and UTF-16, --encoding, and "-" for standard input, through the command line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "tests/support/test_bytes.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::ReadBytes;
using test::RunCli;
using test::Sjis;
using test::WriteBytes;
using Args = std::vector<std::string>;

// The bytes of U+FEFF in UTF-8. Cases put it on the input and again on the expected output, so
// dropping or doubling the mark fails the comparison.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// The two descriptor calls that differ on Windows, where descriptors are binary like the program's.
#ifdef _WIN32
int OpenToRead(const std::string& path) { return ::_open(path.c_str(), _O_RDONLY | _O_BINARY); }
// Binary mode keeps Windows from translating line ends or stopping at a Ctrl-Z byte, either of
// which would change UTF-16 or Shift-JIS input.
int MakePipe(int fds[2]) { return ::_pipe(fds, 1 << 16, _O_BINARY); }
#else
// Close-on-exec applies to this descriptor alone; the copy that dup2 puts on descriptor 0 does not
// inherit the flag.
int OpenToRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
int MakePipe(int fds[2]) { return ::pipe(fds); }
#endif

// UTF-16 with its mark.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    // The qualified name matters: a plain Utf16 call here would find this function and recurse
    // without end.
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + test::Utf16(text, bigEndian);
}

// Standard input taken from a file, or from a pipe that holds bytes, until destroyed.
class StandardInput {
  public:
    // A failed open passes -1 on, which leaves descriptor 0 untouched and makes Ok false.
    static StandardInput FromFile(const std::string& path) {
        return StandardInput(OpenToRead(path));
    }
    // bytes must fit in a pipe's buffer.
    static StandardInput FromPipe(const std::string& bytes) {
        int fds[2];
        if (MakePipe(fds) != 0) return StandardInput(-1);
        // All of the bytes go in before anyone reads, so a write larger than the pipe's buffer
        // would block for good. The write end is then closed, since a reader sees end of input
        // only once no writer is left.
        const bool written =
            ::write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fds[1]);
        // The constructor takes over a valid descriptor but is given -1 here, so the read end has
        // to be closed first.
        if (!written) ::close(fds[0]);
        return StandardInput(written ? fds[0] : -1);
    }
    // The source gives up its saved descriptor, so the former standard input is put back once, by
    // the new owner. Declaring this move also rules out copies.
    StandardInput(StandardInput&& other) noexcept : saved_(other.saved_) { other.saved_ = -1; }
    ~StandardInput() {
        // Negative after a failed start or a move: there is nothing to put back.
        if (saved_ < 0) return;
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    bool Ok() const { return saved_ >= 0; }

  private:
    // Takes ownership of fd. RunCli runs inside the test process, so descriptor 0 itself has to be
    // replaced, and the change lasts as long as this object.
    explicit StandardInput(int fd) {
        if (fd < 0) return;
        // The copy must be made before dup2, which closes whatever descriptor 0 referred to.
        saved_ = ::dup(STDIN_FILENO);
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    int saved_ = -1;
};

class ListEncodingTest : public test::InTemplateFolder {};

struct CleanCase {
    int line;
    std::string bytes;
    Args options;
    // The exact bytes expected, with mark and line ends, on standard output and in the saved file
    // alike.
    std::string cleaned;
};

TEST_F(ListEncodingTest, CleanWritesTheListBackInTheEncodingItWasReadIn) {
    const CleanCase cases[] = {
        // U+301C has a Shift-JIS form, which reads back as U+FF5E: it stays U+301C.
        {__LINE__, "あ い\nka〜\n", {}, "あ\r\nい\r\n〜\r\n"},
        {__LINE__, kUtf8Mark + "か　きｱ", {}, kUtf8Mark + "か\r\nき\r\n"},
        {__LINE__, Utf16(u"あ い\n〜a", false), {}, Utf16(u"あ\r\nい\r\n〜\r\n", false)},
        {__LINE__, Utf16(u"ア\rイ ", true), {}, Utf16(u"ア\r\nイ\r\n", true)},
        {__LINE__, Sjis("あ い\r\nka"), {}, Sjis("あ\r\nい\r\n\r\n")},
        {__LINE__, "あ い", {"--encoding", "utf-8"}, "あ\r\nい\r\n"},
        {__LINE__, kUtf8Mark + "あ", {"--encoding=utf-8"}, kUtf8Mark + "あ\r\n"},
        // é in UTF-8 is ﾃｩ in Shift-JIS: two half-width katakana, which the clean-up drops.
        {__LINE__, "\xC3\xA9" + Sjis("か"), {"--encoding", "sjis"}, Sjis("か\r\n")},
        {__LINE__, "\xFF\xFE" + Sjis("か"), {"--encoding", "sjis"}, Sjis("か\r\n")},
        {__LINE__, Sjis("か"), {"--encoding", "auto"}, Sjis("か\r\n")},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("list.txt", c.bytes);
        Args args{"clean", "list.txt"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Outcome r = RunCli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.cleaned);

        // The second run saves over the list it reads, so the input must be read in full before
        // the file is replaced. --force is needed because the target exists.
        args.insert(args.end(), {"-o", "list.txt", "--force"});
        r = RunCli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadBytes("list.txt"), c.cleaned);
    }
}

TEST_F(ListEncodingTest, EveryEncodingOfAListMakesTheSameUst) {
    const std::string shiftJis = Sjis("_ああい\r\nきゃきゅ〜\r\n");
    // Built from the default template lines in memory, so the header file written next, with its
    // mark and bare LF line ends, must read as those same lines.
    const std::string expected =
        test::ExpectedUst(test::ListOf({Sjis("_ああい"), Sjis("きゃきゅ〜")}), UstOptions{});
    // The templates too may come in UTF-8.
    WriteBytes("temp_header.txt", kUtf8Mark + "[#SETTING]\nTempo=120.00\n");
    for (const std::string& bytes :
         {shiftJis, std::string("_ああい\nきゃきゅ〜"), kUtf8Mark + "_ああい\r\nきゃきゅ〜",
          Utf16(u"_ああい\r\nきゃきゅ〜\r\n", false), Utf16(u"_ああい\nきゃきゅ〜", true)}) {
        SCOPED_TRACE(bytes);
        WriteBytes("list.txt", bytes);
        const Outcome r = RunCli({"make", "list.txt"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, expected);
    }
}

TEST_F(ListEncodingTest, DashReadsTheListFromStandardInput) {
    const std::string utf8 = "あか さ\n";
    const std::string expectedUst =
        test::ExpectedUst(test::ListOf({Sjis("あか さ")}), UstOptions{});
    struct Case {
        int line;
        Args args;
        std::string out;
    };
    const Case cases[] = {
        {__LINE__, {"clean", "-"}, "あか\r\nさ\r\n"},
        {__LINE__, {"clean", "-", "--encoding", "utf-8"}, "あか\r\nさ\r\n"},
        {__LINE__, {"make", "-"}, expectedUst},
    };
    WriteBytes("list.txt", utf8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A file can be sized and rewound, a pipe cannot; reading must depend on neither.
        for (const bool pipe : {false, true}) {
            SCOPED_TRACE(pipe ? "pipe" : "file");
            // Made anew for each run because a run uses up the input; its destructor restores
            // descriptor 0 before the next pass.
            const StandardInput in =
                pipe ? StandardInput::FromPipe(utf8) : StandardInput::FromFile("list.txt");
            ASSERT_TRUE(in.Ok());
            const Outcome r = RunCli(c.args);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.out, c.out);
        }
    }
    // No --encoding is given, so the mark alone, arriving through a pipe, has to decide how the
    // list is read and how out.txt is written.
    const StandardInput in = StandardInput::FromPipe(Utf16(u"あ い", false));
    ASSERT_TRUE(in.Ok());
    const Outcome r = RunCli({"clean", "-", "-o", "out.txt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(ReadBytes("out.txt"), Utf16(u"あ\r\nい\r\n", false));
}

TEST_F(ListEncodingTest, UnreadableListFailsNamingTheLineAndWritesNothing) {
    struct Case {
        int line;
        std::string bytes;
        Args args;
        std::string err;
    };
    const std::string unencodable = "文字「ゔ」（U+3094）は Shift-JIS で表せません";
    const std::string useVu = "。「ヴ」に書き換えてください";
    // あ is 0x82 0xA0 in Shift-JIS, and 0x82 cannot begin a character in UTF-8, so reading stops at
    // the first byte.
    const std::string notUtf8 =
        "UTF-8 として読めないバイト 0x82 があります（ファイル list.txt の 1 行目）";
    const std::string readAsSjis = "。Shift-JIS のリストなら --encoding auto か sjis で読めます";
    const Case cases[] = {
        {__LINE__,
         "あ\nいゔ",
         {"clean", "list.txt"},
         unencodable + "（ファイル list.txt の 2 行目）" + useVu},
        {__LINE__,
         "あ\nいゔ",
         {"make", "list.txt"},
         unencodable + "（ファイル list.txt の 2 行目）" + useVu},
        {__LINE__, "あ\nいゔ", {"clean", "-"}, unencodable + "（標準入力の 2 行目）" + useVu},
        {__LINE__,
         "あ\nいゔ",
         {"make", "list.txt", "--encoding", "utf-8"},
         unencodable + "（ファイル list.txt の 2 行目）" + useVu},
        {__LINE__,
         Utf16(u"あ\n\xD800", true),
         {"clean", "list.txt"},
         "UTF-16 の対になっていないサロゲート U+D800 があります（ファイル list.txt "
         "の 2 行目）"},
        // A Shift-JIS list read as UTF-8 because it was asked for gets the way to read it.
        {__LINE__, Sjis("あ"), {"clean", "list.txt", "--encoding", "utf-8"}, notUtf8 + readAsSjis},
        {__LINE__, Sjis("あ"), {"make", "list.txt", "--encoding", "utf-8"}, notUtf8 + readAsSjis},
        {__LINE__,
         Sjis("あ"),
         {"clean", "-", "--encoding", "utf-8"},
         "UTF-8 として読めないバイト 0x82 があります（標準入力の 1 行目）" + readAsSjis},
        // A mark that says UTF-8 is not the user's choice: no hint.
        {__LINE__, "\xEF\xBB\xBF" + Sjis("あ"), {"clean", "list.txt"}, notUtf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("list.txt", c.bytes);
        // Set for all cases, though it matters just to those whose list is "-"; the others open
        // list.txt by name.
        const StandardInput in = StandardInput::FromFile("list.txt");
        ASSERT_TRUE(in.Ok());
        Outcome r = RunCli(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tovalune-cli: " + c.err + "\n");

        Args toFile = c.args;
        toFile.insert(toFile.end(), {"-o", "out.txt"});
        // Opened again because the first run may have left the offset at the end of the file. The
        // two objects nest: this one is destroyed first and puts back the input set by the earlier
        // one, which then restores the original.
        const StandardInput again = StandardInput::FromFile("list.txt");
        r = RunCli(toFile);
        EXPECT_EQ(r.code, 1);
        EXPECT_FALSE(fs::exists("out.txt"));
        // Comparing the whole folder also catches a temporary file left behind under another name.
        EXPECT_EQ(test::NamesIn("."), (Args{"list.txt", "temp_body.txt", "temp_header.txt"}));
    }
}

TEST_F(ListEncodingTest, WarningAboutStandardInputNamesItAsTheErrorsDo) {
    const StandardInput in = StandardInput::FromPipe(test::Sjis("あ\r\nかa\r\n"));
    ASSERT_TRUE(in.Ok());
    const Outcome r = RunCli({"make", "-"});
    EXPECT_EQ(r.code, 0);
    // A warning leaves the exit code at 0. Just the start of the text is compared, so further
    // output on stderr is allowed.
    EXPECT_TRUE(r.err.starts_with("tovalune-cli: 警告: 半角文字があります（標準入力の 2 行目）\n"))
        << r.err;
}

TEST_F(ListEncodingTest, EncodingTakesOnlyItsThreeNames) {
    // The folder holds no list.txt, so the option's value must be rejected before the list is
    // looked for; code 2 marks a usage error, where an unreadable list gives 1.
    const Outcome r = RunCli({"clean", "list.txt", "--encoding", "latin1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err,
              "tovalune-cli: --encoding には auto か sjis か utf-8 を指定してください（latin1 "
              "は使えません）\n" +
                  test::kUsageHint);
}

}  // namespace
}  // namespace tovalune
