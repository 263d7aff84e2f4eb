// A radio button whose click handler runs only when a click checks it.
//
// A user click (mouse, keyboard) on an unchecked button checks it, unchecks
// the other radio buttons of the same parent and runs the handler; a click
// on a checked button does nothing. Uncheck() from code runs no handler. The
// handler can be detached and attached again at any time, from inside the
// handler too. Handlers run inside RunHandler (platform/fault_boundary.h).
// Every button is a stop of its own in the Tab order (Space clicks it),
// rather than one stop for all the radio buttons of a parent.
#pragma once

#include <QRadioButton>
#include <functional>

class RadioButton : public QRadioButton {
 public:
  using ClickHandler = std::function<void(RadioButton& sender)>;

  RadioButton(const QString& caption, QWidget* parent);

  void SetClickHandler(ClickHandler handler);
  void DetachClickHandler() noexcept;

  // Sets the button unchecked; no handler runs and no other button changes.
  void Uncheck();

 protected:
  void nextCheckState() override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void OnClicked();

  ClickHandler handler_;
  bool checked_by_click_ = false;  // the click being delivered checked the button
};
