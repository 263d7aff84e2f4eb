/*
 * Lays out diagrams of two or three named sets and checks where circles, texts and leaders end up.
 * Fixture builds the diagrams from given circles and sizes, Cases holds them as one shared list,
 * and LayOut fits the scale and makes the layout for one of them. The geometry tests walk that
 * list and compare the layout with RegionCentre, InRegion and the text boxes of BoxOf. The later
 * tests cover a shared scale, the drawn SVG, and the wording of titles and region texts.
 */
#include "diagram/set_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/diagram_pictures.h"
#include "diagram/region_point.h"
#include "diagram/text_place.h"

namespace {

// A diagram with the circles given and every region asked `sizes[m - 1]`
// (fitted the same: the layout reads only the asked sizes).
SetDiagram Fixture(std::vector<std::string> names, std::vector<SetCircle> circles,
                   std::vector<Extended> sizes) {
  SetDiagram g;
  g.names = std::move(names);
  g.circles = std::move(circles);
  // Bit i of m stands for set i. The sizes {75, 45, 25, 35, 15, 5, 5} therefore mean A alone 75, B
  // alone 45, A&B 25, C alone 35, A&C 15, B&C 5 and all three 5.
  for (unsigned m = 1; m <= sizes.size(); ++m) g.regions.push_back({m, sizes[m - 1], sizes[m - 1]});
  return g;
}

struct Case {
  const char* name;
  SetDiagram diagram;
  bool percent = false;
};

// Built once and kept, so references and iterators into it stay valid across calls. Some tests
// pick cases by position (0 and 5), so add new ones at the end.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"three_crossing", Fixture({"A", "B", "C"}, {{0, 0, 6.18L}, {6.5L, 0, 5.05L}, {3, -5, 4.37L}},
                                 {75, 45, 25, 35, 15, 5, 5})},
      {"three_crossing_in_percent",
       Fixture({"A", "B", "C"}, {{0, 0, 6.18L}, {6.5L, 0, 5.05L}, {3, -5, 4.37L}},
               {75, 45, 25, 35, 15, 5, 5}),
       true},
      {"tiny_triple_region",
       Fixture({"Cats", "Dogs", "Fish"}, {{0, 0, 5}, {8, 0, 5}, {4, -6.6L, 5}},
               {60, 60, 5, 60, 5, 5, 1})},
      {"two_nested_inside_a_third",
       Fixture({"All", "Some", "Few"}, {{0, 0, 10}, {3, 0, 4}, {-5, 0, 2}},
               {250, 0, 50, 0, 12, 0, 0})},
      {"two_sets_with_a_sliver",
       Fixture({"Left", "Right"}, {{0, 0, 5}, {8.9L, 0, 4}}, {78, 50, 0.02L})},
      {"an_empty_set",
       Fixture({"A", "B", "Nobody"}, {{0, 0, 5}, {7, 0, 4}, {3, 3, 0}}, {70, 45, 10, 0, 0, 0, 0})},
      {"long_and_hostile_names",
       Fixture({"A name much longer than any circle here is wide", "</text>&\\input{x}", "C\nD"},
               {{0, 0, 6.18L}, {6.5L, 0, 5.05L}, {3, -5, 4.37L}}, {75, 45, 25, 35, 15, 5, 5})},
  };
  return cases;
}

DiagramLayout LayOut(const Case& c) {
  DiagramStyle style;
  style.percent = c.percent;
  return LayOutSetDiagram(c.diagram, style, FitSetScale(c.diagram, style));
}

