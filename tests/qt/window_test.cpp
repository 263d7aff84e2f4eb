/*
 * Drives the real form through the FormTest fixture and checks geometry, start-up texts, fonts,
 * colours and the footer link. Expected positions come from two sources: the kPanelControls table
 * with the layout constants, and literal pixel numbers, so a changed constant shows up against the
 * literals. The low-window test computes one height shortfall and derives the other positions from
 * it. A separate test needs no window and checks the table alone.
 */
#include <QCheckBox>
#include <QDesktopServices>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "form/layout.h"
#include "form/window_texts.h"
#include "tests/qt/form_fixture.h"
#include "tests/qt/url_catcher.h"

namespace {

using window = FormTest;

// Every control of the panel where the layout table puts it, and the
// docked ones where docking puts them in a window of the table's size.
TEST_F(window, controls_sit_where_the_layout_puts_them) {
  EXPECT_EQ(form_->objectName(), "Form1");
  form_->resize(layout::kClientWidth, layout::kClientHeight);
  // Every row is looked up by object name, so renaming a widget without its table row fails here.
  // The ASSERT below ends the test before a null control could be dereferenced.
  for (const ControlPlace& place : kPanelControls) {
    const std::string name(place.name);
    SCOPED_TRACE(name);
    const QWidget* control = Find<QWidget>(name.c_str());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), "Panel1");
    // Geometry is relative to the parent, so the table's coordinates are measured from the corner
    // of Panel1, not of the window.
    EXPECT_EQ(control->geometry(), QRect(place.left, place.top, place.width, place.height));
  }
  EXPECT_EQ(Find<QWidget>("StaticText1")->geometry(), QRect(0, 651, 820, 22));
  EXPECT_EQ(Find<QWidget>("Panel1")->geometry(), QRect(0, 0, 820, 651));
  // The one-pixel bevel leaves 820 - 2 = 818 pixels of width. Memo1 covers rows 1 to 213, so Memo2
  // starts at 214.
  EXPECT_EQ(Find<QWidget>("Memo1")->geometry(), QRect(1, 1, 818, 213));
  EXPECT_EQ(Find<QWidget>("Memo2")->geometry(), QRect(1, 214, 818, 275));
}

// On a screen smaller than the table's window (a large scale factor on a
// small screen) the window opens no larger than the screen; lower than the
// table, the memos give up the height and scroll, and every other control
// moves up whole, the footer docked at the bottom.
TEST_F(window, a_low_window_takes_its_height_from_the_memos) {
  // Checked before any resize, so this is the size the fixture's window opened with.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(form_->width(), available.width());
  EXPECT_LE(form_->height(), available.height());
  const struct {
    const char* name;
    int height;
  } heights[] = {{"a little lower", 600}, {"half as high", 400}, {"the lowest", 100}};
  for (const auto& row : heights) {
    SCOPED_TRACE(row.name);
    form_->resize(layout::kClientWidth, row.height);
    // Qt does not let a widget shrink below its minimum size, so a request under MinClientHeight()
    // ends at that minimum.
    const int height = std::max(row.height, layout::MinClientHeight());
    ASSERT_EQ(form_->height(), height);
    // The shortfall against the table. The full height is 651 + 22 = 673, so at 600, if the
    // minimum allows it, lack is 73 and the memos share 213 + 275 - 73 = 415 pixels.
    const int lack = layout::kClientHeight - height;
    const auto* memo1 = Find<QPlainTextEdit>("Memo1");
    const auto* memo2 = Find<QPlainTextEdit>("Memo2");
    // Only the sum is fixed here; how the loss is split between the memos is left open, as long as
    // each keeps its minimum height.
    EXPECT_EQ(memo1->height() + memo2->height(),
              layout::kMemo1Height + layout::kMemo2Height - lack);
    EXPECT_GE(memo1->height(), layout::kMemoMinHeight);
    EXPECT_GE(memo2->height(), layout::kMemoMinHeight);
    // QRect::bottom() is top + height - 1, so the + 1 means the memos touch without a gap or
    // overlap.
    EXPECT_EQ(memo2->geometry().top(), memo1->geometry().bottom() + 1);
    EXPECT_EQ(memo1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(
        Find<QWidget>("StaticText1")->geometry(),
        QRect(0, height - layout::kFooterHeight, layout::kClientWidth, layout::kFooterHeight));
    // The panel's own rectangle less the bevel, in the same coordinates as the geometry of its
    // children.
    const QRect inner = Find<QWidget>("Panel1")->rect().adjusted(layout::kBevel, layout::kBevel,
                                                                 -layout::kBevel, -layout::kBevel);
    for (const ControlPlace& place : kPanelControls) {
      SCOPED_TRACE(std::string(place.name));
      const QRect at = Find<QWidget>(std::string(place.name).c_str())->geometry();
      EXPECT_EQ(at, QRect(place.left, place.top - lack, place.width, place.height));
      EXPECT_TRUE(inner.contains(at));
      EXPECT_GT(at.top(), memo2->geometry().bottom());
    }
  }
  // Growing back must undo the low layout: scroll bars off again and the controls at their table
  // positions.
  form_->resize(layout::kClientWidth, layout::kClientHeight);
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Find<QWidget>("R1Btn")->geometry().top(), PlaceOf("R1Btn").top);
}

