// A one-line text that runs a handler when the user clicks it (press and
// release of the left button on it) or, once Tab has given it the focus,
// presses Enter or Space. A focus frame is drawn around it while it has the
// focus.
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
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Activate();

  std::function<void()> handler_;
};
