// The main window, Form1: two text boxes stating the problem and the method,
// the four quantities with a radio button each, the resolution group, the
// "Animate" box, the picture of the two circles and the footer link.
//
// A click that checks one of the radio buttons makes its quantity the
// unknown: its edit box shows "???", the other three boxes are read as
// number text (a box that is not refuses the command silently), the unknown
// is computed and written as result text with the current decimals, and the
// picture shows the circles. Then the button is cleared again, so the same
// unknown can be picked at once. An arithmetic fault ends the command with an
// error box and leaves the button checked. The searches for the distance and
// the radii run on this thread and, while animating, let pending events run
// after every drawn step, so the window stays usable meanwhile; closing it
// stops a running search.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "numeric/extended.h"
#include "picture/lens_picture.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class PictureView;
class RadioButton;
class RadioGroup;
class StaticText;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The window's fields.
  Extended Scale() const noexcept { return picture_.Scale(); }
  std::int32_t LeftMargin() const noexcept { return picture_.LeftMargin(); }
  std::int32_t CenterY() const noexcept { return picture_.CenterY(); }
  int Decimals() const noexcept { return decimals_; }
  const QString& SavedDistText() const noexcept { return saved_dist_text_; }
  // What the picture shows: the shapes of the last drawing.
  const LensPicture& Picture() const noexcept { return picture_; }

 signals:
  // After every completed DrawCircles, once the picture has been repainted.
  void circlesDrawn();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Host;

  void CreateControls();
  void CreateMemos();
  void CreateQuantities();
  void CreateSettings();
  void NameForAssistiveTools();
  void SetTabOrder();
  void ArrangeDocked();

  // Handlers.
  void FormCreate();
  void ResolutionGrpClick();
  void StaticText1Click();
  void RadioBtnClick(RadioButton& Sender);
  void AttachRadioBtnClick(RadioButton& button);

  // The solve command.
  void ComputeUnknown();
  bool InputsValid() const;
  bool IsValidNumber(const QString& text) const;
  void AreaCommand();
  void DistanceCommand();
  void RadiusCommand();
  void ReportNoRadius(Extended k);
  Extended ReadNumber(const QLineEdit& edit) const;
  void WriteResult(QLineEdit& edit, Extended value);
  bool Closing() const noexcept { return closing_; }

  // The picture.
  void SetScale(Extended r1, Extended r2);
  void DrawCircles(Extended r1, Extended r2, Extended d);
  // The picture's accessible description: the circles it shows.
  void DescribePicture(Extended r1, Extended r2, Extended d);

  LensPicture picture_;
  int decimals_ = 0;
  QString saved_dist_text_;
  char separator_ = '.';  // the regional decimal symbol
  bool closing_ = false;  // the window is closing: a running search must stop

  QFrame* Panel1 = nullptr;
  StaticText* StaticText1 = nullptr;
  PictureView* Image1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  RadioButton* R1Btn = nullptr;
  RadioButton* DistBtn = nullptr;
  RadioButton* AreaBtn = nullptr;
  RadioButton* R2Btn = nullptr;
  QLineEdit* AreaEdt = nullptr;
  QLineEdit* DistEdt = nullptr;
  QLineEdit* R1Edt = nullptr;
  QLineEdit* R2Edt = nullptr;
  RadioGroup* ResolutionGrp = nullptr;
  QCheckBox* AnimateBox = nullptr;
};
