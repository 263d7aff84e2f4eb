/*
 * Carries out the window's commands: a click on a radio button names the unknown quantity, the
 * other three are read from their boxes, and the result is written and drawn. Handlers enter
 * through RunHandler, which turns exceptions into error boxes. A click passes from RadioBtnClick
 * through ComputeUnknown to one of three commands, and the searches call back through Host for
 * settings, drawing and pending events. Other handlers can therefore run nested inside a search,
 * and state read after one may differ from before. The constructor sets the step and the decimals
 * before any command can need them.
 */
#include "form/tform1.h"

#include <exception>
#include <optional>
#include <utility>

#include "command/command_values.h"
#include "command/messages.h"
#include "command/picture_call.h"
#include "command/resolution_items.h"
#include "form/resolution.h"
#include "form/window_texts.h"
#include "geometry/distance_search.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "geometry/search_host.h"
#include "numeric/arith_fault.h"
#include "numeric/general_format.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"

namespace {

// The default texts, written with the period and shown with the regional
// decimal symbol, so that they read as numbers whatever it is.
constexpr const char* kDefaultAreaText = ".522";
constexpr const char* kDefaultDistText = "2.5";
constexpr const char* kDefaultR1Text = "2.0";
constexpr const char* kDefaultR2Text = "1.0";
constexpr char kDefaultTextSeparator = '.';

// With ',' as the separator, ".522" becomes ",522" and "2.5" becomes "2,5".
std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == kDefaultTextSeparator) c = separator;
  }
  return text;
}

}  // namespace

// The searches' view of the window: its settings read live, its picture, and
// the event processing that stops once the window is closing.
class TForm1::Host final : public SearchHost {
 public:
  explicit Host(TForm1& form) : form_(form) {}

  Extended Resolution() const override { return form_.SearchStep(); }
  int Decimals() const override { return form_.decimals_; }
  bool Animate() const override { return form_.AnimateBox->Checked(); }
  bool RadiusOneUnknown() const override { return form_.R1Btn->Checked(); }
  void FitPicture(Extended r1, Extended r2) override { form_.SetScale(r1, r2); }
  void Draw(Extended r1, Extended r2, Extended d) override { form_.DrawCircles(r1, r2, d); }
  // Closing is asked after the events have run, so a close handled in this very call already stops
  // the search.
  bool ProcessPendingEvents() override {
    form_.platform_->ProcessPendingEvents();
    return !form_.Closing();
  }

 private:
  TForm1& form_;
};

// The form keeps pointers to the controls and the platform, not copies, so they must outlive it.
TForm1::TForm1(const Form1Controls& controls)
    : R1Btn(&controls.R1Btn),
      DistBtn(&controls.DistBtn),
      AreaBtn(&controls.AreaBtn),
      R2Btn(&controls.R2Btn),
      AreaEdt(&controls.AreaEdt),
      DistEdt(&controls.DistEdt),
      R1Edt(&controls.R1Edt),
      R2Edt(&controls.R2Edt),
      ResolutionGrp(&controls.ResolutionGrp),
      AnimateBox(&controls.AnimateBox),
      Image1(&controls.Image1),
      StaticText1(&controls.StaticText1),
      platform_(&controls.platform) {
  // Read before the defaults are written, so that the boxes hold the symbol ReadNumber later
  // expects.
  separator_ = platform_->DecimalSymbol();
  AreaEdt->SetText(WithSeparator(kDefaultAreaText, separator_));
  DistEdt->SetText(WithSeparator(kDefaultDistText, separator_));
  R1Edt->SetText(WithSeparator(kDefaultR1Text, separator_));
  R2Edt->SetText(WithSeparator(kDefaultR2Text, separator_));
  ResolutionGrp->SetItemIndex(kDefaultResolutionItem);

  for (RadioButton* button : {R1Btn, DistBtn, AreaBtn, R2Btn}) AttachRadioBtnClick(*button);
  ResolutionGrp->SetClickHandler([this] { RunHandler([this] { ResolutionGrpClick(); }); });
  StaticText1->SetClickHandler([this] { RunHandler([this] { StaticText1Click(); }); });
  // SetItemIndex runs no click handler, so the default item's step and decimals are taken over
  // here.
  RunHandler([this] { FormCreate(); });
}

void TForm1::SettingsChange() { separator_ = platform_->DecimalSymbol(); }

