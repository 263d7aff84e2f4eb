// What a keyboard user meets beyond the Tab order: where the focus starts,
// the footer link as a stop of its own, the resolution group's Tab stop and
// arrow keys, and a footer that says where the page is when no browser opens
// it. Also the window's place on a screen smaller than it and its minimum
// size, and the resolution items inside their frame.
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "form/layout.h"
#include "form/resolution.h"
#include "form/window_texts.h"
#include "tests/qt/form_fixture.h"
#include "tests/qt/url_catcher.h"

namespace {

using keyboard = FormTest;

// Gives the window the keyboard, as a user's first click on it would.
void Activate(QWidget& window) {
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The test sets no focus itself, so it sees the place the window chose.
TEST_F(keyboard, typing_at_start_up_goes_into_radius_1s_box) {
  Activate(*form_);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("R1Edt"));
  QTest::keyClicks(QApplication::focusWidget(), "5");
  // The start text 2.0 becomes 2.05, so the caret stood at its end with nothing selected; a
  // selected text would have been replaced by 5.
  EXPECT_EQ(Text("R1Edt"), "2.05");
  EXPECT_EQ(Text("AreaEdt"), ".522");
}

TEST_F(keyboard, the_footer_is_a_tab_stop_with_a_focus_frame_that_enter_and_space_open) {
  Activate(*form_);
  auto* footer = Find<QWidget>("StaticText1");
  // Taken while the focus is still elsewhere, as the picture to compare with once the footer has
  // it.
  const QImage unfocused = footer->grab().toImage();
  // "Animate" is the stop just before the footer, so a single Tab has to reach it.
  Find<QWidget>("AnimateBox")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), footer);
  EXPECT_NE(footer->grab().toImage(), unfocused) << "no focus frame is drawn";

  UrlCatcher catcher;
  const QUrl home(QString::fromUtf8(HomePageAddress()));
  // Sends openUrl calls for this scheme to the catcher's Open slot. The handler holds for the
  // whole process, so it is removed before the catcher goes out of scope and before another test
  // counts on no address being opened.
  QDesktopServices::setUrlHandler(home.scheme(), &catcher, "Open");
  QTest::keyClick(footer, Qt::Key_Return);
  QTest::keyClick(footer, Qt::Key_Space);
  QDesktopServices::unsetUrlHandler(home.scheme());
  // One entry for each key, Return then Space. The extra parentheses keep the comma in the braces
  // from splitting the macro's arguments.
  EXPECT_EQ(catcher.opened, (QList<QUrl>{home, home}));
}

TEST_F(keyboard, the_footer_without_a_browser_shows_the_address_to_copy) {
  // The offscreen platform opens no address, as a desktop with no browser.
  QTest::mouseClick(Find<QWidget>("StaticText1"), Qt::LeftButton);
  // An assertion, since the next line indexes the list. The click returns only after the timer has
  // answered the box, so its text is already here.
  ASSERT_EQ(modals_.texts.size(), 1);
  EXPECT_TRUE(modals_.texts[0].contains(QString::fromUtf8(HomePageAddress())))
      << modals_.texts[0].toStdString();
  EXPECT_EQ(modals_.selectable, std::vector<bool>{true});
}

