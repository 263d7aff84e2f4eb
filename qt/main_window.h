// The main window on Qt: creates the controls of Form1 from the layout
// table, docks the panel, the memos and the footer, names the controls for
// assistive tools and sets the Tab order; the form (form/tform1.h) holds
// every rule of the commands and works the controls through their
// interfaces. The window reports its close, its showing and a change of
// locale to the form.
#pragma once

#include <QWidget>
#include <memory>

#include "form/tform1.h"

class QFrame;
class QPlainTextEdit;
class PictureView;
class QtCheckBox;
class QtEditBox;
class QtPlatform;
class QtRadioButton;
class QtRadioGroup;
class QtStaticText;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  const TForm1& Form() const noexcept { return *form_; }

 signals:
  // After every completed DrawCircles, once the picture has been repainted.
  void circlesDrawn();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateMemos();
  void CreateQuantities();
  void CreateSettings();
  void NameForAssistiveTools();
  void SetTabOrder();
  void ArrangeDocked();
  void FitToScreen();
  void PlaceOnScreen();

  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<TForm1> form_;

  QFrame* Panel1 = nullptr;
  QtStaticText* StaticText1 = nullptr;
  PictureView* Image1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QtRadioButton* R1Btn = nullptr;
  QtRadioButton* DistBtn = nullptr;
  QtRadioButton* AreaBtn = nullptr;
  QtRadioButton* R2Btn = nullptr;
  QtEditBox* AreaEdt = nullptr;
  QtEditBox* DistEdt = nullptr;
  QtEditBox* R1Edt = nullptr;
  QtEditBox* R2Edt = nullptr;
  QtRadioGroup* ResolutionGrp = nullptr;
  QtCheckBox* AnimateBox = nullptr;
};
