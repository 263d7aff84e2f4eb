/*
 * Both calls build a QMessageBox on the stack, titled with the application's display name; they
 * differ only in the icon and the period added to errors.
 */
#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

namespace {

void ShowModal(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text) {
  ShowModal(owner, QMessageBox::Information, text);
}

void ShowError(QWidget* owner, const QString& message) {
  ShowModal(owner, QMessageBox::Critical, message + QLatin1Char('.'));
}
