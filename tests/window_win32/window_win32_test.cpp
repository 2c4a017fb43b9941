// What only the Win32 window does, in this process: the program's start with a list, files
// dropped on the window and text and files dragged onto the editor, a failing command shown in the
// error box, and the layout scaled for the screen's DPI (run at 96 DPI and, in a prefix of its
// own, at 144); and targets and lists that are refused, and odd paths that open.

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <gtest/gtest.h>
#include <ole2.h>
#include <richedit.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/text/line_list.h"
#include "core/text/tovalune_error.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/test_files.h"
#include "tests/window_win32/dialog_answerer.h"
#include "tests/window_win32/win32_window.h"
#include "ui/forms/win32/window_access.h"
#include "ui/start_window.h"
#include "ust/ust_builder.h"

namespace tovalune::test {
namespace {

using Lines = std::vector<std::string>;

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// あい / かきゃ in Shift-JIS.
const std::string kList = "\x82\xa0\x82\xa2\r\n\x82\xa9\x82\xab\x82\xe1\r\n";

LineList ListLines() {
    LineList lines;
    lines.Add("\x82\xa0\x82\xa2");
    lines.Add("\x82\xa9\x82\xab\x82\xe1");
    return lines;
}

// A folder with the templates and the list under a name with kana and a blank, made current.
class Win32FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyTemplates(TestDataFolder(), folder_.Path());
        WriteBytes(folder_.Path() / PathOf(kListName), kList);
    }

    static constexpr const char* kListName = "録音 リスト.txt";
    const TempFolder folder_;
    const CurrentFolder current_{folder_.Path()};
    DialogAnswers answers_;
    DialogsSeen seen_;
};

