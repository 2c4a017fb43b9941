#pragma once
// The program's one window: the recording list in an editor, the options of the UST, and the
// three commands open, clean and make.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/template_locator.h"
#include "core/reclist/boin_table.h"
#include "core/text/line_list.h"
#include "ui/forms/button.h"
#include "ui/forms/combo_box.h"
#include "ui/forms/edit.h"
#include "ui/forms/file_dialog.h"
#include "ui/forms/form.h"
#include "ui/forms/label.h"
#include "ui/forms/memo.h"
#include "ui/forms/panel.h"
#include "ui/forms/radio_button.h"
#include "ust/ust_options.h"

namespace tovalune {

// The window's caption: the program's name and version as users know them.
inline constexpr std::string_view kWindowCaption = "Tovalune ver1.00";

// Which templates the window's make needs: the plugin's notes go into a project that has its
// header already, so it reads no header template and needs none.
enum class TemplateUse { headerAndBody, bodyOnly };

class TForm1 : public TForm {
  public:
    // Builds the controls, then runs FormCreate, which reads the templates where templates
    // says (see FindTemplate), after seeding the user's folder on a first start (see
    // SeedUserTemplates). A template that cannot be read is reported in the error box and the
    // window is made all the same. With TemplateUse::bodyOnly, "temp_header.txt" is neither read
    // nor looked for, and HeaderList stays empty.
    explicit TForm1(TemplateSearch templates, TemplateUse use = TemplateUse::headerAndBody);
    // The templates of the current directory only.
    TForm1();
    ~TForm1() override;

    // Loads the file into the editor by the list reading rules (its encoding detected, see
    // LoadLineListFromFile), replacing its whole text as one step that undo takes back; the open
    // command, a file dropped on the window and a file named at start all come here. OD starts
    // in its folder next, and SD there too, offering the list's name with ".ust". Throws
    // FileOpenError naming path as given, or TextDecodeError; the editor then keeps its text and
    // SD what it offered.
    void OpenList(const std::string& path);

    // The controls, owned by the window, under the names the form was designed with; what each
    // is for stands beside it. The two dialogs are not widgets until shown.
    TOpenDialog* OD;   // the file dialog of リストを開く: a recording list (*.txt)
    TSaveDialog* SD;   // the file dialog of ust作成: where the UST goes (*.ust)
    TMemo* Memo1;      // the editor: the recording list, one recording a line
    TPanel* Panel2;    // the bar along the top that holds every control below
    TButton* Button1;  // リストを開く: opens a list chosen in OD (Button1Click)
    TButton* Button3;  // ust作成: makes the UST and saves it where SD says (Button3Click)
    TRadioButton* RadioButton1;  // 単独: every lyric stands alone (UstMode::single)
    TRadioButton* RadioButton2;  // 連続: a lyric joins the vowel before it (UstMode::continuous)
    TPanel* Panel1;              // holds the two dash choices apart from the two modes
    TRadioButton* RadioButton3;  // -付き: "- " before a lyric joined to nothing (withDash)
    TRadioButton* RadioButton4;  // -無し: no "- " (withDash false)
    TComboBox* ComboBox1;        // the pitch of every note, by its name (noteName)
    TLabel* Label1;              // "prefix 前", the caption of Edit1
    TEdit* Edit1;                // the prefix put before every lyric
    TLabel* Label2;              // "後", the caption of Edit2
    TEdit* Edit2;                // the suffix put after every lyric
    TButton* Button2;            // 半角削除: cleans the editor's list (Button2Click)
    TLabel* Label3;  // "→" from リストを開く to 半角削除: the order of the steps
    TLabel* Label4;  // "→" from 半角削除 to ust作成

    // Null until FormCreate has made them; BodyList stays null when "temp_header.txt" could
    // not be read, since start-up ends there. Whatever start-up stopped on, the make command
    // first makes any it did not make and reads any template it could not read.
    std::unique_ptr<LineList> WorkList;
    std::unique_ptr<LineList> HeaderList;
    std::unique_ptr<LineList> BodyList;
    TBoinTable BoinTable;

    // How ust作成 ends once it has the editor's lines and the options, checked: unset, the UST
    // is saved where SD says; set (the plugin), the lines, the options and the body template go
    // to it instead, and no dialog is shown.
    std::function<void(const LineList& lines, const UstOptions& options, const LineList& body,
                       const TBoinTable& boinTable)>
        OnMakeUst;

    void FormCreate();
    void FormDestroy();
    // Open: loads a list chosen in OD into the editor. Ctrl+O gives it from anywhere in the window.
    void Button1Click();
    // Clean: single-byte characters out, a line break at every blank.
    void Button2Click();
    // Make (Ctrl+S from anywhere in the window): reads any template start-up could not read, takes
    // the editor's lines and the options, then builds the UST and saves it where SD says. A
    // template still unreadable, a character without a Shift-JIS form, or a line break or NUL in
    // a line of the list, the prefix or the suffix stops it before SD is shown; a file chosen in
    // SD that is the list opened last or one of the templates read (by any name or link), a
    // terminal, or one InspectSaveTarget refuses, is refused before the user is asked about
    // replacing it; a device or FIFO is written to without a question. With OnMakeUst set, the
    // lines and options go there in place of the dialog.
    void Button3Click();

  private:
    void CreateControls();
    void AddWindowCommands();
    void ReadMissingTemplates();
    void OfferUstBesideList();

    TemplateSearch templates_;
    std::string listPath_;  // the list opened last; empty while none was
    bool headerRead_ = false;
    bool bodyRead_ = false;
    std::string headerPath_;  // where the templates were read from
    std::string bodyPath_;
};

}  // namespace tovalune
