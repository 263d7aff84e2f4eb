#include "tests/form/form_fixture.h"

namespace {

using distance_command = FormTest;

TEST_F(distance_command, animates_every_accepted_pass_then_writes_the_distance) {
  Click("DistBtn");
  // At steps of 0.001, the 1501 passes span distances from about 1, the difference of the radii,
  // to 2.5.
  EXPECT_EQ(drawings_, 1502);  // 1501 accepted passes and the final picture
  EXPECT_EQ(Text("DistEdt"), " 2.500");
  EXPECT_EQ(Shapes(), DefaultsPicture(kRed));
  EXPECT_FALSE(AnyRadioChecked());
  // The result, leading space and all, reads as a number again.
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0.522");
}

TEST_F(distance_command, without_animation_draws_only_the_answer) {
  Click("AnimateBox");
  Click("DistBtn");
  EXPECT_EQ(drawings_, 1);
  EXPECT_EQ(Text("DistEdt"), " 2.500");
}

TEST_F(distance_command, area_beyond_the_smaller_circle_restores_the_distance_text) {
  struct Row {
    const char* name;
    const char* area;
  };
  const Row rows[] = {{"more than pi", "4"}, {"negative", "-1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CreateForm();
    drawings_ = 0;
    window_->platform.messages.clear();
    // 7.25 differs from the default 2.5, so finding it again proves that the user's own text came
    // back. Circle 2 has the area pi, so 4 cannot be shared.
    SetInputs("2", "1", "7.25", row.area);
    Click("DistBtn");
    EXPECT_EQ(Messages(), std::vector<std::string>{"No solution found"});
    EXPECT_EQ(Text("DistEdt"), "7.25");
    EXPECT_EQ(drawings_, 0);
    EXPECT_FALSE(Form().Picture().HasSurface());
    EXPECT_FALSE(AnyRadioChecked());
  }
}

TEST_F(distance_command, resolution_picked_midway_sets_the_step_and_the_places) {
  AtDrawing(200, [this] { PickResolution("0.01"); });  // at d = 1.2
  Click("DistBtn");
  EXPECT_EQ(Text("DistEdt"), "  2.50");
  // 200 steps of 0.001, then steps of 0.01 to about 2.5.
  EXPECT_GT(drawings_, 300);
  // About 200 + (2.5 - 1.2) / 0.01 = 330 drawings are expected; keeping the old step would take
  // 1502.
  EXPECT_LT(drawings_, 360);
}

TEST_F(distance_command, another_button_clicked_midway_is_refused_and_the_search_goes_on) {
  AtDrawing(300, [this] { Click("AreaBtn"); });
  Click("DistBtn");
  EXPECT_EQ(Text("AreaEdt"), "???");  // it found "???" in DistEdt
  EXPECT_EQ(Text("DistEdt"), " 2.500");
  EXPECT_EQ(drawings_, 1502);
  EXPECT_FALSE(AnyRadioChecked());
}

TEST_F(distance_command, its_own_button_clicked_midway_does_nothing) {
  // DistBtn is still checked, so the click returns before any handler; the unchanged count shows
  // that no second search began.
  AtDrawing(300, [this] { Click("DistBtn"); });
  Click("DistBtn");
  EXPECT_EQ(Text("DistEdt"), " 2.500");
  EXPECT_EQ(drawings_, 1502);
  EXPECT_FALSE(AnyRadioChecked());
}

TEST_F(distance_command, closing_the_window_midway_stops_the_search) {
  AtDrawing(300, [this] { window_->form->FormClose(); });
  Click("DistBtn");
  EXPECT_EQ(drawings_, 300);
  EXPECT_EQ(Text("DistEdt"), "???");
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
