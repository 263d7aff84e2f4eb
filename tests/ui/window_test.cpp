/*
 * Checks the Qt form from inside the process: geometry, start-up texts, fonts and colours, the
 * resolution choices and the footer link. Tests reach the form through form_ and find its controls
 * by object name with Find. Tests over several controls keep the expectations in a table and walk
 * it under SCOPED_TRACE, so a failure names its row. Values the form publishes, such as Resolution
 * and Decimals(), are read directly after an action.
 */
#include <QCheckBox>
#include <QDesktopServices>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "tests/support/extended_print.h"
#include "tests/ui/form_fixture.h"
#include "tests/ui/url_catcher.h"
#include "ui/home_page.h"
#include "ui/resolution.h"

namespace {

using window = FormTest;

// Geometries are relative to the parent named in the row. The numbers interlock: the panel's 651
// and the footer's 22 make the form's height of 673, and Memo1 ends at 1 + 213 = 214, where Memo2
// starts.
TEST_F(window, controls_sit_where_the_layout_puts_them) {
  struct Row {
    const char* name;
    const char* parent;
    QRect geometry;
  };
  const Row rows[] = {
      {"StaticText1", "Form1", {0, 651, 820, 22}},  {"Panel1", "Form1", {0, 0, 820, 651}},
      {"Image1", "Panel1", {465, 506, 292, 144}},   {"Memo1", "Panel1", {1, 1, 818, 213}},
      {"Memo2", "Panel1", {1, 214, 818, 275}},      {"R1Btn", "Panel1", {16, 512, 113, 17}},
      {"DistBtn", "Panel1", {144, 512, 169, 17}},   {"AreaBtn", "Panel1", {152, 576, 113, 17}},
      {"R2Btn", "Panel1", {16, 576, 113, 17}},      {"AreaEdt", "Panel1", {168, 592, 100, 24}},
      {"DistEdt", "Panel1", {160, 528, 89, 24}},    {"R1Edt", "Panel1", {32, 528, 81, 24}},
      {"R2Edt", "Panel1", {32, 592, 81, 24}},       {"ResolutionGrp", "Panel1", {344, 520, 89, 89}},
      {"AnimateBox", "Panel1", {344, 616, 97, 17}},
  };
  EXPECT_EQ(form_->objectName(), "Form1");
  EXPECT_EQ(form_->size(), QSize(820, 673));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QWidget* control = Find<QWidget>(row.name);
    // A missing control has to end the test here, since the next lines dereference the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
    EXPECT_EQ(control->geometry(), row.geometry);
  }
}

// At a height of 800 the footer keeps its 22, so the panel gets 778. The memos leave one pixel on
// each side, 1000 - 2 = 998, and keep their heights, while the other controls stay where they
// were.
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
    EXPECT_EQ(Find<QAbstractButton>(row.name)->text(), row.text);
  }
  EXPECT_EQ(Find<QGroupBox>("ResolutionGrp")->title(), "Resolution");
  EXPECT_TRUE(Checked("AnimateBox"));
  EXPECT_FALSE(AnyRadioChecked());
  // No command has run yet, so there is nothing drawn.
  EXPECT_FALSE(form_->Picture().HasSurface());
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->document()->blockCount(), 14);
  EXPECT_EQ(Find<QPlainTextEdit>("Memo2")->document()->blockCount(), 16);
  EXPECT_FALSE(form_->windowTitle().isEmpty());
}

// Sizes are compared in pixels, not points, so the result does not depend on the display's
// resolution.
TEST_F(window, fonts_and_colours_follow_the_layout) {
  EXPECT_EQ(form_->font().family(), "Arial");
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

TEST_F(window, resolution_items_set_the_step_and_the_decimals) {
  struct Row {
    const char* item;
    Extended resolution;
    int decimals;
  };
  // The start-up state is checked before any item is picked; the rows end with 0.001, so that the
  // default is also reached by a real change from 0.01.
  EXPECT_EQ(Resolution, 0.001L) << Show(Resolution);
  EXPECT_EQ(form_->Decimals(), 3);
  // The L suffix matters where Extended is wider than double: 0.1 rounded to double first would
  // not equal 0.1L.
  const Row rows[] = {
      {"0.1", 0.1L, 1}, {"0.0001", 0.0001L, 4}, {"0.01", 0.01L, 2}, {"0.001", 0.001L, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    PickResolution(QString::fromLatin1(row.item));
    EXPECT_EQ(Resolution, row.resolution) << Show(Resolution);
    EXPECT_EQ(form_->Decimals(), row.decimals);
  }
}

TEST_F(window, footer_click_opens_the_home_page) {
  UrlCatcher catcher;
  const QUrl home(QString::fromUtf8(HomePageAddress()));
  // The catcher takes over the address's scheme before the click, so no browser starts.
  QDesktopServices::setUrlHandler(home.scheme(), &catcher, "Open");
  QTest::mouseClick(Find<QWidget>("StaticText1"), Qt::LeftButton);
  // The handler is removed before the catcher goes out of scope, or later addresses would be sent
  // to a dead object.
  QDesktopServices::unsetUrlHandler(home.scheme());
  EXPECT_EQ(catcher.opened, QList<QUrl>{home});
}

}  // namespace
