/*
 * Hands the address, parsed as a QUrl, to QDesktopServices and ignores the result.
 */
#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

void ShellOpen(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }
