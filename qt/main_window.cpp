#include "qt/main_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <utility>

#include "command/resolution_items.h"
#include "form/docking.h"
#include "form/layout.h"
#include "form/look.h"
#include "form/screen_place.h"
#include "form/start_up.h"
#include "form/window_texts.h"
#include "qt/controls.h"
#include "qt/picture_view.h"
#include "qt/qt_platform.h"
#include "qt/radio_button.h"
#include "qt/radio_group.h"
#include "qt/static_text.h"

namespace {

constexpr int kMemoMargin = 2;  // between a memo's frame and its text

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont FontFor(std::string_view name) {
  const FontLook& look = FontOf(name);
  QFont font(FromView(look.family));
  font.setPixelSize(look.pixels);
  font.setBold(look.bold);
  font.setUnderline(look.underline);
  return font;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, QColor colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, colour);
  widget.setPalette(palette);
}
void SetColour(QWidget& widget, QPalette::ColorRole role, const Rgb& colour) {
  SetColour(widget, role, QColor(colour.red, colour.green, colour.blue));
}

QRect ToQRect(const PixelRect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// Places a control of Panel1 by its row in the layout table.
template <class Widget>
Widget* Placed(Widget* widget, std::string_view name) {
  const ControlPlace& place = PlaceOf(name);
  widget->setObjectName(FromView(place.name));
  widget->setGeometry(place.left, place.top, place.width, place.height);
  return widget;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), platform_(std::make_unique<QtPlatform>(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setFont(FontFor("Form1"));
  SetColour(*this, QPalette::Window, QColor(palette().color(QPalette::Button).rgb()));
  setMinimumSize(layout::MinClientWidth(), layout::MinClientHeight());
  FitToScreen();
  PlaceOnScreen();

  CreateControls();
  NameForAssistiveTools();
  SetTabOrder();
  ArrangeDocked();
  form_ = std::make_unique<TForm1>(Form1Controls{*R1Btn, *DistBtn, *AreaBtn, *R2Btn, *AreaEdt,
                                                 *DistEdt, *R1Edt, *R2Edt, *ResolutionGrp,
                                                 *AnimateBox, *Image1, *StaticText1, *platform_});
  form_->SetCirclesDrawnHandler([this] { emit circlesDrawn(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
  StaticText1 = new QtStaticText(QString::fromStdString(FooterText()), this);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  StaticText1->setFont(FontFor("StaticText1"));
  SetColour(*StaticText1, QPalette::WindowText, look::kLinkColour);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setCursor(Qt::PointingHandCursor);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(layout::kBevel);

  Image1 = Placed(new PictureView(Panel1), "Image1");

  CreateMemos();
  CreateQuantities();
  CreateSettings();
}

void MainWindow::CreateMemos() {
  const auto make_memo = [this](const char* name, const std::string& text, const Rgb& background) {
    auto* memo = new QPlainTextEdit(QString::fromStdString(text), Panel1);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setFont(FontFor(name));
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->document()->setDocumentMargin(kMemoMargin);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);  // Tab moves on to the next control, as in a form
    SetColour(*memo, QPalette::Base, background);
    return memo;
  };
  Memo1 = make_memo("Memo1", ProblemStatementText(), look::kMemo1Background);
  Memo2 = make_memo("Memo2", MethodText(), look::kMemo2Background);
}

void MainWindow::CreateQuantities() {
  const auto make_button = [this](std::string_view name) {
    return Placed(new QtRadioButton(FromView(PlaceOf(name).caption), Panel1), name);
  };
  const auto make_edit = [this](std::string_view name) {
    return Placed(new QtEditBox(Panel1), name);
  };
  R1Btn = make_button("R1Btn");
  DistBtn = make_button("DistBtn");
  AreaBtn = make_button("AreaBtn");
  R2Btn = make_button("R2Btn");
  AreaEdt = make_edit("AreaEdt");
  DistEdt = make_edit("DistEdt");
  R1Edt = make_edit("R1Edt");
  R2Edt = make_edit("R2Edt");
}

void MainWindow::CreateSettings() {
  QStringList items;
  for (std::string_view item : kResolutionItems) items << FromView(item);
  ResolutionGrp = Placed(
      new QtRadioGroup(FromView(PlaceOf("ResolutionGrp").caption), items, Panel1), "ResolutionGrp");

  AnimateBox =
      Placed(new QtCheckBox(FromView(PlaceOf("AnimateBox").caption), Panel1), "AnimateBox");
  AnimateBox->setChecked(start_up::kAnimate);
}

// Names read out by screen readers: a button by its quantity, its edit box
// as that quantity's value.
void MainWindow::NameForAssistiveTools() {
  setAccessibleName(QString::fromLatin1(kCaption));
  StaticText1->setAccessibleName(QStringLiteral("Home page link"));
  Panel1->setAccessibleName(QStringLiteral("Two intersecting circles"));
  Memo1->setAccessibleName(QStringLiteral("Problem statement"));
  Memo2->setAccessibleName(QStringLiteral("Method"));
  for (const ControlPlace& place : kPanelControls) {
    if (auto* control = Panel1->findChild<QWidget*>(FromView(place.name))) {
      control->setAccessibleName(FromView(place.accessible_name));
    }
  }
  Image1->setAccessibleDescription(QStringLiteral("Empty until the first result"));
}

void MainWindow::SetTabOrder() {
  QWidget* previous = Panel1;
  for (std::string_view name : kTabOrder) {
    QWidget* next = findChild<QWidget*>(FromView(name));
    if (next == nullptr) continue;
    QWidget::setTabOrder(previous, next);
    previous = next;
  }
  if (QWidget* first = findChild<QWidget*>(FromView(start_up::kFirstFocus))) {
    first->setFocus(Qt::OtherFocusReason);
  }
}

// The size and place the window opens at (form/screen_place.h), in the
// screen's available area; Qt scales the whole window, so the layout's
// scale is the table's. The frame's title bar is not there before the
// window is shown; the style's measure of it stands in for the frame.
void MainWindow::FitToScreen() {
  PixelSize room{layout::kClientWidth, layout::kClientHeight};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    room = {available.width(), available.height() - title};
  }
  const PixelSize client = layout::OpeningClientSize(room, layout::kTableDpi);
  resize(client.width, client.height);
}

void MainWindow::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  move(layout::CentredStart(available.left(), available.width(), width()),
       layout::CentredStart(available.top(), available.height(), height()));
}

// The footer, the panel and the memos docked (form/docking.h), and the
// table's controls at their places, moved up as far as the memos gave up.
void MainWindow::ArrangeDocked() {
  const layout::DockedRects docked = layout::Dock(width(), height(), layout::kTableDpi);
  StaticText1->setGeometry(ToQRect(docked.footer));
  Panel1->setGeometry(ToQRect(docked.panel));
  Memo1->setGeometry(ToQRect(docked.memo1));
  Memo2->setGeometry(ToQRect(docked.memo2));
  const Qt::ScrollBarPolicy scroll =
      docked.memos_scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  for (QPlainTextEdit* memo : {Memo1, Memo2}) memo->setVerticalScrollBarPolicy(scroll);
  for (const ControlPlace& place : kPanelControls) {
    if (QWidget* control = Panel1->findChild<QWidget*>(FromView(place.name))) {
      control->setGeometry(
          ToQRect(layout::PanelPlace(place, docked.controls_shift, layout::kTableDpi)));
    }
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeDocked();
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && form_) form_->SettingsChange();
  QWidget::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  form_->FormShow();
  QWidget::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  form_->FormClose();  // a search that is animating stops at its next step
  QWidget::closeEvent(event);
}
