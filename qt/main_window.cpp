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
#include <algorithm>
#include <utility>

#include "command/resolution_items.h"
#include "form/layout.h"
#include "form/window_texts.h"
#include "qt/controls.h"
#include "qt/picture_view.h"
#include "qt/qt_platform.h"
#include "qt/radio_button.h"
#include "qt/radio_group.h"
#include "qt/static_text.h"

namespace {

constexpr int kMemoMargin = 2;  // between a memo's frame and its text
constexpr int kWindowFontPixels = 13;
constexpr int kLargeFontPixels = 15;  // Memo2 and the footer

constexpr QRgb kMemo1Background = qRgb(255, 255, 220);
constexpr QRgb kMemo2Background = qRgb(189, 240, 251);
constexpr QRgb kLinkColour = qRgb(0, 0, 255);

QFont ArialFont(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  return font;
}

void SetBackground(QWidget& widget, QPalette::ColorRole role, QRgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, QColor(colour));
  widget.setPalette(palette);
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
  setFont(ArialFont(kWindowFontPixels));
  SetBackground(*this, QPalette::Window, palette().color(QPalette::Button).rgb());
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
  QFont link_font = ArialFont(kLargeFontPixels);
  link_font.setBold(true);
  link_font.setUnderline(true);
  StaticText1->setFont(link_font);
  SetBackground(*StaticText1, QPalette::WindowText, kLinkColour);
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
  const auto make_memo = [this](const char* name, const std::string& text, int font_pixels,
                                QRgb background) {
    auto* memo = new QPlainTextEdit(QString::fromStdString(text), Panel1);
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
  AnimateBox->setChecked(true);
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
  // Typing at start-up goes into the first box a user reads.
  R1Edt->setFocus(Qt::OtherFocusReason);
}

// The table's size, or less where the screen's available area is smaller
// (a large scale factor on a small screen): the memos then give up the
// height (ArrangeDocked), and the rest stays whole, down to the minimum
// size. The frame's title bar is not there before the window is shown; the
// style's measure of it stands in.
void MainWindow::FitToScreen() {
  int width = layout::kClientWidth, height = layout::kClientHeight;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    width = std::min(width, available.width());
    height = std::min(height, available.height() - title);
  }
  resize(std::max(width, layout::MinClientWidth()), std::max(height, layout::MinClientHeight()));
}

// Centred on the screen's available area, and moved into it where the
// window is larger than the rest (a large scale factor on a small screen):
// its top-left corner is never off the screen.
void MainWindow::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QPoint corner = available.center() - QPoint(width() / 2, height() / 2);
  corner.setX(std::max(available.left(), std::min(corner.x(), available.right() + 1 - width())));
  corner.setY(std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - height())));
  move(corner);
}

// Panel1 fills the window above the footer, the memos follow its width, and
// everything else keeps its place; in a window too low for all of them the
// memos give up height, and scroll, and the rest moves up (FitDocked).
void MainWindow::ArrangeDocked() {
  const int panel_height = height() - layout::kFooterHeight;
  StaticText1->setGeometry(0, panel_height, width(), layout::kFooterHeight);
  Panel1->setGeometry(0, 0, width(), panel_height);
  const layout::DockedPlaces docked = layout::FitDocked(height());
  const int inner_width = width() - 2 * layout::kBevel;
  Memo1->setGeometry(layout::kBevel, layout::kBevel, inner_width, docked.memo1_height);
  Memo2->setGeometry(layout::kBevel, layout::kBevel + docked.memo1_height, inner_width,
                     docked.memo2_height);
  const Qt::ScrollBarPolicy scroll =
      docked.controls_shift > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  for (QPlainTextEdit* memo : {Memo1, Memo2}) memo->setVerticalScrollBarPolicy(scroll);
  for (const ControlPlace& place : kPanelControls) {
    if (QWidget* control = Panel1->findChild<QWidget*>(FromView(place.name))) {
      control->setGeometry(place.left, place.top - docked.controls_shift, place.width,
                           place.height);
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
