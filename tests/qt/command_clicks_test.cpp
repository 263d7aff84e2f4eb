// The commands reached through Qt itself: real clicks on the widgets, the
// error box of the fault boundary, clicks and a close delivered in the
// search's processing of pending events, and a change of locale. The rules
// of the commands are checked on the toolkit-free form (tests/form); these
// check that the Qt controls and services carry them.
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include "tests/qt/form_fixture.h"

namespace {

using qt_commands = FormTest;

TEST_F(qt_commands, a_click_writes_the_area_and_paints_the_picture) {
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0.522");
  EXPECT_EQ(Shapes(), DefaultsPicture(kBlack));
  EXPECT_EQ(drawings_, 1);
  EXPECT_FALSE(AnyRadioChecked());
  EXPECT_TRUE(modals_.texts.isEmpty());
}

TEST_F(qt_commands, a_fault_shows_the_error_box_and_the_checked_button_refuses_clicks) {
  SetInputs("0", "0", "2.5", "");
  Click("AreaBtn");
  EXPECT_EQ(modals_.texts, QStringList{"Floating point division by zero."});
  EXPECT_EQ(Text("AreaEdt"), "???");
  EXPECT_TRUE(Checked("AreaBtn"));
  SetText("R1Edt", "2");
  SetText("R2Edt", "1");
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), "???");
  EXPECT_EQ(drawings_, 0);
  // Another radio button takes the check and runs its own command.
  Click("DistBtn");
  EXPECT_FALSE(AnyRadioChecked());
  EXPECT_EQ(Text("DistEdt"), "???");  // it found "???" in AreaEdt
}

TEST_F(qt_commands, no_solution_is_a_message_box) {
  SetInputs("2", "1", "7.25", "4");
  Click("DistBtn");
  EXPECT_EQ(modals_.texts, QStringList{"No solution found"});
  EXPECT_EQ(Text("DistEdt"), "7.25");
}

TEST_F(qt_commands, a_click_midway_runs_nested_and_the_search_goes_on) {
  AtDrawing(300, [this] { Click("AreaBtn"); });
  AtDrawing(400, [this] { PickResolution("0.01"); });
  Click("DistBtn");
  EXPECT_EQ(Text("AreaEdt"), "???");  // it found "???" in DistEdt
  EXPECT_EQ(Text("DistEdt"), "  2.50");
  EXPECT_FALSE(AnyRadioChecked());
}

TEST_F(qt_commands, closing_the_window_midway_stops_the_search) {
  AtDrawing(100, [this] { form_->close(); });
  Click("R2Btn");
  EXPECT_EQ(drawings_, 100);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(Text("R2Edt"), "???");
}

// The decimal symbol comes from the locale, at start-up and on a change.
class qt_locale : public FormTest {
 protected:
  void TearDown() override {
    FormTest::TearDown();
    QLocale::setDefault(QLocale::c());
  }
};

TEST_F(qt_locale, the_comma_of_a_german_locale_is_used_and_followed) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  CreateForm();
  EXPECT_EQ(Text("R1Edt"), "2,0");
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0,522");

  QLocale::setDefault(QLocale::c());
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(form_.get(), &change);
  SetInputs("2.0", "1.0", "2.5", "");
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0.522");
}

}  // namespace
