#include "tests/form/form_fixture.h"

namespace {

using radius_command = FormTest;

TEST_F(radius_command, finds_the_missing_radius_and_draws_radius_1_on_the_left) {
  struct Row {
    const char* name;
    const char* button;
    const char* r1;
    const char* r2;
    const char* dist;
    const char* area;
    const char* resolution;
    bool animate;
    const char* result_box;
    const char* result;
    int drawings;
  };
  const Row rows[] = {
      {"radius 2 of the defaults", "R2Btn", "2.0", "1.0", "2.5", ".522", "0.001", true, "R2Edt",
       " 1.000", 501},
      {"radius 1 of the defaults", "R1Btn", "2.0", "1.0", "2.5", ".522", "0.001", true, "R1Edt",
       " 2.000", 501},
      {"radius 2 at 0.1", "R2Btn", "2.0", "1.0", "2.5", ".522", "0.1", false, "R2Edt", "   1.0", 1},
      {"radius 1 at 0.1", "R1Btn", "2.0", "1.0", "2.5", ".522", "0.1", false, "R1Edt", "   2.0", 1},
      {"going down", "R2Btn", "2", "1.0", "0.5", "1", "0.001", false, "R2Edt", " 0.563", 1},
      {"climbing to the limit", "R2Btn", "2", "1.0", "0.5", "13", "0.001", true, "R2Edt", "???", 0},
      {"going below zero", "R2Btn", "2", "1.0", "0.5", "0.0002", "0.001", true, "R2Edt", "???", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CreateForm();
    drawings_ = 0;
    SetInputs(row.r1, row.r2, row.dist, row.area);
    PickResolution(row.resolution);
    if (!row.animate) Click("AnimateBox");
    Click(row.button);
    EXPECT_EQ(Text(row.result_box), row.result);
    EXPECT_EQ(drawings_, row.drawings);
    EXPECT_FALSE(AnyRadioChecked());
    EXPECT_TRUE(Messages().empty());
  }
}

TEST_F(radius_command, defaults_end_on_the_default_picture_either_way) {
  for (const char* button : {"R2Btn", "R1Btn"}) {
    SCOPED_TRACE(button);
    CreateForm();
    Click(button);
    EXPECT_EQ(Shapes(), DefaultsPicture(kRed));
  }
}

TEST_F(radius_command, area_beyond_the_known_circle_reports_no_solution) {
  struct Row {
    const char* name;
    const char* r2;
    const char* area;
    // What R2Edt shows afterwards: "1.0" is rewritten as "1".
    const char* known_text;
  };
  // Radius 1 is sought here, and circle 2 with radius 1 covers only 3.14159, less than either
  // area.
  const Row rows[] = {{"area 4", "1.0", "4", "1"}, {"area just above pi", "1", "3.142", "1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CreateForm();
    drawings_ = 0;
    window_->platform.messages.clear();
    SetInputs("2.0", row.r2, "2.5", row.area);
    Click("R1Btn");
    EXPECT_EQ(Messages(), std::vector<std::string>{"No solution"});
    EXPECT_EQ(Text("R2Edt"), row.known_text);
    EXPECT_EQ(Text("R1Edt"), "???");
    EXPECT_EQ(drawings_, 0);
    EXPECT_FALSE(AnyRadioChecked());
  }
}

TEST_F(radius_command, resolution_picked_midway_changes_the_rounding_but_not_the_step) {
  // From r = 0.6 on, areas are rounded to two places: 0.52 at 1.001 is still
  // closer than 0.53 at 1.002, where the error grows and the search stops.
  // Steps of 0.001 from 0.5 to 1.002 make 502 drawings, then the answer.
  AtDrawing(100, [this] { PickResolution("0.01"); });
  Click("R2Btn");
  EXPECT_EQ(Text("R2Edt"), "  1.00");
  EXPECT_EQ(drawings_, 503);
}

TEST_F(radius_command, another_button_clicked_midway_is_refused_and_the_search_goes_on) {
  // The click unchecks R2Btn and runs the area command inside the search's event round; the count
  // of 501 shows that the search neither stopped nor restarted.
  AtDrawing(100, [this] { Click("AreaBtn"); });
  Click("R2Btn");
  EXPECT_EQ(Text("AreaEdt"), "???");  // it found "???" in R2Edt
  EXPECT_EQ(Text("R2Edt"), " 1.000");
  EXPECT_EQ(drawings_, 501);
  EXPECT_FALSE(AnyRadioChecked());
}

TEST_F(radius_command, closing_the_window_midway_stops_the_search) {
  AtDrawing(100, [this] { window_->form->FormClose(); });
  Click("R2Btn");
  // No drawing follows the close, not even one for the answer.
  EXPECT_EQ(drawings_, 100);
  EXPECT_EQ(Text("R2Edt"), "???");
}

}  // namespace