// Each region with a size has one text: at the region's farthest point
// from its edge, or outside every circle with a leader from that point.
TEST(set_layout, every_size_stands_at_its_region_or_at_the_end_of_a_leader) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const DiagramLayout l = LayOut(c);
    const double f = l.font_size;
    for (const RegionFigure& r : c.diagram.regions) {
      std::vector<const DiagramText*> texts;
      for (const DiagramText& t : l.texts) {
        // A text's region is the same bit mask as the figure's `sets`, which ties the two
        // together.
        if (t.region == r.sets) texts.push_back(&t);
      }
      if (r.asked == 0) {
        EXPECT_TRUE(texts.empty()) << "region " << r.sets;
        continue;
      }
      ASSERT_EQ(texts.size(), 1u) << "region " << r.sets;
      const DiagramText& t = *texts[0];
      const RegionPoint best = RegionCentre(l.circles, r.sets);
      const auto leader =
          std::find_if(l.leaders.begin(), l.leaders.end(),
                       [&](const DiagramLine& line) { return line.region == r.sets; });
      // A text's y is its baseline. The middle of its box lies higher by half of ascent minus
      // descent: with 0.8 and 0.2 at font size 10, by 3 pixels. It is this middle that should
      // stand on the region's point.
      double x = t.x, y = t.y - (kTextAscent - kTextDescent) / 2 * f;
      // With a leader the text is elsewhere, and the leader's first end marks the region's point
      // instead.
      if (leader != l.leaders.end()) {
        x = leader->x1;
        y = leader->y1;
        const TextBox box = BoxOf(t, f);
        // The moved text must clear all the circles that are drawn, not just those of its own
        // region; an empty set has radius 0 and is passed over.
        for (const LayoutCircle& circle : l.circles) {
          if (circle.r > 0) {
            EXPECT_GE(DistanceToBox(circle.x, circle.y, box), circle.r);
          }
        }
        // The leader ends by its text.
        EXPECT_LE(DistanceToBox(leader->x2, leader->y2, box), f / 2);
      }
      // Both forms meet here: x and y are the text's middle or the leader's start, and either must
      // be the point RegionCentre finds.
      EXPECT_TRUE(InRegion(l.circles, r.sets, x, y)) << "region " << r.sets;
      EXPECT_NEAR(x, best.x, 1e-9) << "region " << r.sets;
      EXPECT_NEAR(y, best.y, 1e-9) << "region " << r.sets;
      if (c.percent) {
        EXPECT_NE(t.text.find(" %"), std::string::npos);
      }
    }
  }
}

TEST(set_layout, regions_too_small_for_their_text_get_a_leader) {
  struct Expected {
    const char* name;
    std::vector<unsigned> leaders;
  };
  // Region masks that need a leader: 7 is the part common to three sets, 3 the part common to two.
  // The first case expects none, so a needless leader fails as well.
  const Expected expected[] = {
      {"three_crossing", {}},
      {"tiny_triple_region", {7}},
      {"two_sets_with_a_sliver", {3}},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const auto c = std::find_if(Cases().begin(), Cases().end(),
                                [&](const Case& k) { return std::string(k.name) == e.name; });
    // Stops a misspelt case name from dereferencing the end iterator below.
    ASSERT_NE(c, Cases().end());
    const DiagramLayout l = LayOut(*c);
    std::vector<unsigned> regions;
    for (const DiagramLine& line : l.leaders) regions.push_back(line.region);
    EXPECT_EQ(regions, e.leaders);
  }
}

// Every text and circle inside the picture; names beside their own
// circle, clear of the other circles where there is room, and no two
// texts on top of each other.
TEST(set_layout, texts_stay_in_the_picture_and_apart) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const DiagramLayout l = LayOut(c);
    const double f = l.font_size, margin = kMarginPoints * l.dpi / 72;
    for (const LayoutCircle& circle : l.circles) {
      // An empty set's circle has no extent to keep within the margins, though its name is still
      // checked below.
      if (!(circle.r > 0)) continue;
      EXPECT_GE(circle.x - circle.r, margin - 1e-6);
      EXPECT_LE(circle.x + circle.r, l.width - margin + 1e-6);
      EXPECT_GE(circle.y - circle.r, margin - 1e-6);
      EXPECT_LE(circle.y + circle.r, l.height - margin + 1e-6);
    }
    std::size_t names = 0;
    for (std::size_t i = 0; i < l.texts.size(); ++i) {
      const DiagramText& t = l.texts[i];
      const TextBox b = BoxOf(t, f);
      EXPECT_GE(b.x0, margin - 1e-9) << t.text;
      EXPECT_LE(b.x1, l.width - margin + 1e-9) << t.text;
      EXPECT_GE(b.y0, margin - 1e-9) << t.text;
      EXPECT_LE(b.y1, l.height - margin + 1e-9) << t.text;
      // One case has a set named "C\nD"; its line break must be gone from the text that is laid
      // out.
      EXPECT_EQ(t.text.find('\n'), std::string::npos);
      for (std::size_t j = i + 1; j < l.texts.size(); ++j) {
        const TextBox o = BoxOf(l.texts[j], f);
        // Two boxes overlap when they do so in both x and y. The strict comparisons allow boxes
        // that just touch, and starting j at i + 1 tests each pair once.
        EXPECT_FALSE(b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1)
            << t.text << " meets " << l.texts[j].text;
      }
      if (t.circle == 0) continue;
      ++names;
      // `circle` counts from 1, with 0 for a region's text, so the index is one less.
      const LayoutCircle& own = l.circles[static_cast<std::size_t>(t.circle - 1)];
      EXPECT_GE(DistanceToBox(own.x, own.y, b), own.r) << t.text << " inside its own circle";
      EXPECT_LE(DistanceToBox(own.x, own.y, b), own.r + 2 * f) << t.text << " far from its circle";
      // Only here are names held clear of the other circles: in crowded cases there may be no
      // room. The name goes through std::string because comparing char pointers would compare
      // addresses.
      if (std::string(c.name) == "three_crossing") {
        for (const LayoutCircle& other : l.circles) {
          EXPECT_GE(DistanceToBox(other.x, other.y, b), other.r) << t.text;
        }
      }
    }
    // Every set keeps its name in the picture, the empty one included.
    EXPECT_EQ(names, c.diagram.names.size());
  }
}

