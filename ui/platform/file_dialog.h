#pragma once
// The open and save dialogs. They are the platform's own where it has them; a program that sets
// Qt::AA_DontUseNativeDialogs gets Qt's widget dialogs.

#include <QFileDialog>
#include <QObject>
#include <QStringList>
#include <string>
#include <string_view>

namespace tovalune {

// Name filters in the form "テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*" (description, then
// patterns separated by ";", repeated) as Qt's filters. The dialog shows each description as
// written; "*.*" means every file, as on Windows, names without a dot included.
QStringList ToQtNameFilters(std::string_view filter);

class TFileDialogBase : public QObject {
  public:
    void SetFilter(std::string_view filter) { filter_ = std::string(filter); }
    // Added, after a dot, to a name chosen without an extension; empty adds nothing.
    void SetDefaultExt(std::string_view ext) { defaultExt_ = std::string(ext); }

    // The chosen file as a path for the file system. The dialog starts in its folder, or in
    // the current folder while there is none.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // Shows the dialog over the owner's window. True when the user chose a file, false when
    // they cancelled.
    bool Execute();

  protected:
    TFileDialogBase(QWidget* owner, const char* name, QFileDialog::AcceptMode mode);

  private:
    QWidget* owner_;
    QFileDialog::AcceptMode mode_;
    std::string filter_;
    std::string defaultExt_;
    std::string fileName_;
};

// Any name may be chosen, an existing file or not; reading it is the caller's matter.
class TOpenDialog : public TFileDialogBase {
  public:
    TOpenDialog(QWidget* owner, const char* name)
        : TFileDialogBase(owner, name, QFileDialog::AcceptOpen) {}
};

// Asks no overwrite question of its own: the caller asks when it means to.
class TSaveDialog : public TFileDialogBase {
  public:
    TSaveDialog(QWidget* owner, const char* name)
        : TFileDialogBase(owner, name, QFileDialog::AcceptSave) {}
};

}  // namespace tovalune
