/*
 * Pairs each override cursor with one restore; Qt stacks them, so instances may nest.
 */
#include "ui/forms/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace tovalune {

TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace tovalune
