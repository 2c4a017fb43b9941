#pragma once
// The open and save dialogs, the system's own where it has them.

#include <string>
#include <string_view>
#include <utility>

#include "ui/forms/control.h"

namespace tovalune {

enum class TFileDialogKind { open, save };

class TFileDialogBase : public TComponent {
  public:
    // Name filters in the form "テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*": a
    // description, then patterns separated by ";", repeated. The dialog shows each description
    // as written; "*.*" means every file, names without a dot included.
    void SetFilter(std::string_view filter) { filter_ = std::string(filter); }
    const std::string& Filter() const { return filter_; }
    // Added, after a dot, to a name chosen without an extension; empty adds nothing.
    void SetDefaultExt(std::string_view ext) { defaultExt_ = std::string(ext); }
    const std::string& DefaultExt() const { return defaultExt_; }

    // The chosen file as a path for the file system. Without an InitialDir the dialog starts in
    // its folder, or in the current folder while there is none.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // The folder the dialog starts in, a path for the file system; empty: as FileName says.
    void SetInitialDir(std::string folder) { initialDir_ = std::move(folder); }
    const std::string& InitialDir() const { return initialDir_; }
    // The name the dialog's name field starts with (a bare file name); empty: the field starts
    // empty.
    void SetInitialName(std::string name) { initialName_ = std::move(name); }
    const std::string& InitialName() const { return initialName_; }

    // Shows the dialog over the owner's window. True when the user chose a file, false when
    // they cancelled. Throws FileOpenError (an open dialog) or FileCreateError (a save dialog)
    // for a chosen name that UTF-8 cannot hold (a Windows name with a surrogate without its
    // pair); FileName then stays as it was.
    bool Execute();

  protected:
    TFileDialogBase(TControl* owner, const char* name, TFileDialogKind kind);

  private:
    TControl* owner_;
    TFileDialogKind kind_;
    std::string filter_;
    std::string defaultExt_;
    std::string fileName_;
    std::string initialDir_;
    std::string initialName_;
};

// Any name may be chosen, an existing file or not; reading it is the caller's matter.
class TOpenDialog : public TFileDialogBase {
  public:
    TOpenDialog(TControl* owner, const char* name)
        : TFileDialogBase(owner, name, TFileDialogKind::open) {}
};

// Asks no overwrite question of its own: the caller asks when it means to.
class TSaveDialog : public TFileDialogBase {
  public:
    TSaveDialog(TControl* owner, const char* name)
        : TFileDialogBase(owner, name, TFileDialogKind::save) {}
};

}  // namespace tovalune
