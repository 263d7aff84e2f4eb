#include "ui/tform1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <optional>
#include <string>
#include <utility>

#include "geometry/distance_search.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "geometry/search_host.h"
#include "numeric/general_format.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "platform/dialogs.h"
#include "platform/event_processing.h"
#include "platform/fault_boundary.h"
#include "platform/radio_button.h"
#include "platform/radio_group.h"
#include "platform/regional_settings.h"
#include "platform/shell_open.h"
#include "platform/static_text.h"
#include "ui/home_page.h"
#include "ui/memo_texts.h"
#include "ui/picture_view.h"
#include "ui/resolution.h"

namespace {

// Sizes in pixels at 96 dots per inch.
constexpr int kClientWidth = 820;
constexpr int kClientHeight = 673;
constexpr int kFooterHeight = 22;
constexpr int kBevel = 1;  // Panel1's raised bevel; the docked memos lie inside it
constexpr int kMemo1Height = 213;
constexpr int kMemo2Height = 275;
constexpr int kMemoMargin = 2;  // between a memo's frame and its text
constexpr int kWindowFontPixels = 13;
constexpr int kLargeFontPixels = 15;  // Memo2 and the footer

constexpr QRgb kMemo1Background = qRgb(255, 255, 220);
constexpr QRgb kMemo2Background = qRgb(189, 240, 251);
constexpr QRgb kLinkColour = qRgb(0, 0, 255);

// The resolution items are fixed texts written with the period.
const QStringList kResolutionItems = {"0.1", "0.01", "0.001", "0.0001"};
constexpr int kDefaultResolutionItem = 2;  // "0.001", three decimals
constexpr char kItemSeparator = '.';

constexpr auto kUnknownMarker = "???";
constexpr auto kNoDistanceMessage = "No solution found";
constexpr auto kNoRadiusMessage = "No solution";
constexpr auto kCaption =
    "Finding the centres of two intersecting circles from the area of their intersection";

// Sized in pixels, not points, because the controls are placed at fixed pixel positions; a point
// size would grow with the screen's dots per inch and could outgrow them.
QFont ArialFont(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  return font;
}

// Changes one palette role in all colour groups, so the colour stays the same when the window is
// inactive. The role decides what is coloured: Base for the memos, WindowText for the link's
// lettering.
void SetBackground(QWidget& widget, QPalette::ColorRole role, QRgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, QColor(colour));
  widget.setPalette(palette);
}

}  // namespace

// The searches' view of the window: its settings read live, its picture, and
// the event processing that stops once the window is closing.
class TForm1::Host final : public SearchHost {
 public:
  explicit Host(TForm1& form) : form_(form) {}

  Extended Resolution() const override { return ::Resolution; }
  int Decimals() const override { return form_.decimals_; }
  bool Animate() const override { return form_.AnimateBox->isChecked(); }
  bool RadiusOneUnknown() const override { return form_.R1Btn->isChecked(); }
  void FitPicture(Extended r1, Extended r2) override { form_.SetScale(r1, r2); }
  void Draw(Extended r1, Extended r2, Extended d) override { form_.DrawCircles(r1, r2, d); }
  // Lets queued events run between search steps and tells the search whether to go on. Without the
  // :: the method would call itself without end.
  bool ProcessPendingEvents() override {
    ::ProcessPendingEvents();
    return !form_.Closing();
  }

 private:
  TForm1& form_;
};

