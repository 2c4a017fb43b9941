/*
 * Gathers the files of one resource folder, in name order, into a single icon of several sizes.
 */
#include "ui/forms/qt/program_icon.h"

#include <QDir>
#include <QString>

namespace tovalune {

QIcon ProgramIcon() {
    const QDir folder(QStringLiteral(":/program-icon"));
    QIcon icon;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        icon.addFile(folder.filePath(name));
    }
    return icon;
}

}  // namespace tovalune
