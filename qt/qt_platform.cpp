/*
 * Hands the form's requests to Qt services, turning its strings into QString on the way. Both
 * message boxes share one helper, whose exec() runs a nested event loop until the box closes.
 */
#include "qt/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include "form/decimal_symbol.h"

namespace {

void ShowModal(QWidget* owner, QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                  QMessageBox::Ok, owner);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace

void QtPlatform::ShowMessage(const std::string& text) {
  ShowModal(owner_, QMessageBox::Information, text);
}

void QtPlatform::ShowError(const std::string& text) {
  ShowModal(owner_, QMessageBox::Critical, text);
}

// Returns once the pending events are worked off, without waiting for more; handlers can run
// inside this call, so callers must expect re-entry.
void QtPlatform::ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool QtPlatform::OpenAddress(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

char QtPlatform::DecimalSymbol() const {
  return DecimalSymbolFrom(QLocale().decimalPoint().toStdU16String());
}
