#include "ui/main_form.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/file_error.h"
#include "core/files/file_identity.h"
#include "core/files/file_source.h"
#include "core/files/line_list_file.h"
#include "core/files/safe_file_writer.h"
#include "core/files/save_target.h"
#include "core/files/utf8_path.h"
#include "core/reclist/list_cleanup.h"
#include "core/text/core_messages.h"
#include "ui/forms/application.h"
#include "ui/forms/file_drop.h"
#include "ui/forms/message_dlg.h"
#include "ui/forms/wait_cursor.h"
#include "ust/lyric_affix.h"
#include "ust/note_name.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

namespace tovalune {
namespace {

// C6, then down by semitone to C1.
void AddNoteNames(TComboBox* combo) {
    for (const std::string& name : NoteNames()) combo->AddSjisItem(name);
}

// The prefix and suffix fields as messages name them.
constexpr const char* kPrefixField = "prefix 前";
constexpr const char* kSuffixField = "後";

// A prefix or suffix with a line break in it is refused naming its field, before any file is
// chosen.
void RefuseLineBreak(std::string_view text, std::string_view field) {
    if (BreaksLyricLine(text)) {
        throw TovaluneError(LyricLineBreakMessage(FieldPlace(field)));
    }
}

// A line with a CR, an LF or a NUL (a pasted NUL) is refused naming its line, as the builder
// would, before any file is chosen.
void RefuseLineBreakingLines(const LineList& lines) {
    for (std::size_t n = 0; n < lines.Count(); ++n) {
        if (BreaksLyricLine(lines[n])) {
            throw TovaluneError(LyricLineBreakMessage(ListLinePlace(n + 1)));
        }
    }
}

constexpr int kPanelMargin = 8;  // left of the first button, kept right of the last control
constexpr int kMinimumEditorLines = 3;

int RightmostEdge(const TControl* parent) {
    int right = 0;
    for (const TControl* child : parent->Controls()) {
        right = std::max(right, child->Left() + child->Width());
    }
    return right;
}

}  // namespace

TForm1::TForm1(TemplateSearch templates, TemplateUse use)
    : TForm("Form1"), templates_(std::move(templates)), headerRead_(use == TemplateUse::bodyOnly) {
    CreateControls();
    CallHandler(*this, [this] { FormCreate(); });
}

TForm1::TForm1() : TForm1(TemplateSearch{}) {}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::CreateControls() {
    const UstOptions defaults;
    SetCaption(kWindowCaption);
    SetIcon(TOVALUNE_APP_ID);
    SetClientSize(514, 268);
    UseButtonFaceColor();
    SetFont({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}, 12);

    OD = new TOpenDialog(this, "OD");
    OD->SetFilter("テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*");

    SD = new TSaveDialog(this, "SD");
    SD->SetDefaultExt("ust");
    SD->SetFilter("UTAUスクリプト形式(*.ust)|*.ust");

    Memo1 = new TMemo(this, "Memo1");
    Memo1->SetBounds(0, 57, 514, 211);
    Memo1->SetAlign(TAlign::alClient);
    Memo1->SetTabOrder(0);

    Panel2 = new TPanel(this, "Panel2");
    Panel2->SetBounds(0, 0, 514, 57);
    Panel2->SetAlign(TAlign::alTop);
    Panel2->SetBevelOuter(TBevel::bvLowered);
    Panel2->SetTabOrder(1);

    Button1 = new TButton(Panel2, "Button1");
    Button1->SetBounds(8, 8, 75, 25);
    Button1->SetCaption("リストを開く");
    Button1->SetHint("録音ファイルリストを開く");
    Button1->SetTabOrder(0);
    Button1->OnClick = [this] { Button1Click(); };

    Button3 = new TButton(Panel2, "Button3");
    Button3->SetBounds(184, 8, 65, 25);
    Button3->SetCaption("ust作成");
    Button3->SetHint("ustファイルを作成");
    Button3->SetTabOrder(1);
    Button3->OnClick = [this] { Button3Click(); };

    RadioButton1 = new TRadioButton(Panel2, "RadioButton1");
    RadioButton1->SetBounds(272, 8, 57, 17);
    RadioButton1->SetCaption("単独");
    RadioButton1->SetChecked(defaults.mode == UstMode::single);
    RadioButton1->SetTabOrder(2);

    RadioButton2 = new TRadioButton(Panel2, "RadioButton2");
    RadioButton2->SetBounds(320, 8, 49, 17);
    RadioButton2->SetCaption("連続");
    RadioButton2->SetChecked(defaults.mode == UstMode::continuous);
    RadioButton2->SetTabOrder(3);

    Panel1 = new TPanel(Panel2, "Panel1");
    Panel1->SetBounds(384, 8, 105, 17);
    Panel1->SetBevelOuter(TBevel::bvNone);
    Panel1->SetTabOrder(4);

    RadioButton3 = new TRadioButton(Panel1, "RadioButton3");
    RadioButton3->SetBounds(0, 0, 57, 17);
    RadioButton3->SetCaption("-付き");
    RadioButton3->SetChecked(defaults.withDash);
    RadioButton3->SetTabOrder(0);

    RadioButton4 = new TRadioButton(Panel1, "RadioButton4");
    RadioButton4->SetBounds(48, 0, 49, 17);
    RadioButton4->SetCaption("-無し");
    RadioButton4->SetChecked(!defaults.withDash);
    RadioButton4->SetTabOrder(1);

    ComboBox1 = new TComboBox(Panel2, "ComboBox1");
    ComboBox1->SetBounds(272, 32, 49, 20);
    AddNoteNames(ComboBox1);
    ComboBox1->SetItemIndex(ComboBox1->IndexOfSjisItem(defaults.noteName));
    ComboBox1->SetTabOrder(5);

    Label1 = new TLabel(Panel2, "Label1");
    Label1->SetBounds(344, 40, 45, 12);
    Label1->SetCaption("prefix 前");

    Edit1 = new TEdit(Panel2, "Edit1");
    Edit1->SetBounds(392, 32, 33, 20);
    Edit1->SetPlaceName(kPrefixField);
    Edit1->SetTabOrder(6);

    Label2 = new TLabel(Panel2, "Label2");
    Label2->SetBounds(432, 40, 12, 12);
    Label2->SetCaption("後");

    Edit2 = new TEdit(Panel2, "Edit2");
    Edit2->SetBounds(448, 32, 33, 20);
    Edit2->SetPlaceName(kSuffixField);
    Edit2->SetTabOrder(7);

    Button2 = new TButton(Panel2, "Button2");
    Button2->SetBounds(104, 8, 57, 25);
    Button2->SetCaption("半角削除");
    Button2->SetHint("半角タブ削除、空白→改行");
    Button2->SetTabOrder(8);
    Button2->OnClick = [this] { Button2Click(); };

    Label3 = new TLabel(Panel2, "Label3");
    Label3->SetBounds(88, 16, 20, 12);
    Label3->SetCaption("→");

    Label4 = new TLabel(Panel2, "Label4");
    Label4->SetBounds(168, 16, 12, 12);
    Label4->SetCaption("→");

    ApplyTabOrder(this);
    AddWindowCommands();
}

void TForm1::AddWindowCommands() {
    // Undo and redo reach the editor from any control, the clean button included.
    AddWindowShortcut({Ctrl('Z')}, [this] { Memo1->Undo(); });
    AddWindowShortcut({Ctrl('Y'), CtrlShift('Z')}, [this] { Memo1->Redo(); });
    // The keys a desktop user tries first for opening and saving: the two buttons' commands.
    AddWindowShortcut({Ctrl('O')}, [this] { Button1Click(); });
    AddWindowShortcut({Ctrl('S')}, [this] { Button3Click(); });
    AcceptFileDrops(this, [this](const std::string& path) { OpenList(path); });
    SetMinimumClientSize(RightmostEdge(Panel2) + kPanelMargin,
                         Panel2->Height() + Memo1->HeightForLines(kMinimumEditorLines));
}

void TForm1::FormCreate() {
    FillBoinTable(BoinTable);
    WorkList = std::make_unique<LineList>();
    // A copy that fails, however it fails, is reported; the installed templates are then read
    // where they are.
    try {
        SeedUserTemplates(templates_, {kHeaderTemplateName, kBodyTemplateName});
    } catch (const std::exception& error) {
        TApplication::ShowException(error, *this);
    }
    HeaderList = std::make_unique<LineList>();
    if (!headerRead_) {
        headerPath_ = LoadTemplate(*HeaderList, templates_, kHeaderTemplateName);
        headerRead_ = true;
    }
    BodyList = std::make_unique<LineList>();
    bodyPath_ = LoadTemplate(*BodyList, templates_, kBodyTemplateName);
    bodyRead_ = true;
}

void TForm1::FormDestroy() {
    WorkList.reset();
    HeaderList.reset();
    BodyList.reset();
}

void TForm1::ReadMissingTemplates() {
    // Start-up may have stopped anywhere, whatever it threw: what it did not make is made here.
    if (!WorkList) WorkList = std::make_unique<LineList>();
    if (!HeaderList) HeaderList = std::make_unique<LineList>();
    if (!BodyList) BodyList = std::make_unique<LineList>();
    if (!headerRead_) {
        headerPath_ = LoadTemplate(*HeaderList, templates_, kHeaderTemplateName);
        headerRead_ = true;
    }
    if (!bodyRead_) {
        bodyPath_ = LoadTemplate(*BodyList, templates_, kBodyTemplateName);
        bodyRead_ = true;
    }
}

void TForm1::OpenList(const std::string& path) {
    // The open dialog then starts in the folder of the file, however it was opened.
    OD->SetFileName(path);
    std::optional<TextAfterNul> afterNul;
    {
        const TWaitCursor busy;
        FileByteSource source(path);
        TextReader reader(source, EncodingChoice::automatic, path);
        LineList lines;
        LoadLineListFrom(lines, reader);
        Memo1->LoadLines(lines);
        listPath_ = path;
        afterNul = reader.IgnoredAfterNul();
    }
    // The list is open; what a NUL cut off is said, so that the editor is not taken for the file.
    if (afterNul) {
        ShowWarning(*this, IgnoredAfterNulMessage(afterNul->bytes, afterNul->more,
                                                  FileLinePlace(path, afterNul->line)));
    }
}

// The UST of a list belongs beside it, under its name: reclist.txt gives reclist.ust. With no
// list opened, SD starts where it was last used, or in the current folder (see FileName).
void TForm1::OfferUstBesideList() {
    if (listPath_.empty()) return;
    std::error_code error;
    const std::filesystem::path list = std::filesystem::absolute(PathFromUtf8(listPath_), error);
    if (error) return;
    SD->SetInitialDir(Utf8FromPath(list.parent_path()));
    SD->SetInitialName(Utf8FromPath(list.stem()) + "." + SD->DefaultExt());
}

void TForm1::Button1Click() {
    if (!OD->Execute()) return;
    OpenList(OD->FileName());
}

void TForm1::Button2Click() {
    const TWaitCursor busy;
    const LineList lines = Memo1->Lines();
    LineList cleaned = lines;
    CleanList(cleaned);
    // An unchanged list leaves the text and its undo history alone.
    if (cleaned != lines) Memo1->ReplaceLines(cleaned);
}

void TForm1::Button3Click() {
    ReadMissingTemplates();
    // Text without a Shift-JIS form is reported before the user is asked for a file name.
    LineList lines;
    UstOptions options;
    {
        const TWaitCursor busy;
        lines = Memo1->Lines();
        options.mode = RadioButton1->Checked() ? UstMode::single : UstMode::continuous;
        options.withDash = RadioButton3->Checked();
        options.prefix = Edit1->Text();
        options.suffix = Edit2->Text();
        options.noteName = ComboBox1->Text();
    }
    RefuseLineBreakingLines(lines);
    RefuseLineBreak(options.prefix, kPrefixField);
    RefuseLineBreak(options.suffix, kSuffixField);
    if (OnMakeUst) {
        const TWaitCursor busy;
        OnMakeUst(lines, options, *BodyList, BoinTable);
        return;
    }
    OfferUstBesideList();
    if (!SD->Execute()) return;
    // The list opened and the templates the UST is made from are never replaced by it, whatever
    // the user says; a protected file is refused before the user is asked whether to replace it.
    // The same look as the command line's, so that both decide alike.
    const SaveTarget target =
        InspectSaveTarget(SD->FileName(), {{listPath_, FileFault::recordingList},
                                           {headerPath_, FileFault::headerTemplate},
                                           {bodyPath_, FileFault::bodyTemplate}});
    if (target.terminal) throw FileCreateError(target.path, FileFault::terminal);
    // "上書" (not "上書き") is the program's own wording, kept as users know it.
    // Only a file the user agreed to replace is replaced, not one that appears meanwhile; a
    // device or a FIFO is written to, not replaced, so nothing is asked for it.
    Overwrite overwrite = Overwrite::refuse;
    if (target.kind == SaveTargetKind::file) {
        if (ConfirmYesNo(*this, "ファイルを上書しますか？") == TModalResult::mrNo) return;
        overwrite = Overwrite::allow;
    }
    const TWaitCursor busy;
    *WorkList = std::move(lines);
    SaveUstToFile(target, *WorkList, options, *HeaderList, *BodyList, BoinTable, overwrite);
}

}  // namespace tovalune
