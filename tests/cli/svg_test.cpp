/*
 * Follows the lens picture from typed words to SVG text. The svg_writer tests hand numbers or
 * shapes straight to the writer and look up elements by id, while the svg_picture tests mostly let
 * Solve fill in the PictureCall first, so that solving and drawing are checked together. The last
 * test stays with ReadWords and the options it accepts on a command line or in a batch line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/solver.h"
#include "cli/svg_writer.h"
#include "tests/cli/command_words.h"
#include "tests/support/fault_matchers.h"

namespace {

// The element carrying id="<id>", from its "<" to its "/>", or "" when absent.
std::string Element(const std::string& svg, const std::string& id) {
  // The quotes make the match exact, so a search for lens passes over lens-clip. An element with
  // children would come back only up to the "/>" of its first child.
  const std::size_t at = svg.find(" id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  const std::size_t begin = svg.rfind('<', at);
  const std::size_t end = svg.find("/>", at);
  return svg.substr(begin, end + 2 - begin);
}

struct ElementCase {
  const char* name;
  const char* id;
  const char* attributes;  // as written, in the writer's order
};

// SetScale(2, 1); DrawCircles(2, 1, 2.5): circle 1 in the box 29, 15, 143,
// 129, circle 2 in 130, 44, 186, 100, the line from 86, 72 to 158, 72, the
// marks in 83, 69, 89, 75 and 155, 69, 161, 75.
TEST(svg_writer, replays_the_default_picture_in_window_pixels) {
  // Centre and radius follow from the boxes above: circle 1 has cx = (29 + 143) / 2 = 86 and rx =
  // (143 - 29) / 2 = 57.
  const std::string svg = PictureSvg({2, 1, 2, 1, 2.5L});
  const ElementCase cases[] = {
      {"white background framed black", "background",
       R"(x="0.5" y="0.5" width="291" height="143" fill="#ffffff" stroke="#000000")"},
      {"circle 1 on the left", "circle1", R"(cx="86" cy="72" rx="57" ry="57" stroke="#000000")"},
      {"circle 2 to its right", "circle2", R"(cx="158" cy="72" rx="28" ry="28" stroke="#000000")"},
      {"black line between the centres", "centre-line",
       R"(x1="86" y1="72" x2="158" y2="72" stroke="#000000")"},
      {"red mark on centre 1", "mark1", R"(cx="86" cy="72" rx="3" ry="3" stroke="#ff0000")"},
      {"red mark on centre 2", "mark2", R"(cx="158" cy="72" rx="3" ry="3" stroke="#ff0000")"},
      {"lens is circle 1 clipped to circle 2", "lens",
       R"svg(cx="86" cy="72" rx="57" ry="57" fill="#b0ccee" stroke="none" clip-path="url(#lens-clip)")svg"},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The attributes are sought as one string, so they must stand together in this order. A
    // missing element gives "", and the row fails too.
    EXPECT_NE(Element(svg, c.id).find(c.attributes), std::string::npos)
        << Element(svg, c.id) << "\nin\n"
        << svg;
  }
  EXPECT_NE(
      svg.find(
          "<clipPath id=\"lens-clip\">\n    <ellipse cx=\"158\" cy=\"72\" rx=\"28\" ry=\"28\"/>"),
      std::string::npos)
      << svg;
  // SVG paints in document order, so a lens written later would cover parts of the outlines. A
  // missing lens gives npos, the largest value, and fails here as well.
  EXPECT_LT(svg.find("id=\"lens\""), svg.find("id=\"circle1\"")) << "the outlines lie on the shade";
  EXPECT_NE(svg.find(R"(viewBox="0 0 292 144")"), std::string::npos) << svg;
}

struct ShapeCase {
  const char* name;
  Shape shape;
  const char* id;
  const char* attributes;
};

// An ellipse takes half the sum and half the absolute difference of its corners, so 5 and 0 give
// cx 2.5 and rx 2.5. A rectangle lies half a pixel inside its box: 10 and 0 become x 0.5 and width
// 9, ending at 9.5.
TEST(svg_writer, writes_odd_and_reversed_boxes_as_half_pixels_and_positive_sizes) {
  const ShapeCase cases[] = {
      {"odd box",
       {ShapeKind::kEllipse, 0, 0, 5, 7, kBlack, std::nullopt},
       "circle1",
       R"(cx="2.5" cy="3.5" rx="2.5" ry="3.5")"},
      {"reversed box",
       {ShapeKind::kEllipse, 5, 5, 0, 0, kBlack, std::nullopt},
       "circle1",
       R"(cx="2.5" cy="2.5" rx="2.5" ry="2.5")"},
      {"left of the picture",
       {ShapeKind::kEllipse, -3, -3, 0, 0, kRed, std::nullopt},
       "circle1",
       R"(cx="-1.5" cy="-1.5" rx="1.5" ry="1.5" stroke="#ff0000")"},
      {"frame of a reversed rectangle",
       {ShapeKind::kRectangle, 10, 4, 0, 0, kRed, kWhite},
       "background",
       R"(x="0.5" y="0.5" width="9" height="3" fill="#ffffff" stroke="#ff0000")"},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = SvgFromShapes({&c.shape, 1});
    EXPECT_NE(Element(svg, c.id).find(c.attributes), std::string::npos) << svg;
    EXPECT_EQ(Element(svg, "lens"), "") << "one ellipse has no lens";
  }
}

// The values are text in the order the command takes them: both radii and the distance for area,
// both radii and the area for distance, and the other radius, distance and area for radius1 and
// radius2.
struct ProblemCase {
  const char* name;
  const char* command;
  const char* v1;
  const char* v2;
  const char* v3;
};

// Every command's default problem has radius 1 = 2 and radius 2 = 1 with the
// centres 2.5 apart, so each must draw the defaults' picture: radius 1 on
// the left whichever value was the unknown.
TEST(svg_picture, every_command_draws_radius_1_on_the_left) {
  // The area 0.522 is cut from about 0.5224, so the value found is slightly off, but by too little
  // to move a whole pixel.
  const ProblemCase cases[] = {
      {"area", "area", "2", "1", "2.5"},
      {"distance", "distance", "2", "1", "0.522"},
      {"radius 1 found", "radius1", "1", "2.5", "0.522"},
      {"radius 2 found", "radius2", "2", "2.5", "0.522"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    Problem problem;
    problem.command = c.command;
    problem.values = {c.v1, c.v2, c.v3};
    std::optional<PictureCall> picture;
    ASSERT_EQ(Solve(problem, picture).status, kExitOk);
    ASSERT_TRUE(picture.has_value());
    const std::string svg = PictureSvg(*picture);
    EXPECT_NE(Element(svg, "circle1").find(R"(cx="86" cy="72" rx="57")"), std::string::npos) << svg;
    EXPECT_NE(Element(svg, "circle2").find(R"(cx="158" cy="72" rx="28")"), std::string::npos)
        << svg;
  }
}

// In the first three rows the area asked for is more than a known circle holds: 4 is above pi * 1
// * 1 = 3.14, and 13 is above pi * 2 * 2 = 12.57.
TEST(svg_picture, problems_without_a_result_have_no_picture) {
  const ProblemCase cases[] = {
      {"no distance", "distance", "2", "1", "4"},
      {"no radius", "radius1", "1.0", "2.5", "4"},
      {"radius search without an answer", "radius2", "2", "0.5", "13"},
      {"not a number", "area", "2,5", "1", "1"},
      {"arithmetic fault", "area", "1E1700", "1.5E1700", "1E1700"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    Problem problem;
    problem.command = c.command;
    problem.values = {c.v1, c.v2, c.v3};
    // Starts with a picture in place, so the last check shows that a failing Solve empties it.
    std::optional<PictureCall> picture = PictureCall{};
    EXPECT_NE(Solve(problem, picture).status, kExitOk);
    EXPECT_FALSE(picture.has_value());
  }
}

TEST(svg_picture, a_picture_that_cannot_be_drawn_is_a_fault) {
  EXPECT_FAULT(PictureSvg({0, 0, 0, 0, 1}), FaultKind::kDivisionByZero,
               "Floating point division by zero");
  EXPECT_FAULT(PictureSvg({2, 1, 2, 1, 1E30L}), FaultKind::kInvalidOperation,
               "Invalid floating point operation");
}

TEST(command_line_words, read_svg_and_version_only_on_the_command_line) {
  // An empty error means the words were accepted. The file is compared beside an error too, so a
  // refused batch line must not leave a path behind.
  struct Row {
    const char* name;
    std::vector<std::string_view> words;
    bool command_line;
    const char* svg_file;
    const char* error;
  };
  const Row cases[] = {
      {"svg before the command",
       {"--svg", "lens.svg", "area", "2", "1", "2.5"},
       true,
       "lens.svg",
       ""},
      {"svg after the values",
       {"area", "2", "1", "2.5", "--svg", "lens.svg"},
       true,
       "lens.svg",
       ""},
      {"svg without a file", {"--svg"}, true, "", "--svg needs FILE"},
      {"svg with an empty file name",
       {"--svg", "", "area", "2", "1", "2.5"},
       true,
       "",
       "a picture needs a file name, or - for standard output"},
      {"svg with a batch",
       {"--svg", "lens.svg", "--batch"},
       true,
       "lens.svg",
       "--svg draws a single problem, not a --batch"},
      {"version", {"--version"}, true, "", ""},
      {"version in a batch line",
       {"--version"},
       false,
       "",
       "unknown option '--version' (see --help)"},
      {"svg in a batch line",
       {"--svg", "lens.svg", "area", "2", "1", "2.5"},
       false,
       "",
       "--svg is not for a batch line"},
  };
  for (const Row& c : cases) {
    SCOPED_TRACE(c.name);
    const WordsRead read = ReadWords(c.words, c.command_line);
    EXPECT_EQ(read.error, c.error);
    // No picture and a picture with an empty path both read as "" here; the error text tells them
    // apart.
    const std::string svg =
        read.settings.pictures.empty() ? "" : read.settings.pictures.front().path;
    EXPECT_EQ(svg, c.svg_file);
  }
}

}  // namespace
