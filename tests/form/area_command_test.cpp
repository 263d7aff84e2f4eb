#include "tests/form/form_fixture.h"

namespace {

using area_command = FormTest;

TEST_F(area_command, writes_the_area_and_draws_or_refuses_silently) {
  struct Row {
    const char* name;
    const char* r1;
    const char* r2;
    const char* dist;
    const char* resolution;
    const char* area_text;  // what AreaEdt shows afterwards
    bool draws;
  };
  // Results fill six characters, so the places set by the resolution decide the leading spaces:
  // 0.5224 is " 0.522" at three places and "   0.5" at one. With radius 1 near 2^63, circle 2 lies
  // wholly inside circle 1 and the shared area is pi, 3.142.
  const Row rows[] = {
      {"defaults", "2.0", "1.0", "2.5", "0.001", " 0.522", true},
      {"defaults at 0.0001", "2.0", "1.0", "2.5", "0.0001", "0.5224", true},
      {"defaults at 0.1", "2.0", "1.0", "2.5", "0.1", "   0.5", true},
      {"separator alone reads as zero", "2.0", ".", "2.5", "0.001", " 0.000", true},
      {"empty radius 1 refused", "", "1.0", "2.5", "0.001", "???", false},
      {"2^63 - 1 refused", "9223372036854775807", "1.0", "2.5", "0.001", "???", false},
      {"2^63 - 2 is a number", "9223372036854775806", "1.0", "2.5", "0.001", " 3.142", true},
      {"2^63 is a number", "9223372036854775808", "1.0", "2.5", "0.001", " 3.142", true},
      {"comma refused with the period", "2,0", "1.0", "2.5", "0.001", "???", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CreateForm();
    drawings_ = 0;
    SetInputs(row.r1, row.r2, row.dist, ".522");
    PickResolution(row.resolution);
    Click("AreaBtn");
    EXPECT_EQ(Text("AreaEdt"), row.area_text);
    EXPECT_EQ(drawings_, row.draws ? 1 : 0);
    EXPECT_EQ(Text("R1Edt"), row.r1);
    EXPECT_EQ(Text("DistEdt"), row.dist);
    EXPECT_FALSE(AnyRadioChecked());
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(area_command, draws_the_default_picture_black_then_red) {
  Click("AreaBtn");
  EXPECT_EQ(Shapes(), DefaultsPicture(kBlack));
  Click("AreaBtn");
  EXPECT_EQ(Shapes(), DefaultsPicture(kRed));
  EXPECT_EQ(drawings_, 2);
}

TEST_F(area_command, same_button_twice_runs_twice) {
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0.522");
  SetText("R2Edt", "2");
  // The first click must have cleared the button, or MemoryRadioButton::Click would return before
  // the handler.
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 3.262");  // two radii of 2 at 2.5 share 3.2622...
}

TEST_F(area_command, letters_in_the_unknowns_own_box_are_not_looked_at) {
  SetText("R1Edt", "abc");
  Click("R1Btn");
  EXPECT_EQ(Text("R1Edt"), " 2.000");
}

TEST_F(area_command, zero_radii_fault_and_leave_the_button_checked) {
  Click("AreaBtn");
  // A copy, since Shapes() returns a reference into the live picture and would compare equal to
  // itself.
  const std::vector<Shape> before = Shapes();
  SetInputs("0", "0", "2.5", "");
  Click("AreaBtn");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Floating point division by zero."});
  EXPECT_EQ(Text("AreaEdt"), "???");
  EXPECT_EQ(Shapes(), before);
  EXPECT_TRUE(Checked("AreaBtn"));

  // While it stays checked a click on it runs nothing.
  SetText("R1Edt", "2");
  SetText("R2Edt", "1");
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), "???");
  EXPECT_EQ(drawings_, 1);
  EXPECT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Checked("AreaBtn"));
}

TEST_F(area_command, far_distance_faults_with_the_picture_cleared) {
  Click("AreaBtn");
  SetText("DistEdt", "1E18");
  Click("AreaBtn");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_EQ(Text("AreaEdt"), "???");
  // Unlike with the zero radii, this fault comes after the old picture was cleared, so one shape
  // is left instead of the earlier drawing.
  EXPECT_EQ(Shapes(), (std::vector<Shape>{DefaultsPicture(kRed).front()}));
  EXPECT_TRUE(Checked("AreaBtn"));
}

// A window created, or told of a change, where the regional decimal symbol
// is the comma.
using comma_symbol = FormTest;

TEST_F(comma_symbol, default_texts_use_the_comma_and_give_an_answer) {
  CreateForm(',');
  EXPECT_EQ(Text("R1Edt"), "2,0");
  EXPECT_EQ(Text("R2Edt"), "1,0");
  EXPECT_EQ(Text("DistEdt"), "2,5");
  EXPECT_EQ(Text("AreaEdt"), ",522");
  // The resolution items keep their period, whatever the symbol is, and still give three places.
  EXPECT_EQ(Form().Decimals(), 3);
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0,522");
  PickResolution("0.0001");
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), "0,5224");
}

TEST_F(comma_symbol, a_settings_change_switches_the_symbol) {
  window_->platform.symbol = ',';
  window_->form->SettingsChange();
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), "???");  // "2.0" is no number text any more
  SetInputs("2,0", "1,0", "2,5", "");
  Click("AreaBtn");
  EXPECT_EQ(Text("AreaEdt"), " 0,522");
}

}  // namespace
