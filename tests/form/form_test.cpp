// The form's own rules outside the three commands: its state at start-up,
// the resolution items, the footer, what the picture surface is given, and
// how a radio button is cleared again after a command.
#include "form/resolution.h"
#include "form/window_texts.h"
#include "tests/form/form_fixture.h"
#include "tests/support/extended_print.h"

namespace {

using form = FormTest;

TEST_F(form, starts_with_the_defaults_and_the_middle_resolution) {
  EXPECT_EQ(Text("AreaEdt"), ".522");
  EXPECT_EQ(Text("DistEdt"), "2.5");
  EXPECT_EQ(Text("R1Edt"), "2.0");
  EXPECT_EQ(Text("R2Edt"), "1.0");
  EXPECT_EQ(window_->ResolutionGrp.ItemIndex(), 2);
  EXPECT_EQ(Resolution, 0.001L) << Show(Resolution);
  EXPECT_EQ(Form().Decimals(), 3);
  EXPECT_FALSE(AnyRadioChecked());
  EXPECT_FALSE(Form().Picture().HasSurface());
  EXPECT_EQ(window_->Image1.repaints + window_->Image1.updates, 0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(form, resolution_items_set_the_step_and_the_decimals) {
  struct Row {
    const char* item;
    Extended resolution;
    int decimals;
  };
  const Row rows[] = {
      {"0.1", 0.1L, 1}, {"0.0001", 0.0001L, 4}, {"0.01", 0.01L, 2}, {"0.001", 0.001L, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    PickResolution(row.item);
    EXPECT_EQ(Resolution, row.resolution) << Show(Resolution);
    EXPECT_EQ(Form().Decimals(), row.decimals);
  }
}

TEST_F(form, footer_opens_the_home_page_or_shows_its_address) {
  window_->StaticText1.Click();
  EXPECT_EQ(window_->platform.opened, std::vector<std::string>{HomePageAddress()});
  EXPECT_TRUE(Messages().empty());

  // With no browser to open it, the address is shown to be copied.
  window_->platform.browser = false;
  window_->StaticText1.Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(HomePageAddress()), std::string::npos) << Messages()[0];
  EXPECT_TRUE(window_->platform.errors.empty());
}

TEST_F(form, the_surface_is_given_each_drawing_and_what_a_fault_left) {
  Click("AreaBtn");
  EXPECT_EQ(window_->Image1.repaints, 1);
  EXPECT_EQ(window_->Image1.shown, DefaultsPicture(kBlack));
  EXPECT_EQ(window_->Image1.description,
            "Circle 1 of radius 2 on the left, circle 2 of radius 1 with its centre 2.5 to the "
            "right");

  // A centre past the 64-bit pixel range: the cleared picture, at the next paint.
  SetText("DistEdt", "1E18");
  Click("AreaBtn");
  EXPECT_EQ(window_->Image1.repaints, 1);
  EXPECT_EQ(window_->Image1.updates, 1);
  EXPECT_EQ(window_->Image1.shown, std::vector<Shape>{DefaultsPicture(kRed).front()});
  EXPECT_EQ(window_->platform.errors,
            std::vector<std::string>{"Invalid floating point operation."});
}

TEST_F(form, a_command_clears_its_button_with_the_handler_detached_meanwhile) {
  // A click on the sender still pending when the button is cleared checks
  // it without running a command; the handler is back afterwards.
  bool handler_while_pending = true;
  window_->platform.Post(
      [this, &handler_while_pending] { handler_while_pending = window_->AreaBtn.HasHandler(); });
  Click("AreaBtn");
  EXPECT_FALSE(handler_while_pending);
  EXPECT_TRUE(window_->AreaBtn.HasHandler());
  EXPECT_FALSE(Checked("AreaBtn"));
  EXPECT_EQ(Text("AreaEdt"), " 0.522");
}

TEST_F(form, a_fault_leaves_the_button_checked_with_its_handler) {
  SetInputs("0", "0", "2.5", "");
  Click("AreaBtn");
  EXPECT_EQ(window_->platform.errors, std::vector<std::string>{"Floating point division by zero."});
  EXPECT_TRUE(Checked("AreaBtn"));
  EXPECT_TRUE(window_->AreaBtn.HasHandler());
  // Another button clicked afterwards clears it and runs its own command.
  Click("DistBtn");
  EXPECT_FALSE(AnyRadioChecked());
}

}  // namespace
