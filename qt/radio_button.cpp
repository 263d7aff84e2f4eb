#include "qt/radio_button.h"

#include <utility>

QtRadioButton::QtRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  connect(this, &QAbstractButton::clicked, this, [this] { OnClicked(); });
}

void QtRadioButton::SetClickHandler(ClickHandler handler) { handler_ = std::move(handler); }

void QtRadioButton::DetachClickHandler() noexcept { handler_ = nullptr; }

void QtRadioButton::Uncheck() {
  if (!isChecked()) return;
  // A checked auto-exclusive button refuses to be unchecked directly.
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(true);
}

// Qt calls this only when a click changes the state: a click on the checked
// button of an exclusive set emits clicked() without coming here.
void QtRadioButton::nextCheckState() {
  QRadioButton::nextCheckState();
  checked_by_click_ = isChecked();
}

// Qt takes Tab focus away from the other buttons of an exclusive set when
// one gains the focus; each of ours is a command of its own, so all stay
// Tab stops.
void QtRadioButton::focusInEvent(QFocusEvent* event) {
  QRadioButton::focusInEvent(event);
  if (parentWidget() == nullptr) return;
  for (auto* sibling : parentWidget()->findChildren<QtRadioButton*>(Qt::FindDirectChildrenOnly)) {
    sibling->setFocusPolicy(Qt::StrongFocus);
  }
}

void QtRadioButton::OnClicked() {
  const bool checked_now = std::exchange(checked_by_click_, false);
  if (!checked_now || !handler_) return;
  const ClickHandler handler = handler_;  // the handler may detach itself while it runs
  handler(*this);
}