// separator_ is set first because the default texts in the edit boxes are written with it. The
// controls must exist before they are named, ordered and arranged, since those steps use their
// pointers.
TForm1::TForm1(QWidget* parent) : QWidget(parent), separator_(RegionalDecimalSymbol()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setFont(ArialFont(kWindowFontPixels));
  SetBackground(*this, QPalette::Window, palette().color(QPalette::Button).rgb());
  resize(kClientWidth, kClientHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }

  CreateControls();
  NameForAssistiveTools();
  SetTabOrder();
  // A hidden widget's resize event waits until it is shown, so the first layout is done by hand.
  ArrangeDocked();
  // The resolution item was preselected before its click handler was attached, so this call is
  // what sets Resolution and decimals_ before the first computation.
  RunHandler(this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Panel1 is made before the picture, the memos and the other controls because it is passed to them
// as parent; their positions are relative to it.
void TForm1::CreateControls() {
  StaticText1 = new StaticText(
      QStringLiteral("lenscalc, written by the lenscalc authors. Click here to visit %1")
          .arg(QString::fromUtf8(HomePageAddress())),
      this);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  QFont link_font = ArialFont(kLargeFontPixels);
  link_font.setBold(true);
  link_font.setUnderline(true);
  StaticText1->setFont(link_font);
  SetBackground(*StaticText1, QPalette::WindowText, kLinkColour);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setCursor(Qt::PointingHandCursor);
  StaticText1->SetClickHandler([this] { StaticText1Click(); });

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(kBevel);

  Image1 = new PictureView(picture_, Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  // With a height of 144 the picture ends at 506 + 144 = 650, just above the bottom bevel of a
  // panel 673 - 22 = 651 pixels high.
  Image1->setGeometry(465, 506, LensPicture::kWidth, LensPicture::kHeight);

  CreateMemos();
  CreateQuantities();
  CreateSettings();
}

void TForm1::CreateMemos() {
  const auto make_memo = [this](const char* name, const QString& text, int font_pixels,
                                QRgb background) {
    auto* memo = new QPlainTextEdit(text, Panel1);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setFont(ArialFont(font_pixels));
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->document()->setDocumentMargin(kMemoMargin);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);  // Tab moves on to the next control, as in a form
    SetBackground(*memo, QPalette::Base, background);
    return memo;
  };
  Memo1 = make_memo("Memo1", ProblemStatementText(), kWindowFontPixels, kMemo1Background);
  Memo2 = make_memo("Memo2", MethodText(), kLargeFontPixels, kMemo2Background);
}

void TForm1::CreateQuantities() {
  const auto make_button = [this](const char* name, const char* caption, QRect geometry) {
    auto* button = new RadioButton(QString::fromLatin1(caption), Panel1);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    AttachRadioBtnClick(*button);
    return button;
  };
  // Default texts are written with the regional decimal symbol, so that they
  // read as numbers whatever it is.
  const auto make_edit = [this](const char* name, const char* text, QRect geometry) {
    auto* edit = new QLineEdit(
        QString::fromLatin1(text).replace(QLatin1Char('.'), QLatin1Char(separator_)), Panel1);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    return edit;
  };
  R1Btn = make_button("R1Btn", "Radius 1", QRect(16, 512, 113, 17));
  DistBtn = make_button("DistBtn", "Distance between centers", QRect(144, 512, 169, 17));
  AreaBtn = make_button("AreaBtn", "Area", QRect(152, 576, 113, 17));
  R2Btn = make_button("R2Btn", "Radius 2", QRect(16, 576, 113, 17));
  // The defaults agree with each other: by the formula in MethodText, radii 2 and 1 at distance
  // 2.5 give 1.559 + 0.863 - 1.900, about 0.522.
  AreaEdt = make_edit("AreaEdt", ".522", QRect(168, 592, 100, 24));
  DistEdt = make_edit("DistEdt", "2.5", QRect(160, 528, 89, 24));
  R1Edt = make_edit("R1Edt", "2.0", QRect(32, 528, 81, 24));
  R2Edt = make_edit("R2Edt", "1.0", QRect(32, 592, 81, 24));
}

void TForm1::CreateSettings() {
  ResolutionGrp = new RadioGroup(QStringLiteral("Resolution"), kResolutionItems, Panel1);
  ResolutionGrp->setObjectName(QStringLiteral("ResolutionGrp"));
  ResolutionGrp->setGeometry(344, 520, 89, 89);
  ResolutionGrp->SetItemIndex(kDefaultResolutionItem);
  ResolutionGrp->SetClickHandler([this] { ResolutionGrpClick(); });

  AnimateBox = new QCheckBox(QStringLiteral("Animate"), Panel1);
  AnimateBox->setObjectName(QStringLiteral("AnimateBox"));
  AnimateBox->setGeometry(344, 616, 97, 17);
  AnimateBox->setChecked(true);
}

// Names read out by screen readers: a button by its quantity, its edit box
// as that quantity's value.
void TForm1::NameForAssistiveTools() {
  const std::pair<QWidget*, const char*> names[] = {
      {this, kCaption},
      {StaticText1, "Home page link"},
      {Panel1, "Two intersecting circles"},
      {Image1, "Picture of the two circles"},
      {Memo1, "Problem statement"},
      {Memo2, "Method"},
      {R1Btn, "Radius 1"},
      {DistBtn, "Distance between centers"},
      {AreaBtn, "Area"},
      {R2Btn, "Radius 2"},
      {AreaEdt, "Area value"},
      {DistEdt, "Distance between centers value"},
      {R1Edt, "Radius 1 value"},
      {R2Edt, "Radius 2 value"},
      {ResolutionGrp, "Resolution"},
      {AnimateBox, "Animate"},
  };
  for (const auto& [control, name] : names) control->setAccessibleName(QString::fromLatin1(name));
  Image1->setAccessibleDescription(QStringLiteral("Empty until the first result"));
}

void TForm1::DescribePicture(Extended r1, Extended r2, Extended d) {
  const auto number = [this](Extended value) {
    return QString::fromStdString(GeneralFormat(value, separator_));
  };
  Image1->setAccessibleDescription(
      QStringLiteral("Circle 1 of radius %1 on the left, circle 2 of radius %2 with its centre %3 "
                     "to the right")
          .arg(number(r1), number(r2), number(d)));
}

void TForm1::SetTabOrder() {
  QWidget* const order[] = {StaticText1, Panel1,  Memo1,   Memo2, R1Btn, DistBtn,       AreaBtn,
                            R2Btn,       AreaEdt, DistEdt, R1Edt, R2Edt, ResolutionGrp, AnimateBox};
  StaticText1->setFocusPolicy(Qt::NoFocus);
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Panel1 fills the window above the footer, the memos follow its width, and
// everything else keeps its place.
void TForm1::ArrangeDocked() {
  // At the initial size Panel1 is 651 high; Memo1 covers rows 1 to 213 and Memo2 rows 214 to 488,
  // which leaves the fixed controls, from row 506 down, clear.
  const int panel_height = height() - kFooterHeight;
  StaticText1->setGeometry(0, panel_height, width(), kFooterHeight);
  Panel1->setGeometry(0, 0, width(), panel_height);
  const int inner_width = width() - 2 * kBevel;
  Memo1->setGeometry(kBevel, kBevel, inner_width, kMemo1Height);
  Memo2->setGeometry(kBevel, kBevel + kMemo1Height, inner_width, kMemo2Height);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeDocked();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) separator_ = RegionalDecimalSymbol();
  QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
  // A closed window can be shown again; without this reset a search would be told to stop at its
  // first event check.
  closing_ = false;
  QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  closing_ = true;  // a search that is animating stops at its next step
  QWidget::closeEvent(event);
}

void TForm1::FormCreate() { ResolutionGrpClick(); }

void TForm1::ResolutionGrpClick() {
  const int index = ResolutionGrp->ItemIndex();
  const std::optional<Extended> step =
      ReadNumberText(ResolutionGrp->ItemText(index).toStdString(), kItemSeparator);
  if (!step) return;  // no item selected
  Resolution = *step;
  // Relies on the order of the items: each has one decimal more than the one before, so index 2
  // ("0.001") gives 3.
  decimals_ = index + 1;
}

void TForm1::StaticText1Click() { ShellOpen(QString::fromUtf8(HomePageAddress())); }

void TForm1::AttachRadioBtnClick(RadioButton& button) {
  button.SetClickHandler([this](RadioButton& sender) { RadioBtnClick(sender); });
}

void TForm1::RadioBtnClick(RadioButton& Sender) {
  if (!Sender.isChecked()) return;
  // Taken before the marker overwrites the box; DistanceCommand puts it back when no distance is
  // found.
  saved_dist_text_ = DistEdt->text();
  QLineEdit* const unknown = &Sender == R1Btn     ? R1Edt
                             : &Sender == R2Btn   ? R2Edt
                             : &Sender == DistBtn ? DistEdt
                                                  : AreaEdt;
  // Written before the other boxes are checked, so it stays there when one of them is not a number
  // and nothing is computed.
  unknown->setText(QString::fromLatin1(kUnknownMarker));
  ComputeUnknown();

  // Clear the button without running its handler; a click on it still
  // pending checks it without running a command.
  Sender.DetachClickHandler();
  Sender.Uncheck();
  ::ProcessPendingEvents();
  AttachRadioBtnClick(Sender);
}

// Chooses by the checked button; the last branch serves both radius buttons, and RadiusCommand
// sorts out which one it is.
void TForm1::ComputeUnknown() {
  if (!InputsValid()) return;
  if (AreaBtn->isChecked()) {
    AreaCommand();
  } else if (DistBtn->isChecked()) {
    DistanceCommand();
  } else {
    RadiusCommand();
  }
}

bool TForm1::InputsValid() const {
  const std::pair<const QLineEdit*, const RadioButton*> boxes[] = {
      {AreaEdt, AreaBtn}, {DistEdt, DistBtn}, {R1Edt, R1Btn}, {R2Edt, R2Btn}};
  for (const auto& [edit, button] : boxes) {
    if (button->isChecked()) continue;  // the unknown's own box
    if (!IsValidNumber(edit->text())) return false;
  }
  return true;
}

bool TForm1::IsValidNumber(const QString& text) const {
  return ::IsValidNumber(text.toStdString(), separator_);
}

// Text that cannot be read gives kNotANumber instead of an exception. The commands run only after
// InputsValid has passed, so this is a fallback.
Extended TForm1::ReadNumber(const QLineEdit& edit) const {
  return ReadNumberText(edit.text().toStdString(), separator_).value_or(kNotANumber);
}

void TForm1::WriteResult(QLineEdit& edit, Extended value) {
  edit.setText(QString::fromStdString(ResultText(value, decimals_, separator_)));
}

void TForm1::AreaCommand() {
  const Extended r1 = ReadNumber(*R1Edt);
  const Extended r2 = ReadNumber(*R2Edt);
  const Extended d = ReadNumber(*DistEdt);
  SetScale(r1, r2);
  DrawCircles(r1, r2, d);
  WriteResult(*AreaEdt, IntersectArea(r1, r2, d));
}

// The numbers are read once, before the search lets events run, so typing during the search does
// not change its inputs; the settings behind Host are read live and can change. A found distance
// is only written here: drawing is left to the search, through Host::Draw.
void TForm1::DistanceCommand() {
  const Extended r1 = ReadNumber(*R1Edt);
  const Extended r2 = ReadNumber(*R2Edt);
  const Extended area = ReadNumber(*AreaEdt);
  Host host(*this);
  const DistanceResult result = SearchDistance(r1, r2, area, host);
  switch (result.outcome) {
    case DistanceOutcome::kFound:
      WriteResult(*DistEdt, result.distance);
      break;
    case DistanceOutcome::kNoSolution:
      DistEdt->setText(saved_dist_text_);
      ShowMessage(this, QString::fromLatin1(kNoDistanceMessage));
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
  const Extended k = ReadNumber(R1Btn->isChecked() ? *R2Edt : *R1Edt);
  Host host(*this);
  RadiusResult result = SolveRadius(false, k, d, area, host);
  if (result.outcome == RadiusOutcome::kNoSolution) {
    ReportNoRadius(k);
    return;
  }
  if (result.outcome != RadiusOutcome::kFound) return;
  // The silent search had to come first: this scale needs the final radius, and both the animation
  // and the last drawing come after it.
  SetScale(result.radius, k);
  if (AnimateBox->isChecked()) {
    result = SolveRadius(true, k, d, area, host);
    if (result.outcome == RadiusOutcome::kNoSolution) {
      ReportNoRadius(k);
      return;
    }
    if (result.outcome != RadiusOutcome::kFound) return;
  }
  const Extended r = result.radius;
  // The order of the arguments carries meaning: circle 1 is the left one, so the found radius goes
  // first when R1Btn is checked and second otherwise.
  if (R1Btn->isChecked()) {
    WriteResult(*R1Edt, r);
    DrawCircles(r, k, d);
  } else {
    WriteResult(*R2Edt, r);
    DrawCircles(k, r, d);
  }
}

void TForm1::ReportNoRadius(Extended k) {
  ShowMessage(this, QString::fromLatin1(kNoRadiusMessage));
  const QString known = QString::fromStdString(GeneralFormat(k, separator_));
  if (R1Btn->isChecked()) {
    R2Edt->setText(known);
    R1Btn->Uncheck();
  } else {
    R1Edt->setText(known);
    R2Btn->Uncheck();
  }
}

void TForm1::SetScale(Extended r1, Extended r2) { picture_.SetScale(r1, r2); }

// The commands and Host both draw through here, so picture, description and signal stay in step.
// On failure the exception goes on to the caller, and neither the description nor the signal
// follows.
void TForm1::DrawCircles(Extended r1, Extended r2, Extended d) {
  try {
    picture_.DrawCircles(r1, r2, d);
  } catch (...) {
    Image1->update();  // the drawing was cut short: show what it left
    throw;
  }
  // repaint paints at once; update would queue the painting and merge several requests, so steps
  // of a running search could be missed on screen.
  Image1->repaint();
  DescribePicture(r1, r2, d);
  emit circlesDrawn();
}