TEST(set_layout, one_scale_serves_a_batch_and_an_empty_set_draws_no_circle) {
  const SetDiagram& small = Cases()[0].diagram;
  SetDiagram big = small;
  // Positions and radii grow alike, so `big` is the same drawing at ten times the size.
  for (SetCircle& c : big.circles) c = {10 * c.x, 10 * c.y, 10 * c.r};
  const DiagramStyle style;
  // The larger diagram has the smaller scale, so it fills the width, while the small one is drawn
  // at a tenth of its size.
  const Extended k = std::min(FitSetScale(small, style), FitSetScale(big, style));
  const DiagramLayout a = LayOutSetDiagram(small, style, k), b = LayOutSetDiagram(big, style, k);
  EXPECT_NEAR(b.width, style.width, 1e-6);
  EXPECT_NEAR(b.circles[0].r / a.circles[0].r, 10, 1e-9);
  EXPECT_NEAR(b.circles[2].y - b.circles[0].y, 10 * (a.circles[2].y - a.circles[0].y), 1e-6);
  // The third circle's centre is at y = -5, below the first one's at 0, so in pixels its y must be
  // the larger.
  EXPECT_GT(b.circles[2].y, b.circles[0].y);  // y upwards in the diagram, downwards in pixels

  const std::string three = DiagramSvg(LayOut(Cases()[0]));
  EXPECT_NE(three.find("fill=\"#009E73\" fill-opacity"), std::string::npos);  // the third circle

  const Case& empty = Cases()[5];
  // Guards the fixed position 5: if the list is reordered, this fails instead of a puzzling circle
  // count below.
  ASSERT_EQ(std::string(empty.name), "an_empty_set");
  const std::string svg = DiagramSvg(LayOut(empty));
  std::size_t circles = 0;
  for (std::size_t at = 0; (at = svg.find("<circle", at)) != std::string::npos; ++at) ++circles;
  // Two circles for three sets: the one of radius 0 is left out, yet its name is still written.
  EXPECT_EQ(circles, 2u);
  EXPECT_NE(svg.find(">Nobody</text>"), std::string::npos);
}

TEST(set_layout, titles_and_texts_in_words) {
  const SetDiagram& three = Cases()[0].diagram;
  // The title gives whole sets and whole overlaps, not separate regions: A is 75 + 25 + 15 + 5 =
  // 120, and A&B is 25 + 5 = 30 because it takes in the part shared by all three.
  EXPECT_EQ(SetDiagramTitle(three), "A 120, B 80, C 60, shared A&B 30, A&C 20, B&C 10, A&B&C 5");
  const SetDiagram two = Fixture({"Cats", ""}, {{0, 0, 5}, {6, 0, 4}}, {90, 50, 30});
  // A set without a name is called by its number, and with two sets the one overlap needs no
  // names.
  EXPECT_EQ(SetDiagramTitle(two), "Cats 120, set 2 80, 30 shared");
  const std::vector<std::string> shares = SetRegionTexts(two, true);
  // Shares of the total 90 + 50 + 30 = 170: 30 / 170 is 17.647 %. Each is rounded by itself, so
  // together they make 99.9, not 100.
  EXPECT_EQ(shares, (std::vector<std::string>{"52.9 %", "29.4 %", "17.6 %"}));
  const SetDiagram empty = Fixture({"A", "B"}, {{0, 0, 5}, {6, 0, 4}}, {90, 0, 1e-7L});
  // A region of size 0 gives an empty string rather than being dropped, so the texts keep the
  // order of the regions.
  EXPECT_EQ(SetRegionTexts(empty, false), (std::vector<std::string>{"90", "", "1E-7"}));
}

}  // namespace
