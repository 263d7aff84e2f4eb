/*
 * Turns a solved diagram into what the user reads. ExplainDiagram gathers the sensitivity figures
 * and the note sentences; DiagramAnswerText and DiagramJson then write the diagram as aligned
 * lines or as one JSON object. Both take the explanation by pointer and leave its part out when
 * that is null. Results are written with round-trip digits, while figures inside sentences are
 * shortened to a few.
 */
#include "diagram/diagram_answer.h"

#include <cmath>

#include "diagram/label_text.h"
#include "geometry/exact_area.h"
#include "numeric/round_trip_text.h"
#include "numeric/significant_text.h"

namespace {

constexpr int kNoteDigits = 3;  // significant digits of the figures in sentences

std::string Short(Extended value) { return SignificantText(value, kNoteDigits, '.'); }

// Takes a ratio, not a percentage: 0.0123 gives "+1.23 %". Only a value above 0 gets the plus
// sign; zero has none.
std::string Percent(Extended relative) {
  const Extended p = 100 * relative;
  std::string text = p > 0 ? "+" : "";
  text += Short(p);
  text += " %";
  return text;
}

void PixelNotes(const Diagram& g, const DiagramLayout& layout, std::vector<std::string>& notes) {
  const Extended k = layout.pixels_per_unit;
  for (int i = 0; i < 2; ++i) {
    // The diameter in pixels: a radius of 0.004 at 100 pixels per unit is 0.8 px across and gets
    // the note.
    const Extended across = 2 * (i == 0 ? g.r1 : g.r2) * k;
    if (across < 1) {
      notes.push_back("At this size circle " + std::to_string(i + 1) + " is " + Short(across) +
                      " px across, less than a pixel.");
    }
  }
  const LensGaps gaps = ExactGaps(g.r1, g.r2, g.d);
  // Both gaps must be positive here, so a lens whose circles merely touch gets neither note. The
  // two tests inside are independent, and a tiny circle can earn both.
  if (g.kind == DiagramCase::kLens && gaps.outer > 0 && gaps.inner > 0) {
    if (gaps.outer * k < 1) {
      notes.push_back("At this size the overlap is " + Short(gaps.outer * k) +
                      " px wide, too thin to show faithfully: the circles look as if they touch.");
    }
    if (gaps.inner * k < 1) {
      notes.push_back("At this size the smaller circle reaches " + Short(gaps.inner * k) +
                      " px out of the larger, too little to show faithfully: it looks nested.");
    }
  }
  // For circles apart the outer gap is negative, hence the sign change. Circles that touch because
  // no gap was asked for get no note.
  if (g.kind == DiagramCase::kApart && g.sizes.gap > 0 && -gaps.outer * k < 1) {
    notes.push_back("At this size the gap is " + Short(-gaps.outer * k) +
                    " px, too narrow to show: the circles look as if they touch.");
  }
}

// The relative change of the overlap for one unit in the last place of d:
// where it is large the overlap asked for lies between two distances.
Extended OverlapPerUlp(const Diagram& g) {
  // A small step in d changes the lens area by the chord's length times that step. With a chord of
  // 2, a step of 1e-18 and an overlap of 0.001 the relative change is 2e-15, enough for the note
  // in ExplainDiagram.
  const Extended chord = ExactLensWithChord(g.r1, g.r2, g.d).chord;
  const Extended ulp = std::nextafter(g.d, INFINITY) - g.d;
  return chord * ulp / g.sizes.overlap;
}

std::string Pair(Extended x, Extended y) { return JsonNumber(x) + "," + JsonNumber(y); }

}  // namespace

std::string JsonNumber(Extended value) {
  // JSON has no infinity or NaN, so both become null.
  return std::isfinite(value) ? RoundTripText(value) : "null";
}

DiagramExplanation ExplainDiagram(const Diagram& g, const DiagramLayout& layout) {
  DiagramExplanation e;
  switch (g.kind) {
    case DiagramCase::kLens:
      e.has_condition = true;
      e.condition = DiagramCondition(g);
      // The factors ask for 1 % more and 1 % less overlap; a shift is NaN where no lens answers,
      // and the writers test for that.
      e.shift_up = DistanceShift(g, 1.01L);
      e.shift_down = DistanceShift(g, 0.99L);
      if (const Extended step = OverlapPerUlp(g); step > 1e-15L) {
        e.notes.push_back(
            "The distance is as near as an extended real comes: one unit in its last "
            "place changes the overlap by " +
            Short(100 * step) + " %.");
      }
      // Two circles that cross meet in two points; a single one means they were placed touching.
      if (g.points.size() == 1) {
        e.notes.push_back(
            "The overlap lies within rounding of the smaller size: the circles are drawn "
            "touching from inside, the nearest they come to it.");
      }
      break;
    case DiagramCase::kNested:
      e.notes.push_back("The smaller set lies wholly inside the larger: any distance from 0 to " +
                        RoundTripText(g.d_high) +
                        " fits, and the smaller circle is drawn touching the larger from inside.");
      break;
    case DiagramCase::kApart:
      e.notes.push_back("The sets share nothing: any distance from " + RoundTripText(g.d_low) +
                        " up fits, and the circles are drawn " +
                        (g.sizes.gap > 0 ? "with the gap asked for."
                                         : "touching from outside (--gap sets a gap)."));
      break;
    case DiagramCase::kEqual:
      e.notes.push_back("The two sets are the same: the circles coincide.");
      break;
  }
  // Runs for every case and after the switch, so the notes on pixels follow those on the geometry.
  PixelNotes(g, layout, e.notes);
  return e;
}

