#pragma once
// The form layer's file-dialog filters as Qt's name filters.

#include <QStringList>
#include <string_view>

namespace tovalune {

// Name filters in the form "テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*" (description, then
// patterns separated by ";", repeated) as Qt's filters. The dialog shows each description as
// written; "*.*" means every file, as on Windows, names without a dot included.
QStringList ToQtNameFilters(std::string_view filter);

}  // namespace tovalune