// Being noexcept, this ends the program if a handler throws something other than the two types
// caught, or if ShowError itself throws.
void TForm1::RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const ArithFault& fault) {
    platform_->ShowError(std::string(fault.what()) + '.');
  } catch (const std::exception& failure) {
    platform_->ShowError(std::string(failure.what()) + '.');
  }
}

Extended TForm1::SearchStep() const noexcept { return Resolution; }

void TForm1::FormCreate() { ResolutionGrpClick(); }

// The step and the decimals change together, and both keep their values when the caption does not
// read as a number. Captions are read with kItemSeparator, whatever the regional symbol is.
void TForm1::ResolutionGrpClick() {
  const int index = ResolutionGrp->ItemIndex();
  const std::optional<Extended> step =
      ReadNumberText(ResolutionGrp->ItemText(index), kItemSeparator);
  if (!step) return;  // no item selected
  Resolution = *step;
  decimals_ = ItemDecimals(index);
}

void TForm1::StaticText1Click() {
  if (platform_->OpenAddress(HomePageAddress())) return;
  platform_->ShowMessage(NoBrowserText());
}

// The inner lambda may hold sender by reference because RunHandler calls it before returning.
void TForm1::AttachRadioBtnClick(RadioButton& button) {
  button.SetClickHandler(
      [this](RadioButton& sender) { RunHandler([this, &sender] { RadioBtnClick(sender); }); });
}

void TForm1::RadioBtnClick(RadioButton& Sender) {
  if (!Sender.Checked()) return;
  // Saved before the marker overwrites the box, so that DistanceCommand can put the old distance
  // back when there is no solution.
  saved_dist_text_ = DistEdt->Text();
  EditBox* const unknown = &Sender == R1Btn     ? R1Edt
                           : &Sender == R2Btn   ? R2Edt
                           : &Sender == DistBtn ? DistEdt
                                                : AreaEdt;
  unknown->SetText(kUnknownMarker);
  // When an input is not valid this returns without computing, and the marker stays in the
  // unknown's box.
  ComputeUnknown();

  // Clear the button without running its handler; a click on it still
  // pending checks it without running a command.
  Sender.DetachClickHandler();
  Sender.Uncheck();
  // The other three buttons still have their handlers, so a pending click on one of them runs its
  // whole command nested in this call.
  platform_->ProcessPendingEvents();
  AttachRadioBtnClick(Sender);
}

// The command follows the buttons' present state, and the last branch serves both radii.
void TForm1::ComputeUnknown() {
  if (!InputsValid()) return;
  if (AreaBtn->Checked()) {
    AreaCommand();
  } else if (DistBtn->Checked()) {
    DistanceCommand();
  } else {
    RadiusCommand();
  }
}

// The unknown's box is passed over because RadioBtnClick has already put the marker in it.
bool TForm1::InputsValid() const {
  const std::pair<const EditBox*, const RadioButton*> boxes[] = {
      {AreaEdt, AreaBtn}, {DistEdt, DistBtn}, {R1Edt, R1Btn}, {R2Edt, R2Btn}};
  for (const auto& [edit, button] : boxes) {
    if (button->Checked()) continue;  // the unknown's own box
    if (!IsValidNumber(edit->Text())) return false;
  }
  return true;
}

bool TForm1::IsValidNumber(const std::string& text) const {
  return ReadCommandValue(text, separator_).has_value();
}

// Text that does not read gives kNotANumber instead of an exception. The commands call this only
// after InputsValid has accepted the boxes.
Extended TForm1::ReadNumber(const EditBox& edit) const {
  return ReadNumberText(edit.Text(), separator_).value_or(kNotANumber);
}

// Uses the decimals in force now, so a resolution picked during a search also decides how its
// result is written.
void TForm1::WriteResult(EditBox& edit, Extended value) {
  edit.SetText(ResultText(value, decimals_, separator_));
}

void TForm1::AreaCommand() {
  const Extended r1 = ReadNumber(*R1Edt);
  const Extended r2 = ReadNumber(*R2Edt);
  const Extended d = ReadNumber(*DistEdt);
  // The picture may use other arguments than the boxes hold, while the area below is computed from
  // the values as typed. Drawing comes first, so a fault in it leaves the marker in AreaEdt.
  const PictureCall call = LensPictureCall(r1, r2, d);
  SetScale(call.scale_r1, call.scale_r2);
  DrawCircles(call.r1, call.r2, call.d);
  WriteResult(*AreaEdt, IntersectArea(r1, r2, d));
}