TEST_F(Win32FolderTest, StartWithAListOpensItAndAMissingOneIsReported) {
    struct Case {
        const char* argument;
        LineList editor;
        std::vector<Lines> errorBoxes;
    };
    const Case cases[] = {
        {kListName, ListLines(), {}},
        {"無い.txt", {}, {{"ファイル 無い.txt は開けません", "ファイルがありません"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        DialogsSeen seen;
        std::unique_ptr<TForm1> form;
        {
            const DialogAnswerer answerer(answers_, seen);
            std::string program = "tovalune";
            std::string argument = c.argument;
            char* argv[] = {program.data(), argument.data(), nullptr};
            form = StartWindow(2, argv);
            Win32Window::Pump();
        }
        EXPECT_EQ(seen.errorBoxes, c.errorBoxes);
        EXPECT_TRUE(::IsWindowVisible(WindowOfControl(*form)));
        EXPECT_EQ(form->Memo1->Lines(), c.editor);
    }
}

// Start-up that stops on a failure of any kind, not only the program's own (here a user folder
// named by bytes that are not UTF-8, which no Windows name can take), leaves a window whose make
// reports what stops it and, once the templates are in the working folder, makes the UST.
TEST_F(Win32FolderTest, StartUpStoppedByAnyFailureLeavesAWindowThatMakes) {
    const std::filesystem::path away = folder_.Path() / "away";
    std::filesystem::create_directory(away);
    for (const std::string_view name : {kHeaderTemplateName, kBodyTemplateName}) {
        std::filesystem::rename(folder_.Path() / name, away / name);
    }
    DialogsSeen atStart;
    std::unique_ptr<TForm1> form;
    {
        const DialogAnswerer answerer(answers_, atStart);
        form = std::make_unique<TForm1>(TemplateSearch{"\xff", Utf8(away)});
        form->Show();
        Win32Window::Pump();
    }
    // The copy into the user folder, then the header's lookup.
    const Lines unexpected{"予期しないエラーが発生しました"};
    EXPECT_EQ(atStart.errorBoxes, (std::vector<Lines>{unexpected, unexpected}));
    Win32Window window(std::move(form));
    window.Form().Memo1->SetLines(ListLines());
    const DialogsSeen refused = window.Give(WindowCommand::make, {.fileName = "出力.ust"});
    EXPECT_EQ(refused.fileDialogs, 0);
    EXPECT_EQ(refused.errorBoxes, std::vector<Lines>{unexpected});

    for (const std::string_view name : {kHeaderTemplateName, kBodyTemplateName}) {
        std::filesystem::rename(away / name, folder_.Path() / name);
    }
    const DialogsSeen made = window.Give(WindowCommand::make, {.fileName = "出力.ust"});
    EXPECT_EQ(made.errorBoxes, std::vector<Lines>{});
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(tovalune::Run({"make", kListName}, out, err, TemplateSearch{}), 0) << err.str();
    EXPECT_EQ(ReadBytes(folder_.Path() / PathOf("出力.ust")), out.str());
}

// What Explorer hands the window for files dropped on it.
HGLOBAL DropOf(const std::vector<std::string>& paths) {
    std::vector<std::wstring> names;
    for (const std::string& path : paths) names.push_back(Wide(path));
    return DroppedFiles(names);
}

TEST_F(Win32FolderTest, FilesDroppedOnTheWindowOpenTheFirstAsTheOpenCommandDoes) {
    const std::string list = Utf8(folder_.Path() / PathOf(kListName));
    const std::string missing = Utf8(folder_.Path() / PathOf("無い.txt"));
    struct Case {
        std::vector<std::string> dropped;
        LineList editor;
        std::vector<Lines> errorBoxes;
    };
    const Case cases[] = {
        {{list}, ListLines(), {}},
        {{list, missing}, ListLines(), {}},
        // The editor keeps what it had.
        {{missing}, {"old"}, {{"ファイル " + missing + " は開けません", "ファイルがありません"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped.size());
        Win32Window window;
        window.Form().Memo1->SetLines({"old"});
        DialogsSeen seen;
        {
            const DialogAnswerer answerer(answers_, seen);
            // The form takes the drops of its controls that take none themselves.
            ::SendMessageW(window.Of(&window.Form()), WM_DROPFILES,
                           reinterpret_cast<WPARAM>(DropOf(c.dropped)), 0);
            Win32Window::Pump();
        }
        EXPECT_EQ(seen.errorBoxes, c.errorBoxes);
        EXPECT_EQ(window.Form().Memo1->Lines(), c.editor);
    }
}

// Puts text in place of the editor's whole text as RichEdit reads a stream, with an explicit
// length, so that a NUL inside it stays.
void StreamIntoEditor(HWND editor, const std::wstring& text) {
    struct Feed {
        const std::wstring* text;
        std::size_t at;
    } feed{&text, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&feed);
    stream.pfnCallback = [](DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) -> DWORD {
        auto* f = reinterpret_cast<Feed*>(cookie);
        const std::size_t rest = f->text->size() * sizeof(wchar_t) - f->at;
        const std::size_t n = std::min(static_cast<std::size_t>(size), rest);
        std::memcpy(buffer, reinterpret_cast<const char*>(f->text->data()) + f->at, n);
        f->at += n;
        *done = static_cast<LONG>(n);
        return 0;
    };
    ::SendMessageW(editor, EM_SETSEL, 0, -1);
    ::SendMessageW(editor, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION,
                   reinterpret_cast<LPARAM>(&stream));
    Win32Window::Pump();
}

// A NUL in the editor would end the UST there for every reader. Pasted, RichEdit itself takes the
// text only up to it; one that gets in all the same (streamed in) is refused by make, naming its
// line, before the save dialog, as a character without a Shift-JIS form is.
TEST_F(Win32FolderTest, NulInTheEditorNeverReachesTheUst) {
    Win32Window window;
    TForm1& form = window.Form();
    const HWND editor = window.Of(form.Memo1);
    const std::wstring text = Wide("あ\r\nい") + L'\0' + Wide("う\r\nえ");
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    ASSERT_TRUE(::OpenClipboard(editor));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    ::CloseClipboard();
    ::SetFocus(editor);
    ::SendMessageW(editor, WM_PASTE, 0, 0);
    Win32Window::Pump();
    EXPECT_EQ(form.Memo1->Lines(), (LineList{"\x82\xa0", "\x82\xa2"}));  // あ / い

    StreamIntoEditor(editor, text);
    ASSERT_EQ(form.Memo1->Lines(),
              (LineList{"\x82\xa0", std::string("\x82\xa2\0\x82\xa4", 5), "\x82\xa6"}));
    const FolderSnapshot before = TakeSnapshot(folder_.Path());
    const DialogsSeen seen = window.Give(WindowCommand::make, {.fileName = "出力.ust"});
    EXPECT_EQ(seen.fileDialogs, 0);
    EXPECT_EQ(seen.errorBoxes,
              (std::vector<Lines>{{"改行（CR、LF）と NUL は使えません（リストの 2 行目）"}}));
    EXPECT_EQ(Changes(before, TakeSnapshot(folder_.Path())), Lines{});
}

TEST_F(Win32FolderTest, FailureOfACommandIsShownInTheErrorBoxAndTheWindowGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        Lines box;
    };
    const Case cases[] = {
        {"a failure of the program's own",
         [] { throw TovaluneError("何かが壊れました"); },
         {"何かが壊れました"}},
        // Words not the program's own are not shown.
        {"a failure from elsewhere",
         [] { throw std::runtime_error("vector::_M_range_check"); },
         {"予期しないエラーが発生しました"}},
        {"something thrown that is no failure",
         [] { throw 7; },
         {"予期しないエラーが発生しました"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Win32Window window;
        TForm1& form = window.Form();
        form.Memo1->SetLines({"\x82\xa0 \x82\xa2"});  // あ い
        const std::function<void()> clean = form.Button2->OnClick;
        form.Button2->OnClick = c.fail;
        // From a button, and from a key of the whole window.
        form.AddWindowShortcut({Ctrl('Q')}, c.fail);
        DialogsSeen seen;
        {
            const DialogAnswerer answerer(answers_, seen);
            ::SendMessageW(window.Of(form.Button2), BM_CLICK, 0, 0);
            ::SetFocus(window.Of(form.Button1));
            window.PressKey('Q', true);
        }
        EXPECT_EQ(seen.errorBoxes, (std::vector<Lines>{c.box, c.box}));
        form.Button2->OnClick = clean;
        EXPECT_EQ(window.Give(WindowCommand::clean, answers_).errorBoxes.size(), 0u);
        EXPECT_EQ(form.Memo1->Lines(), (LineList{"\x82\xa0", "\x82\xa2"}));
    }
}

// What another program offers in a drag: text, or files, in one format.
class DragData final : public IDataObject {
  public:
    DragData(CLIPFORMAT format, HGLOBAL content) : format_(format), content_(content) {}
    ~DragData() { ::GlobalFree(content_); }
    DragData(const DragData&) = delete;
    DragData& operator=(const DragData&) = delete;

    static HGLOBAL Text(const std::string& utf8) {
        const std::wstring text = Wide(utf8) + L'\0';
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() * sizeof(wchar_t));
        std::memcpy(::GlobalLock(memory), text.data(), text.size() * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        return memory;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
        if (QueryGetData(wanted) != S_OK) return DV_E_FORMATETC;
        const SIZE_T size = ::GlobalSize(content_);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, size);
        medium->pUnkForRelease = nullptr;
        std::memcpy(::GlobalLock(medium->hGlobal), ::GlobalLock(content_), size);
        ::GlobalUnlock(content_);
        ::GlobalUnlock(medium->hGlobal);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override {
        return wanted->cfFormat == format_ && (wanted->tymed & TYMED_HGLOBAL) != 0 ? S_OK
                                                                                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    CLIPFORMAT format_;
    HGLOBAL content_;
};

// Drags data over the window to the client point at and drops it there, as OLE does for a drag
// from another program; returns the effect the window chose.
DWORD DragAndDrop(HWND hwnd, IDataObject& data, POINT at) {
    // Where RegisterDragDrop keeps a window's drop target, on Windows and in wine.
    auto* target = static_cast<IDropTarget*>(::GetPropW(hwnd, L"OleDropTargetInterface"));
    if (target == nullptr) {
        ADD_FAILURE() << "the window has no drop target";
        return DROPEFFECT_NONE;
    }
    ::ClientToScreen(hwnd, &at);
    const POINTL point{at.x, at.y};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(&data, MK_LBUTTON, point, &effect);
    if (effect == DROPEFFECT_NONE) {
        target->DragLeave();
        return effect;
    }
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_LBUTTON, point, &effect);
    target->Drop(&data, MK_LBUTTON, point, &effect);
    return effect;
}

// The client point of the character at index in the editor.
POINT PointOfCharacter(HWND editor, int index) {
    POINTL point{};
    ::SendMessageW(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), index);
    return POINT{point.x + 1, point.y + 2};
}

TEST_F(Win32FolderTest, TextDroppedGoesWhereItFallsAndFilesDroppedOnTheEditorOpen) {
    Win32Window window;
    TForm1& form = window.Form();
    form.Memo1->SetLines({"\x82\xa0\x82\xa2"});  // あい
    {
        const HWND editor = window.Of(form.Memo1);
        // Between あ and い.
        DragData text(CF_UNICODETEXT, DragData::Text("か"));
        EXPECT_NE(DragAndDrop(editor, text, PointOfCharacter(editor, 1)),
                  static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(form.Memo1->Lines(), (LineList{"\x82\xa0\x82\xa9\x82\xa2"}));  // あかい
    }
    {
        // A list from Explorer, on the editor: opened, as on any part of the window.
        DragData files(CF_HDROP, DropOf({Utf8(folder_.Path() / PathOf(kListName))}));
        EXPECT_NE(DragAndDrop(window.Of(form.Memo1), files, POINT{5, 5}),
                  static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(form.Memo1->Lines(), ListLines());
    }
    {
        // Nothing the window takes.
        DragData other(CF_BITMAP, DragData::Text(""));
        EXPECT_EQ(DragAndDrop(window.Of(form.Memo1), other, POINT{5, 5}),
                  static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(form.Memo1->Lines(), ListLines());
    }
}

// The client point of the character at index in a one-line field.
POINT PointOfFieldCharacter(HWND field, int index) {
    const auto place = ::SendMessageW(field, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    return POINT{static_cast<short>(LOWORD(place)) + 1, static_cast<short>(HIWORD(place)) + 2};
}

TEST_F(Win32FolderTest, TextDroppedOnAFieldGoesWhereItFallsAndFilesDroppedOnItOpen) {
    Win32Window window;
    TForm1& form = window.Form();
    const HWND prefix = window.Of(form.Edit1);
    form.Edit1->SetText("ab");
    {
        // Between a and b, line break and all (making a UST refuses it, naming the field); the
        // field's own undo takes it out again.
        DragData text(CF_UNICODETEXT, DragData::Text("か\r\nき"));
        EXPECT_EQ(DragAndDrop(prefix, text, PointOfFieldCharacter(prefix, 1)),
                  static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(form.Edit1->Text(),
                  "a\x82\xa9\r\n\x82\xab"
                  "b");
        EXPECT_EQ(::GetFocus(), prefix);
        window.PressKey('Z', true);
        EXPECT_EQ(form.Edit1->Text(), "ab");
    }
    {
        // A list from Explorer, on the suffix field: opened, as on any part of the window, and
        // not taken as text.
        DragData files(CF_HDROP, DropOf({Utf8(folder_.Path() / PathOf(kListName))}));
        EXPECT_EQ(DragAndDrop(window.Of(form.Edit2), files, POINT{5, 5}),
                  static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(form.Memo1->Lines(), ListLines());
        EXPECT_EQ(form.Edit2->Text(), "");
    }
}

// Bounds in the parent's client area.
RECT BoundsInParent(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// height < 0: the system's own, not checked.
void ExpectScaled(const char* name, const RECT& got, int left, int top, int width, int height,
                  int dpi) {
    // A scaled edge may round either way.
    const auto scaled = [dpi](LONG actual, int at96) {
        return std::abs(static_cast<int>(actual) - ::MulDiv(at96, dpi, 96)) <= 1;
    };
    EXPECT_TRUE(scaled(got.left, left) && scaled(got.top, top) && scaled(got.right, left + width) &&
                scaled(got.bottom, top + height))
        << name << " at " << dpi << " DPI: " << got.left << "," << got.top << " " << got.right
        << "," << got.bottom << " for " << left << "," << top << " " << width << "x" << height
        << " at 96";
}

TEST_F(Win32FolderTest, LayoutAndFontScaleWithTheScreensDpi) {
    Win32Window window;
    TForm1& form = window.Form();
    const HWND formWindow = window.Of(&form);
    const int dpi = static_cast<int>(::GetDpiForWindow(formWindow));
    // Set by the run in a prefix of another DPI (see scripts/wine.sh).
    if (const char* wanted = std::getenv("TOVALUNE_WINE_DPI")) {
        EXPECT_EQ(dpi, std::atoi(wanted));
    }
    RecordProperty("dpi", dpi);
    RECT client;
    ::GetClientRect(formWindow, &client);
    ExpectScaled("the client area", client, 0, 0, 514, 268, dpi);
    // Every control where the form puts it at 96 DPI, scaled.
    std::vector<TControl*> controls = form.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (TControl* child : controls[i]->Controls()) controls.push_back(child);
    }
    EXPECT_EQ(controls.size(), 17u);
    for (TControl* control : controls) {
        ExpectScaled(control->Name().c_str(), BoundsInParent(window.Of(control)), control->Left(),
                     control->Top(), control->Width(), control->Height(), dpi);
    }
    // The font's 12 pixels, scaled.
    LOGFONTW font{};
    const auto handle =
        reinterpret_cast<HFONT>(::SendMessageW(window.Of(form.Button1), WM_GETFONT, 0, 0));
    ASSERT_NE(handle, nullptr);
    ::GetObjectW(handle, sizeof font, &font);
    EXPECT_EQ(std::abs(font.lfHeight), ::MulDiv(12, dpi, 96));
}

// A file opened by another program that lets nobody else read or write it, until destroyed.
class HeldOpen {
  public:
    explicit HeldOpen(const std::filesystem::path& path)
        : handle_(
              ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << Utf8(path);
    }
    ~HeldOpen() { ::CloseHandle(handle_); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

  private:
    HANDLE handle_;
};

// How a path is typed into a file dialog.
enum class Spelling {
    plain,     // C:\...
    extended,  // \\?\C:\..., past the system's 260 characters
    unc,       // \\localhost\C$\..., the drive's share (scripts/wine.sh serves it under wine)
};

std::string Spelled(const std::filesystem::path& path, Spelling spelling) {
    const std::string plain = Utf8(path);
    switch (spelling) {
        case Spelling::plain:
            return plain;
        case Spelling::extended:
            return "\\\\?\\" + plain;
        case Spelling::unc:
            return "\\\\localhost\\" + plain.substr(0, 1) + "$" + plain.substr(2);
    }
    return plain;
}

// Each folder name 40 characters: five of them make a path past 260.
std::string LongFolders() {
    std::string folders;
    for (char letter = 'a'; letter < 'f'; ++letter) {
        folders += std::string(37, letter) + "フォル\\";
    }
    return folders;
}

TEST_F(Win32FolderTest, BadTargetsAndListsAreRefusedAndOddPathsWork) {
    enum class Fault { none, lockedTarget, readOnlyTarget, folderTarget, lockedList };
    struct Case {
        const char* what;
        std::string folder;  // holding the list and the target, under the test's folder
        Spelling spelling;   // of both paths as typed into the dialogs
        Fault fault;
        // The error box of the command that fails, "{target}" and "{list}" standing for the paths
        // as typed; none: the UST tovalune-cli makes from the list is written.
        Lines error;
        bool asked = false;  // whether make asks to replace the target
    };
    const Case cases[] = {
        {"kana and blanks in the names", "声 の フォルダー", Spelling::plain, Fault::none, {}},
        {"a list past 260 characters", LongFolders(), Spelling::extended, Fault::none, {}},
        {"a list on a share", "共有", Spelling::unc, Fault::none, {}},
        {"a target another program holds open",
         "使用中",
         Spelling::plain,
         Fault::lockedTarget,
         {"ファイル {target} を作成できません", "ほかのプログラムが使用中です"},
         true},
        // Refused before the question.
        {"a read-only target",
         "読み取り専用",
         Spelling::plain,
         Fault::readOnlyTarget,
         {"ファイル {target} を作成できません", "読み取り専用のファイルです"}},
        {"a list another program holds open",
         "使用中の一覧",
         Spelling::plain,
         Fault::lockedList,
         {"ファイル {list} は開けません", "ほかのプログラムが使用中です"}},
        // The dialog opens the folder instead of taking its name.
        {"a folder as the target", "フォルダー先", Spelling::plain, Fault::folderTarget, {}},
    };
    const std::string old = "old\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = folder_.Path() / PathOf(c.folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path list = folder / PathOf("録音 リスト.txt");
        const std::filesystem::path target = folder / PathOf("出 力.ust");
        WriteBytes(list, kList);
        const bool existing = c.fault == Fault::lockedTarget || c.fault == Fault::readOnlyTarget;
        if (existing) WriteBytes(target, old);
        if (c.fault == Fault::folderTarget) std::filesystem::create_directory(target);
        if (c.fault == Fault::readOnlyTarget) {
            ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const std::string listTyped = Spelled(list, c.spelling);
        const std::string targetTyped = Spelled(target, c.spelling);
        const FolderSnapshot before = TakeSnapshot(folder_.Path());
        std::optional<HeldOpen> held;
        if (c.fault == Fault::lockedTarget) held.emplace(target);
        if (c.fault == Fault::lockedList) held.emplace(list);

        Win32Window window;
        window.Form().Memo1->SetLines({"old"});
        DialogsSeen opened;
        if (c.spelling == Spelling::plain) {
            opened = window.Give(WindowCommand::open, {.fileName = listTyped});
        } else {
            // Wine's file dialog takes no such path (it fails on one past 260 characters, and
            // makes C:\\localhost\... of a share's): the list is dropped on the window, and not
            // saved there.
            const DialogAnswerer answerer(answers_, opened);
            ::SendMessageW(window.Of(&window.Form()), WM_DROPFILES,
                           reinterpret_cast<WPARAM>(DropOf({listTyped})), 0);
            Win32Window::Pump();
        }
        const bool listFails = c.fault == Fault::lockedList;
        const bool makes = !listFails && c.spelling == Spelling::plain;
        DialogsSeen made;
        if (makes) made = window.Give(WindowCommand::make, {.fileName = targetTyped});
        held.reset();

        Lines box = c.error;
        for (std::string& line : box) {
            ReplaceAll(line, "{list}", listTyped);
            ReplaceAll(line, "{target}", targetTyped);
        }
        const std::vector<Lines> boxes =
            box.empty() ? std::vector<Lines>{} : std::vector<Lines>{box};
        EXPECT_EQ(opened.errorBoxes, listFails ? boxes : std::vector<Lines>{});
        EXPECT_EQ(made.errorBoxes, listFails ? std::vector<Lines>{} : boxes);
        EXPECT_EQ(made.questions, c.asked ? Lines{"ファイルを上書しますか？"} : Lines{});
        const bool refused = c.fault == Fault::folderTarget;
        EXPECT_EQ(made.foldersOpened, refused ? Lines{targetTyped} : Lines{});
        // Refused or not saved: the editor, the folder and the target as they were.
        if (!makes || !box.empty() || refused) {
            EXPECT_EQ(window.Form().Memo1->Lines(), listFails ? LineList{"old"} : ListLines());
            if (c.fault == Fault::readOnlyTarget) {
                ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
            }
            EXPECT_EQ(Changes(before, TakeSnapshot(folder_.Path())), Lines{});
            if (existing) {
                EXPECT_EQ(ReadBytes(target), old);
            }
            continue;
        }
        // Taken: what tovalune-cli makes of the same list, and nothing else new.
        EXPECT_EQ(window.Form().Memo1->Lines(), ListLines());
        const std::filesystem::path expected = folder_.Path() / PathOf("cli.ust");
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(
            tovalune::Run({"make", Utf8(list), "-o", Utf8(expected)}, out, err, TemplateSearch{}),
            0)
            << err.str();
        const std::string cli = ReadBytes(expected);
        std::filesystem::remove(expected);
        EXPECT_EQ(ReadBytes(target), cli);
        EXPECT_EQ(Changes(before, TakeSnapshot(folder_.Path())),
                  Lines{Utf8(target.lexically_relative(folder_.Path())) + " new"});
    }
}

}  // namespace
}  // namespace tovalune::test