std::string DiagramAnswerText(const Diagram& g, const DiagramExplanation* e) {
  std::string out;
  // The line break goes before each line but the first, so the text ends without one.
  const auto line = [&](const char* key, const std::string& value) {
    if (!out.empty()) out += '\n';
    out += key;
    // Pads the key to ten columns. The subtraction is unsigned, so a key may not exceed 10
    // characters, and needs 9 or fewer to leave a space; "condition" has exactly 9.
    out.append(10 - std::string(key).size(), ' ');
    out += value;
  };
  line("case", DiagramCaseName(g.kind));
  line("r1", RoundTripText(g.r1));
  line("r2", RoundTripText(g.r2));
  line("d", RoundTripText(g.d));
  line("centre1", "0 0");
  line("centre2", RoundTripText(g.d) + " 0");
  std::string points;
  for (const DiagramPoint& p : g.points) {
    if (!points.empty()) points += ", ";
    points += RoundTripText(p.x) + " " + RoundTripText(p.y);
  }
  line("points", points.empty() ? "none" : points);
  line("overlap", RoundTripText(g.overlap));
  line("residual", RoundTripText(g.residual));
  // Only these two cases leave the distance free within a range; apart circles may have no upper
  // end, written as "or more".
  if (g.kind == DiagramCase::kNested || g.kind == DiagramCase::kApart) {
    line("fits", std::isinf(g.d_high) ? RoundTripText(g.d_low) + " or more"
                                      : RoundTripText(g.d_low) + " to " + RoundTripText(g.d_high));
  }
  if (e != nullptr) {
    if (e->has_condition) {
      // Each shift is written only if it exists, and the comma only between two of them.
      std::string text = Short(e->condition) + ": ";
      if (!std::isnan(e->shift_up)) text += "1 % more overlap moves d by " + Percent(e->shift_up);
      if (!std::isnan(e->shift_up) && !std::isnan(e->shift_down)) text += ", ";
      if (!std::isnan(e->shift_down)) text += "1 % less by " + Percent(e->shift_down);
      if (std::isnan(e->shift_up) && std::isnan(e->shift_down)) text += "no lens 1 % away";
      line("condition", text);
    }
    for (const std::string& note : e->notes) line("note", note);
  }
  return out;
}

std::string DiagramJson(const Diagram& g, const DiagramStyle& style, const DiagramExplanation* e) {
  // Each value is written once, however often the object repeats it.
  const std::string d = JsonNumber(g.d);
  std::string out = "{\"case\":\"";
  out += DiagramCaseName(g.kind);
  out += "\",\"r1\":" + JsonNumber(g.r1) + ",\"r2\":" + JsonNumber(g.r2) + ",\"d\":" + d;
  out += ",\"centre1\":[0,0],\"centre2\":[" + d + ",0],\"points\":[";
  // Mirrored points share their digits, so each number is formatted once and the second y is the
  // first with a minus sign in front. This relies on the first point having the y that is not
  // negative.
  if (g.points.size() == 2 && g.points[0].x == g.points[1].x && g.points[0].y == -g.points[1].y) {
    const std::string x = JsonNumber(g.points[0].x), y = JsonNumber(g.points[0].y);
    out += "[" + x + "," + y + "],[" + x + ",-" + y + "]";
  } else {
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      if (i > 0) out += ',';
      out += "[" + Pair(g.points[i].x, g.points[i].y) + "]";
    }
  }
  out += "],\"overlap\":" + JsonNumber(g.overlap) + ",\"residual\":" + JsonNumber(g.residual);
  // An end of the range equal to d reuses its text; an infinite upper end comes out as null.
  out += ",\"d_range\":[" + (g.d_low == g.d ? d : JsonNumber(g.d_low)) + "," +
         (g.d_high == g.d ? d : JsonNumber(g.d_high)) + "]";
  out += ",\"sizes\":[" + JsonNumber(g.sizes.size1) + "," + JsonNumber(g.sizes.size2) + "," +
         JsonNumber(g.sizes.overlap) + "]";
  // One name is enough for the pair to be written, so the position in the array still tells which
  // circle a label belongs to.
  if (!style.name1.empty() || !style.name2.empty()) {
    out += ",\"labels\":[" + JsonString(style.name1) + "," + JsonString(style.name2) + "]";
  }
  if (e != nullptr) {
    // The keys stay present in every case: a missing condition or a NaN shift is null, and no
    // notes give an empty array.
    out += ",\"condition\":" + (e->has_condition ? JsonNumber(e->condition) : "null");
    out +=
        ",\"shift_up\":" + JsonNumber(e->shift_up) + ",\"shift_down\":" + JsonNumber(e->shift_down);
    out += ",\"notes\":[";
    for (std::size_t i = 0; i < e->notes.size(); ++i) {
      if (i > 0) out += ',';
      out += JsonString(e->notes[i]);
    }
    out += "]";
  }
  out += "}";
  return out;
}
