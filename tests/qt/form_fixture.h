// A shown Qt main window driven by real mouse clicks through the event loop, with every modal box
// answered with OK and its text kept, and a count of the drawings made.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "picture/shape.h"
#include "qt/main_window.h"
#include "tests/support/defaults_picture.h"

class QLineEdit;

// Presses OK on every modal message box as soon as it is shown.
class ModalAnswerer {
 public:
  ModalAnswerer();
  QStringList texts;             // of the boxes answered, in order
  std::vector<bool> selectable;  // whether each box's text could be selected and copied

 private:
  QTimer timer_;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateForm(); }
  void TearDown() override { form_.reset(); }

  void CreateForm();
  template <class Widget>
  Widget* Find(const char* name) const {
    auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no control named " << name;
    return widget;
  }

  QString Text(const char* edit) const;
  void SetText(const char* edit, const QString& text);
  void SetInputs(const QString& r1, const QString& r2, const QString& dist, const QString& area);
  // A left click on the button's indicator, where a user would click.
  void Click(const char* button);
  void PickResolution(const QString& item);
  bool Checked(const char* button) const;
  bool AnyRadioChecked() const;
  const std::vector<Shape>& Shapes() const { return form_->Form().Picture().Shapes(); }

  // Runs `action` as an event posted once the picture was drawn n times, so
  // it reaches the window where a user's click would: in the running
  // search's event processing.
  void AtDrawing(int n, std::function<void()> action);

  std::unique_ptr<MainWindow> form_;
  int drawings_ = 0;
  ModalAnswerer modals_;

 private:
  std::vector<std::pair<int, std::function<void()>>> actions_;
};

// Readable failure output for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
