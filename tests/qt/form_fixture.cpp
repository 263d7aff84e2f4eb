/*
 * Drives the window for the tests: one helper builds and shows it, the others find its controls by
 * object name to read, fill or click them. A modal box holds up the code that opened it, so a
 * timer answers it from inside the box's own event loop. The window's drawing signal raises one
 * counter, which decides when an action registered for a given drawing is posted.
 */
#include "tests/qt/form_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
constexpr int kIndicatorX = 6;  // inside a radio button's round indicator
}

ModalAnswerer::ModalAnswerer() {
  timer_.setInterval(1);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The cast gives null both when no modal widget is open and when it is not a message box.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // The text and flags are read before the click, because the click closes the box.
    texts.push_back(box->text());
    selectable.push_back((box->textInteractionFlags() & Qt::TextSelectableByMouse) != 0);
    box->button(QMessageBox::Ok)->click();
  });
  timer_.start();
}

void FormTest::CreateForm() {
  form_ = std::make_unique<MainWindow>();
  QObject::connect(form_.get(), &MainWindow::circlesDrawn, [this] {
    ++drawings_;
    // Equality posts an action once, at its own drawing. CreateForm leaves drawings_ alone, so a
    // second window counts on from the first.
    for (auto& [n, action] : actions_) {
      if (n == drawings_) QMetaObject::invokeMethod(form_.get(), action, Qt::QueuedConnection);
    }
  });
  form_->show();
}

QString FormTest::Text(const char* edit) const { return Find<QLineEdit>(edit)->text(); }

void FormTest::SetText(const char* edit, const QString& text) {
  Find<QLineEdit>(edit)->setText(text);
}

void FormTest::SetInputs(const QString& r1, const QString& r2, const QString& dist,
                         const QString& area) {
  SetText("R1Edt", r1);
  SetText("R2Edt", r2);
  SetText("DistEdt", dist);
  SetText("AreaEdt", area);
}

void FormTest::Click(const char* button) {
  auto* widget = Find<QAbstractButton>(button);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(kIndicatorX, widget->height() / 2));
}

void FormTest::PickResolution(const QString& item) {
  for (auto* button : Find<QWidget>("ResolutionGrp")->findChildren<QRadioButton*>()) {
    if (button->text() != item) continue;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(kIndicatorX, button->height() / 2));
    return;
  }
  // Reached only when no item had this text.
  ADD_FAILURE() << "no resolution item " << item.toStdString();
}

bool FormTest::Checked(const char* button) const {
  return Find<QAbstractButton>(button)->isChecked();
}

bool FormTest::AnyRadioChecked() const {
  for (const char* name : {"R1Btn", "R2Btn", "DistBtn", "AreaBtn"}) {
    if (Checked(name)) return true;
  }
  return false;
}

void FormTest::AtDrawing(int n, std::function<void()> action) {
  actions_.emplace_back(n, std::move(action));
}
