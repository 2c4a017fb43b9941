#include "ui/forms/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/forms/qt/name_filters.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {
namespace {

QString QtPatterns(QStringView patterns) {
    QStringList out;
    for (QStringView pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        out << (pattern == u"*.*" ? QStringLiteral("*") : pattern.toString());
    }
    return out.isEmpty() ? QStringLiteral("*") : out.join(u' ');
}

}  // namespace

QStringList ToQtNameFilters(std::string_view filter) {
    const QStringList parts = FromUtf8(filter).split(u'|');
    QStringList filters;
    if (filter.empty()) return filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        // Qt reads the patterns from the last parentheses and, with HideNameFilterDetails,
        // shows what comes before them.
        filters << parts[i] + QStringLiteral(" (") + QtPatterns(patterns) + u')';
    }
    return filters;
}

TFileDialogBase::TFileDialogBase(TControl* owner, const char* name, TFileDialogKind kind)
    : TComponent(owner, name), owner_(owner), kind_(kind) {}

bool TFileDialogBase::Execute() {
    QFileDialog dialog(ParentWidget(owner_));
    dialog.setAcceptMode(kind_ == TFileDialogKind::save ? QFileDialog::AcceptSave
                                                        : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = ToQtNameFilters(filter_);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!defaultExt_.empty()) dialog.setDefaultSuffix(FromUtf8(defaultExt_));
    // Qt would start where any file dialog of the process was last. Start where the caller says,
    // else in the folder of the file chosen last, else in the current folder. Only a name the
    // caller gives is put in the name field: with the last name pre-selected, Qt's own dialog put
    // it back over a name typed while the folder loaded.
    if (!initialDir_.empty()) {
        dialog.setDirectory(QFile::decodeName(initialDir_.c_str()));
    } else if (!fileName_.empty()) {
        dialog.setDirectory(QFileInfo(QFile::decodeName(fileName_.c_str())).absolutePath());
    } else {
        dialog.setDirectory(QDir::currentPath());
    }
    if (!initialName_.empty()) dialog.selectFile(QFile::decodeName(initialName_.c_str()));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;
    fileName_ = QFile::encodeName(chosen.first()).toStdString();
    return true;
}

}  // namespace tovalune
