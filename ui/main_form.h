#pragma once
// The program's one window: the recording list in an editor, the options of the UST, and the
// three commands open, clean and make.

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

namespace tovalune {

class TForm1 : public TForm {
  public:
    // Builds the controls, then runs FormCreate, which reads the templates where templates
    // says (see FindTemplate), after seeding the user's folder on a first start (see
    // SeedUserTemplates). A template that cannot be read is reported in the error box and the
    // window is made all the same.
    explicit TForm1(TemplateSearch templates);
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

    // The controls, owned by the window. The two dialogs are not widgets until shown.
    TOpenDialog* OD;
    TSaveDialog* SD;
    TMemo* Memo1;
    TPanel* Panel2;
    TButton* Button1;
    TButton* Button3;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TPanel* Panel1;
    TRadioButton* RadioButton3;
    TRadioButton* RadioButton4;
    TComboBox* ComboBox1;
    TLabel* Label1;
    TEdit* Edit1;
    TLabel* Label2;
    TEdit* Edit2;
    TButton* Button2;
    TLabel* Label3;
    TLabel* Label4;

    // Null until FormCreate has made them; BodyList stays null when "temp_header.txt" could
    // not be read, since start-up ends there. A template start-up could not read is read by
    // the make command before anything else.
    std::unique_ptr<LineList> WorkList;
    std::unique_ptr<LineList> HeaderList;
    std::unique_ptr<LineList> BodyList;
    TBoinTable BoinTable;

    void FormCreate();
    void FormDestroy();
    // Open: loads a list chosen in OD into the editor.
    void Button1Click();
    // Clean: single-byte characters out, a line break at every blank.
    void Button2Click();
    // Make: reads any template start-up could not read, takes the editor's lines and the
    // options, then builds the UST and saves it where SD says. A template still unreadable, a
    // character without a Shift-JIS form, or a line break or NUL in the prefix or suffix stops
    // it before SD is shown; a file chosen in SD that is one of the templates read (by any name
    // or link) is refused before the user is asked about replacing it.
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
