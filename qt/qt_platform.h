// The platform's services on Qt: modal boxes with one OK button owned by
// the window, the processing of pending events, the desktop's "open" action
// and the regional decimal symbol.
//   ShowMessage("No solution found")   an information box
//   ShowError("Invalid floating point operation.")   an error box
// Both boxes return once the user has pressed OK (or closed the box); the
// window's events go on being processed meanwhile, and their text can be
// selected with the mouse and copied.
#pragma once

#include "form/controls.h"

class QWidget;

class QtPlatform final : public FormPlatform {
 public:
  explicit QtPlatform(QWidget* owner) : owner_(owner) {}

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ProcessPendingEvents() override;
  // QDesktopServices::openUrl's answer.
  bool OpenAddress(const std::string& address) override;
  // The default locale's decimal point by the form's rule
  // (form/decimal_symbol.h): German -> ','; C, English -> '.'. Read again
  // when the window receives QEvent::LocaleChange.
  char DecimalSymbol() const override;

 private:
  QWidget* owner_;
};