void TForm1::DistanceCommand() {
  const Extended r1 = ReadNumber(*R1Edt);
  const Extended r2 = ReadNumber(*R2Edt);
  const Extended area = ReadNumber(*AreaEdt);
  // The inputs were read once above, so typing in the boxes during the search does not alter it,
  // whereas the host's settings are asked for anew at each call.
  Host host(*this);
  const DistanceResult result = SearchDistance(r1, r2, area, host);
  switch (result.outcome) {
    case DistanceOutcome::kFound:
      WriteResult(*DistEdt, result.distance);
      break;
    case DistanceOutcome::kNoSolution:
      DistEdt->SetText(saved_dist_text_);
      platform_->ShowMessage(kNoDistanceMessage);
      break;
    case DistanceOutcome::kStopped:
      break;  // the window is closing
  }
}

// A silent search finds the radius the picture is scaled for; with "Animate"
// ticked a second search draws every step. Either ending without a radius
// leaves "???" and draws nothing.
void TForm1::RadiusCommand() {
  const Extended d = ReadNumber(*DistEdt);
  const Extended area = ReadNumber(*AreaEdt);
  const bool radius_one = R1Btn->Checked();
  // The known radius, from the box of the other circle: with R1Btn checked and "1.0" in R2Edt, k
  // is 1.
  const Extended k = ReadNumber(radius_one ? *R2Edt : *R1Edt);
  Host host(*this);
  RadiusResult result = SolveRadius(false, k, d, area, host);
  if (result.outcome == RadiusOutcome::kNoSolution) {
    ReportNoRadius(k);
    return;
  }
  if (result.outcome != RadiusOutcome::kFound) return;
  // The scale needs the radius found, so it is set after the silent search and before the animated
  // one draws its steps.
  SetScale(result.radius, k);
  if (AnimateBox->Checked()) {
    result = SolveRadius(true, k, d, area, host);
    if (result.outcome == RadiusOutcome::kNoSolution) {
      ReportNoRadius(k);
      return;
    }
    if (result.outcome != RadiusOutcome::kFound) return;
  }
  // Which button is checked is read again: a nested click may have changed it.
  const bool radius_one_now = R1Btn->Checked();
  const PictureCall call = RadiusPictureCall(radius_one_now, result.radius, k, d);
  WriteResult(radius_one_now ? *R1Edt : *R2Edt, result.radius);
  DrawCircles(call.r1, call.r2, call.d);
}

// The message box lets events run, so the button is looked at only after it closes. The known
// radius is written back to its own box, and the unknown's box keeps the marker.
void TForm1::ReportNoRadius(Extended k) {
  platform_->ShowMessage(kNoRadiusMessage);
  const std::string known = GeneralFormat(k, separator_);
  if (R1Btn->Checked()) {
    R2Edt->SetText(known);
    R1Btn->Uncheck();
  } else {
    R1Edt->SetText(known);
    R2Btn->Uncheck();
  }
}

void TForm1::SetScale(Extended r1, Extended r2) { picture_.SetScale(r1, r2); }

// A fault is passed on after the partial picture is handed over, so the command stops and
// RunHandler reports it. The description and the circles_drawn_ callback follow completed drawings
// only.
void TForm1::DrawCircles(Extended r1, Extended r2, Extended d) {
  try {
    picture_.DrawCircles(r1, r2, d);
  } catch (...) {
    Image1->Update(picture_.Shapes());  // the drawing was cut short: show what it left
    throw;
  }
  Image1->Repaint(picture_.Shapes());
  DescribePicture(r1, r2, d);
  if (circles_drawn_) circles_drawn_();
}

// The numbers are not cut to decimals_, so the words can be finer than the result shown in a box.
void TForm1::DescribePicture(Extended r1, Extended r2, Extended d) {
  // Written into a buffer the form keeps: this runs at every drawn step of
  // an animation, and allocates nothing once the buffer has grown.
  std::string& text = description_;
  text.clear();
  text.append("Circle 1 of radius ")
      .append(GeneralFormat(r1, separator_))
      .append(" on the left, circle 2 of radius ")
      .append(GeneralFormat(r2, separator_))
      .append(" with its centre ")
      .append(GeneralFormat(d, separator_))
      .append(" to the right");
  Image1->Describe(text);
}
