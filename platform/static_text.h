// A one-line text that runs a handler when the user clicks it (press and
// release of the left button on it). The handler runs inside RunHandler
// (platform/fault_boundary.h).
#pragma once

#include <QLabel>
#include <functional>

class StaticText : public QLabel {
 public:
  StaticText(const QString& text, QWidget* parent);

  void SetClickHandler(std::function<void()> handler);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> handler_;
};