TEST_F(keyboard, tab_lands_on_the_selected_resolution_item_and_arrows_move_the_selection) {
  Activate(*form_);
  // Moves the selection off the start item 0.001, so that landing on 0.01 shows that Tab follows
  // the selection and not a fixed item.
  PickResolution("0.01");
  Find<QWidget>("R2Edt")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->text(), "0.01");

  struct Step {
    Qt::Key key;
    const char* selected;
    int decimals;
  };
  // Starts from 0.01. Down and Right go forward, Up and Left go back, and both ends wrap: Down
  // from 0.0001 gives 0.1, and Up from 0.1 gives 0.0001 again.
  const Step steps[] = {{Qt::Key_Down, "0.001", 3},
                        {Qt::Key_Right, "0.0001", 4},
                        {Qt::Key_Down, "0.1", 1},
                        {Qt::Key_Up, "0.0001", 4},
                        {Qt::Key_Left, "0.001", 3}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.selected);
    // The focus is looked up anew for each key, because every arrow moves it to another button.
    QTest::keyClick(QApplication::focusWidget(), step.key);
    focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(), step.selected);
    EXPECT_TRUE(focus->isChecked());
    EXPECT_EQ(form_->Form().Decimals(), step.decimals);  // the group's handler ran
  }
  // The program-wide step must match the last item selected, 0.001, as well as the form's
  // decimals.
  EXPECT_EQ(Resolution, 0.001L);

  // Tab leaves the group at once, to "Animate".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("AnimateBox"));
}

TEST_F(keyboard, resolution_items_lie_inside_the_frame) {
  auto* group = Find<QGroupBox>("ResolutionGrp");
  // Rebuilds the style option for the group, title included, because the title's height affects
  // where the style puts the contents.
  QStyleOptionGroupBox frame;
  frame.initFrom(group);
  frame.text = group->title();
  frame.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect inside = group->style()->subControlRect(QStyle::CC_GroupBox, &frame,
                                                      QStyle::SC_GroupBoxContents, group);
  const auto items = group->findChildren<QAbstractButton*>();
  // Without the count, a group with no items would pass the loop unchecked.
  ASSERT_EQ(items.size(), 4);
  for (const QAbstractButton* item : items) {
    SCOPED_TRACE(item->text().toStdString());
    QStyleOptionButton option;
    option.initFrom(item);
    const QRect indicator =
        item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
    // The style gives the indicator in the item's own coordinates; adding the item's position puts
    // it in those of its parent, to compare with the frame.
    const QRect in_group = indicator.translated(item->pos());
    EXPECT_TRUE(inside.contains(in_group))
        << "indicator " << in_group.x() << "," << in_group.y() << " " << in_group.width() << "x"
        << in_group.height() << " outside " << inside.x() << "," << inside.y() << " "
        << inside.width() << "x" << inside.height();
  }
}

using window_place = FormTest;

TEST_F(window_place, a_window_larger_than_the_screen_opens_at_its_top_left_corner) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  SCOPED_TRACE(std::to_string(available.width()) + "x" + std::to_string(available.height()));
  // Being too small in one direction is enough. On a larger screen the checks below would prove
  // nothing, so the test stops here.
  ASSERT_TRUE(available.width() < layout::kClientWidth ||
              available.height() < layout::kClientHeight)
      << "the test screen is not smaller than the window";
  // Centring a window wider than the screen would give a negative offset: 1000 pixels on a screen
  // of 800 would start at -100, with the left edge out of reach.
  EXPECT_GE(form_->x(), available.left());
  EXPECT_GE(form_->y(), available.top());
}

TEST_F(window_place, below_its_minimum_size_nothing_is_cut_off) {
  // Qt holds resize() to the widget's minimum size, so asking for less than that gives the
  // smallest window a user can make.
  form_->resize(100, 100);
  const QWidget* panel = Find<QWidget>("Panel1");
  // The panel's area without its bevel, in the panel's own coordinates; a control that touches the
  // bevel counts as cut off.
  const QRect inner =
      panel->rect().adjusted(layout::kBevel, layout::kBevel, -layout::kBevel, -layout::kBevel);
  // geometry() is relative to the parent, so the panel and the footer are compared with the
  // window's rectangle, and the controls below with the panel's.
  EXPECT_TRUE(form_->rect().contains(panel->geometry()));
  EXPECT_TRUE(form_->rect().contains(Find<QWidget>("StaticText1")->geometry()));
  for (const ControlPlace& place : kPanelControls) {
    // The copy supplies the C string that Find takes and lives until the end of the pass.
    const std::string name(place.name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(inner.contains(Find<QWidget>(name.c_str())->geometry()));
  }
}

}  // namespace
