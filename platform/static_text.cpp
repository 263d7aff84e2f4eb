/*
 * A label that runs its stored handler when the left button is released inside it.
 */
#include "platform/static_text.h"

#include <QMouseEvent>

#include "platform/fault_boundary.h"

StaticText::StaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void StaticText::SetClickHandler(std::function<void()> handler) { handler_ = std::move(handler); }

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (!handler_) return;
  // The copy keeps the running callable alive if the handler itself calls SetClickHandler and
  // replaces handler_.
  const std::function<void()> handler = handler_;
  RunHandler(window(), handler);
}
