/*
 * Checks how a solved set diagram is written out as plain text, JSON, SVG and TikZ, and how its
 * fit is measured. Two() supplies a small diagram with fixed values, so the text and JSON can be
 * compared whole; the test of awkward names changes a copy of it and searches each output. The
 * last test goes from SolveDiagram through TwoSetDiagram, then calls MeasureFit on figures worked
 * out by hand.
 */
#include "diagram/set_answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_pictures.h"
#include "diagram/diagram_solve.h"
#include "diagram/set_layout.h"
#include "diagram/two_set_diagram.h"

namespace {

// The values are picked for their printed form and do not follow from each other: diag_error and
// stress are set by hand, not measured. A region's first number is a bit mask, so 3 is the part
// shared by both sets.
SetDiagram Two() {
  SetDiagram g;
  g.names = {"Cats", "Dogs"};
  g.circles = {{0, 0, 6.5L}, {6.25L, 0.5L, 5}};
  g.regions = {{1, 90, 90.5L}, {2, 50, 49.75L}, {3, 30, 0.1L}};
  g.diag_error = 0.125L;
  g.stress = 1e-3L;
  g.notes = {"The region of size 0 keeps an area."};
  return g;
}

TEST(set_answer, lines_for_a_person) {
  EXPECT_EQ(SetDiagramText(Two()),
            "circle    Cats: 0 0 6.5\n"
            "circle    Dogs: 6.25 0.5 5\n"
            "region    Cats: asked 90, fitted 90.5\n"
            "region    Dogs: asked 50, fitted 49.75\n"
            "region    Cats&Dogs: asked 30, fitted 0.1\n"
            "diagError 0.125\n"
            "stress    0.001\n"
            "note      The region of size 0 keeps an area.");
}

TEST(set_answer, json_holds_every_key_on_one_line) {
  EXPECT_EQ(SetDiagramJson(Two()),
            "{\"sets\":[\"Cats\",\"Dogs\"],"
            "\"circles\":[{\"set\":\"Cats\",\"x\":0,\"y\":0,\"r\":6.5},"
            "{\"set\":\"Dogs\",\"x\":6.25,\"y\":0.5,\"r\":5}],"
            "\"regions\":[{\"sets\":[\"Cats\"],\"asked\":90,\"fitted\":90.5},"
            "{\"sets\":[\"Dogs\"],\"asked\":50,\"fitted\":49.75},"
            "{\"sets\":[\"Cats\",\"Dogs\"],\"asked\":30,\"fitted\":0.1}],"
            "\"diagError\":0.125,\"stress\":0.001,"
            "\"notes\":[\"The region of size 0 keeps an area.\"]}");
}

// Names come from the command line as they were typed: every format gets
// them escaped for its language and as valid UTF-8; a number that is not
// finite is null in JSON.
TEST(set_answer, hostile_names_and_numbers_stay_inert) {
  SetDiagram g = Two();
  // The first name has a quote, a backslash and a line break. The second starts with byte 0xFF,
  // which never occurs in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD.
  g.names = {"a\"b\\\n", "\xff<x>"};
  g.stress = NAN;
  const std::string json = SetDiagramJson(g);
  EXPECT_NE(json.find("\"sets\":[\"a\\\"b\\\\\\n\",\"\xEF\xBF\xBD<x>\"]"), std::string::npos)
      << json;
  EXPECT_NE(json.find("\"stress\":null"), std::string::npos);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  const std::string text = SetDiagramText(g);
  // The line break in the name becomes a space, so each circle still takes one line.
  EXPECT_NE(text.find("circle    a\"b\\ : 0 0 6.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("region    a\"b\\ &\xEF\xBF\xBD<x>: asked 30"), std::string::npos) << text;

  const DiagramLayout l = LayOutSetDiagram(g, DiagramStyle{}, FitSetScale(g, DiagramStyle{}));
  const std::string svg = DiagramSvg(l);
  EXPECT_EQ(svg.find("<x>"), std::string::npos);
  const std::string tikz = SetDiagramTikz(g, l);
  // A raw line break would end the TeX comment and let the rest of the name run as code. It
  // becomes a space, which with the separator makes the two spaces here.
  EXPECT_NE(tikz.find("% circle a\"b\\textbackslash{}  0 0 6.5\n"), std::string::npos) << tikz;
  EXPECT_NE(tikz.find("% diagError 0.125\n"), std::string::npos);
  EXPECT_NE(tikz.find("\\definecolor{lenscalcCircleB}"), std::string::npos);
  EXPECT_EQ(tikz.find("lenscalcCircleC"), std::string::npos);
}

// Two sets by name: the two-set solve's circles, its regions asked and
// fitted, and a fit measured as exact.
TEST(set_answer, two_sets_by_name_from_the_two_set_solve) {
  const DiagramResult r = SolveDiagram({120, 80, 30});
  const SetDiagram g = TwoSetDiagram(r.diagram, {"Cats", "Dogs"});
  ASSERT_EQ(g.circles.size(), 2u);
  // Exact comparison: the solve's values are expected to arrive unchanged, not computed again.
  EXPECT_EQ(g.circles[1].x, r.diagram.d);
  EXPECT_EQ(g.circles[1].r, r.diagram.r2);
  ASSERT_EQ(g.regions.size(), 3u);
  // Regions hold what belongs to exactly those sets: 120 - 30 = 90 for the first alone, and 80 -
  // 30 = 50 for the second.
  EXPECT_EQ(g.regions[0].asked, 90);
  EXPECT_EQ(g.regions[2].fitted, r.diagram.overlap);
  EXPECT_NEAR(static_cast<double>(g.regions[1].fitted), 50, 1e-15);
  EXPECT_LT(g.diag_error, 1e-17L);
  EXPECT_LT(g.stress, 1e-30L);
  // A poor fit measured: the overlap drawn at half its size.
  SetDiagram poor = g;
  poor.regions = {{1, 90, 90}, {2, 50, 50}, {3, 30, 15}};
  MeasureFit(poor);
  // diagError is the largest gap between a region's share of the asked total and its share of the
  // fitted total. The overlap has 30 / 170 = 0.176 asked and 15 / 155 = 0.097 fitted, a gap of
  // 0.080; the other two gaps are about 0.051 and 0.028.
  EXPECT_NEAR(static_cast<double>(poor.diag_error), 30.0 / 170 - 15.0 / 155, 1e-15);
  // b is the least-squares factor from asked to fitted sizes: 11050 / 11500, about 0.961. Stress
  // is the squared remainder after that scaling over the sum of the squared fitted sizes, here
  // about 0.019.
  const double b = (90.0 * 90 + 50.0 * 50 + 15.0 * 30) / (90.0 * 90 + 50.0 * 50 + 30.0 * 30);
  const double stress = ((90 - b * 90) * (90 - b * 90) + (50 - b * 50) * (50 - b * 50) +
                         (15 - b * 30) * (15 - b * 30)) /
                        (90.0 * 90 + 50.0 * 50 + 15.0 * 15);
  EXPECT_NEAR(static_cast<double>(poor.stress), stress, 1e-15);
}

}  // namespace
