#include "qt/qt_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QString>
#include <QUrl>

namespace {

constexpr char kFallbackSymbol = '.';
constexpr char16_t kFirstNonAscii = 0x80;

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

void QtPlatform::ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool QtPlatform::OpenAddress(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

char QtPlatform::DecimalSymbol() const {
  const QString point = QLocale().decimalPoint();
  if (point.size() != 1) return kFallbackSymbol;
  const char16_t symbol = point.front().unicode();
  if (symbol >= kFirstNonAscii || !point.front().isPrint()) return kFallbackSymbol;
  return static_cast<char>(symbol);
}