// The table itself, against the rules it must keep: each edit box 16 pixels
// right of and below the radio button of its quantity, and every control
// inside the panel's area above the footer.
TEST(layout_table, edit_boxes_sit_under_their_buttons_inside_the_panel) {
  const std::pair<const char*, const char*> pairs[] = {
      {"R1Btn", "R1Edt"}, {"DistBtn", "DistEdt"}, {"R2Btn", "R2Edt"}, {"AreaBtn", "AreaEdt"}};
  for (const auto& [button, edit] : pairs) {
    SCOPED_TRACE(edit);
    EXPECT_EQ(PlaceOf(edit).left, PlaceOf(button).left + 16);
    EXPECT_EQ(PlaceOf(edit).top, PlaceOf(button).top + 16);
  }
  for (const ControlPlace& place : kPanelControls) {
    SCOPED_TRACE(std::string(place.name));
    EXPECT_LE(place.left + place.width, layout::kClientWidth - layout::kBevel);
    EXPECT_LE(place.top + place.height,
              layout::kClientHeight - layout::kFooterHeight - layout::kBevel);
  }
}

// Extra height goes to the panel, 800 - 22 = 778, and not to the memos, which keep 213 and 275 and
// only widen to 1000 - 2 = 998. The controls below them stay put.
TEST_F(window, resizing_keeps_the_panel_above_the_footer_and_the_memos_at_full_width) {
  form_->resize(1000, 800);
  EXPECT_EQ(Find<QWidget>("Panel1")->geometry(), QRect(0, 0, 1000, 778));
  EXPECT_EQ(Find<QWidget>("StaticText1")->geometry(), QRect(0, 778, 1000, 22));
  EXPECT_EQ(Find<QWidget>("Memo1")->geometry(), QRect(1, 1, 998, 213));
  EXPECT_EQ(Find<QWidget>("Memo2")->geometry(), QRect(1, 214, 998, 275));
  EXPECT_EQ(Find<QWidget>("R1Btn")->geometry(), QRect(16, 512, 113, 17));
  EXPECT_EQ(Find<QWidget>("Image1")->geometry(), QRect(465, 506, 292, 144));
}

TEST_F(window, starts_with_the_default_texts_and_captions) {
  struct Row {
    const char* name;
    const char* text;
  };
  // Compared as text, not as numbers: "0.522" would fail for AreaEdt.
  const Row edits[] = {{"AreaEdt", ".522"}, {"DistEdt", "2.5"}, {"R1Edt", "2.0"}, {"R2Edt", "1.0"}};
  for (const Row& row : edits) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Text(row.name), row.text);
  }
  const Row captions[] = {{"R1Btn", "Radius 1"},
                          {"DistBtn", "Distance between centers"},
                          {"AreaBtn", "Area"},
                          {"R2Btn", "Radius 2"},
                          {"AnimateBox", "Animate"}};
  for (const Row& row : captions) {
    SCOPED_TRACE(row.name);
    // QAbstractButton is the common base of radio buttons and check boxes, so one table serves
    // both.
    EXPECT_EQ(Find<QAbstractButton>(row.name)->text(), row.text);
  }
  EXPECT_EQ(Find<QGroupBox>("ResolutionGrp")->title(), "Resolution");
  EXPECT_TRUE(Checked("AnimateBox"));
  EXPECT_FALSE(AnyRadioChecked());
  EXPECT_FALSE(form_->Form().Picture().HasSurface());
  // A block is a paragraph, so wrapped lines do not change the count, but an added or lost line
  // break does.
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->document()->blockCount(), 14);
  EXPECT_EQ(Find<QPlainTextEdit>("Memo2")->document()->blockCount(), 16);
  EXPECT_FALSE(form_->windowTitle().isEmpty());
}

TEST_F(window, fonts_and_colours_follow_the_layout) {
  EXPECT_EQ(form_->font().family(), "Arial");
  // pixelSize() returns -1 for a font sized in points, so this also requires the size to be set in
  // pixels.
  EXPECT_EQ(form_->font().pixelSize(), 13);
  EXPECT_EQ(Find<QWidget>("Memo1")->font().pixelSize(), 13);
  EXPECT_EQ(Find<QWidget>("Memo2")->font().pixelSize(), 15);
  EXPECT_EQ(Find<QWidget>("Memo1")->palette().color(QPalette::Base), QColor(255, 255, 220));
  EXPECT_EQ(Find<QWidget>("Memo2")->palette().color(QPalette::Base), QColor(189, 240, 251));
  const QWidget* footer = Find<QWidget>("StaticText1");
  EXPECT_EQ(footer->font().pixelSize(), 15);
  EXPECT_TRUE(footer->font().bold());
  EXPECT_TRUE(footer->font().underline());
  EXPECT_EQ(footer->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(footer->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(window, footer_click_opens_the_home_page) {
  UrlCatcher catcher;
  const QUrl home(QString::fromUtf8(HomePageAddress()));
  // Diverts this scheme to the catcher, so no browser starts. The slot is found by its name as a
  // string, so renaming Open compiles but breaks the test.
  QDesktopServices::setUrlHandler(home.scheme(), &catcher, "Open");
  QTest::mouseClick(Find<QWidget>("StaticText1"), Qt::LeftButton);
  // Handlers are registered for the whole process, so this one is removed before later tests run.
  QDesktopServices::unsetUrlHandler(home.scheme());
  // Comparing whole lists also fails when one click opens the page twice.
  EXPECT_EQ(catcher.opened, QList<QUrl>{home});
}

}  // namespace
