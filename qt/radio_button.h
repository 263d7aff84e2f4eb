// A radio button whose click handler runs only when a click checks it.
//
// A user click (mouse, keyboard) on an unchecked button checks it, unchecks
// the other radio buttons of the same parent and runs the handler; a click
// on a checked button does nothing. Uncheck() from code runs no handler. The
// handler can be detached and attached again at any time, from inside the
// handler too. Every button is a stop of its own in the Tab order (Space
// clicks it), rather than one stop for all the radio buttons of a parent.
#pragma once

#include <QRadioButton>

#include "form/controls.h"

class QtRadioButton final : public QRadioButton, public RadioButton {
 public:
  QtRadioButton(const QString& caption, QWidget* parent);

  bool Checked() const override { return isChecked(); }
  void Uncheck() override;
  void SetClickHandler(ClickHandler handler) override;
  void DetachClickHandler() noexcept override;

 protected:
  void nextCheckState() override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void OnClicked();

  ClickHandler handler_;
  bool checked_by_click_ = false;  // the click being delivered checked the button
};
