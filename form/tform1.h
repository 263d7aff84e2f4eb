// The main window's form, Form1, free of any toolkit: the handlers and the
// fields of the window, working through the controls of form/controls.h.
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
//
// A front end creates its widgets, wraps them in the interfaces and
// constructs the form from them once they all exist with their settings:
//   TForm1 form({R1Btn, DistBtn, AreaBtn, R2Btn, AreaEdt, DistEdt, R1Edt, R2Edt,
//                ResolutionGrp, AnimateBox, Image1, StaticText1, platform});
// The constructor writes the edit boxes' default texts with the regional
// decimal symbol, selects the default resolution item, attaches the
// handlers and runs FormCreate. The front end reports the window's close,
// its showing and a change of the regional settings (FormClose, FormShow,
// SettingsChange). The controls must outlive the form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "form/controls.h"
#include "numeric/extended.h"
#include "picture/lens_picture.h"

struct Form1Controls {
  RadioButton& R1Btn;
  RadioButton& DistBtn;
  RadioButton& AreaBtn;
  RadioButton& R2Btn;
  EditBox& AreaEdt;
  EditBox& DistEdt;
  EditBox& R1Edt;
  EditBox& R2Edt;
  RadioGroup& ResolutionGrp;
  CheckBox& AnimateBox;
  PictureSurface& Image1;
  ClickableText& StaticText1;
  FormPlatform& platform;
};

class TForm1 {
 public:
  explicit TForm1(const Form1Controls& controls);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The window's fields. Scale, LeftMargin and CenterY are the picture's.
  int Decimals() const noexcept { return decimals_; }
  // What the picture shows: its scale and the shapes of the last drawing.
  const LensPicture& Picture() const noexcept { return picture_; }

  // Runs after every completed DrawCircles, once the picture was repainted.
  void SetCirclesDrawnHandler(std::function<void()> handler) {
    circles_drawn_ = std::move(handler);
  }

  // What the front end reports.
  void FormClose() noexcept { closing_ = true; }  // a search that animates stops at its next step
  void FormShow() noexcept { closing_ = false; }
  void SettingsChange();  // the regional settings changed: the decimal symbol is read again

  // The fault boundary: runs `handler`; an ArithFault (or, as a last resort,
  // any other std::exception) that leaves it is shown in the platform's
  // error box, its message followed by a period ("Floating point division
  // by zero."), and the event loop goes on. Every handler the form attaches
  // to a control runs through it, nested ones too.
  void RunHandler(const std::function<void()>& handler) noexcept;

 private:
  class Host;

  // Handlers.
  void FormCreate();
  void ResolutionGrpClick();
  void StaticText1Click();
  void RadioBtnClick(RadioButton& Sender);
  void AttachRadioBtnClick(RadioButton& button);

  // The solve command.
  void ComputeUnknown();
  bool InputsValid() const;
  bool IsValidNumber(const std::string& text) const;
  void AreaCommand();
  void DistanceCommand();
  void RadiusCommand();
  void ReportNoRadius(Extended k);
  Extended ReadNumber(const EditBox& edit) const;
  void WriteResult(EditBox& edit, Extended value);
  bool Closing() const noexcept { return closing_; }
  Extended SearchStep() const noexcept;

  // The picture.
  void SetScale(Extended r1, Extended r2);
  void DrawCircles(Extended r1, Extended r2, Extended d);
  // The picture's accessible description: the circles it shows.
  void DescribePicture(Extended r1, Extended r2, Extended d);

  LensPicture picture_;
  int decimals_ = 0;
  std::string saved_dist_text_;
  char separator_ = '.';  // the regional decimal symbol
  bool closing_ = false;  // the window is closing: a running search must stop
  std::function<void()> circles_drawn_;
  std::string description_;  // the picture's, rewritten at every drawing

  RadioButton* R1Btn;
  RadioButton* DistBtn;
  RadioButton* AreaBtn;
  RadioButton* R2Btn;
  EditBox* AreaEdt;
  EditBox* DistEdt;
  EditBox* R1Edt;
  EditBox* R2Edt;
  RadioGroup* ResolutionGrp;
  CheckBox* AnimateBox;
  PictureSurface* Image1;
  ClickableText* StaticText1;
  FormPlatform* platform_;
};
