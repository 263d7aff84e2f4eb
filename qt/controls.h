// The plain controls of the window on Qt widgets: an edit box and a check
// box that the form reads and writes through its interfaces.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <string>

#include "form/controls.h"

class QtEditBox final : public QLineEdit, public EditBox {
 public:
  explicit QtEditBox(QWidget* parent) : QLineEdit(parent) {}
  std::string Text() const override { return text().toStdString(); }
  void SetText(const std::string& text) override { setText(QString::fromStdString(text)); }
};

class QtCheckBox final : public QCheckBox, public CheckBox {
 public:
  QtCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}
  bool Checked() const override { return isChecked(); }
};
