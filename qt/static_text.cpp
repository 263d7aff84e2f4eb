/*
 * Brings a left-button release inside the label and the Enter or Space key to one Activate, which
 * runs the stored handler, and paints the focus frame over the label's own output.
 */
#include "qt/static_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

QtStaticText::QtStaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setFocusPolicy(Qt::TabFocus);  // reached by Tab, not taken by a click
}

void QtStaticText::SetClickHandler(std::function<void()> handler) { handler_ = std::move(handler); }

void QtStaticText::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Qt sends the release to the widget that took the press, so letting go outside the label
  // cancels the click.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  Activate();
}

void QtStaticText::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      event->accept();
      Activate();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

// The focus frame hugs the text, as a link's does.
void QtStaticText::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  const QRect text = fontMetrics().boundingRect(this->text());
  option.rect = QStyle::alignedRect(layoutDirection(), alignment(), text.size() + QSize(4, 2),
                                    contentsRect());
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void QtStaticText::Activate() {
  if (!handler_) return;
  // The copy stays alive if the handler calls SetClickHandler and replaces the one being run.
  const std::function<void()> handler = handler_;
  handler();
}
