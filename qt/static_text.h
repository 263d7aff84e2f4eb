// A one-line text that runs a handler when the user clicks it (press and
// release of the left button on it).
#pragma once

#include <QLabel>
#include <functional>

#include "form/controls.h"

class QtStaticText final : public QLabel, public ClickableText {
 public:
  QtStaticText(const QString& text, QWidget* parent);

  void SetClickHandler(std::function<void()> handler) override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> handler_;
};
