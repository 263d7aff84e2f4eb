#include "qt/static_text.h"

#include <QMouseEvent>

QtStaticText::QtStaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void QtStaticText::SetClickHandler(std::function<void()> handler) { handler_ = std::move(handler); }

void QtStaticText::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (!handler_) return;
  const std::function<void()> handler = handler_;
  handler();
}
