#include "diagram/set_answer.h"

#include "diagram/diagram_answer.h"
#include "diagram/label_text.h"
#include "diagram/set_layout.h"
#include "numeric/round_trip_text.h"

namespace {

constexpr std::size_t kKeyWidth = 10;  // the column the values start in

// Emptiness is tested after SetNameText, so a name it reduces to nothing gets its number too,
// counted from 1.
std::string ShownName(const SetDiagram& g, std::size_t i) {
  const std::string name = SetNameText(g.names[i]);
  return name.empty() ? "set " + std::to_string(i + 1) : name;
}

std::string RegionName(const SetDiagram& g, unsigned sets) {
  std::string name;
  for (std::size_t i = 0; i < g.names.size(); ++i) {
    // Bit i stands for set i: sets = 5 (0b101) takes names 0 and 2, giving "A&C".
    if ((sets & (1u << i)) == 0) continue;
    if (!name.empty()) name += '&';
    name += ShownName(g, i);
  }
  return name;
}

}  // namespace

std::string SetDiagramText(const SetDiagram& g) {
  std::string out;
  const auto line = [&](const std::string& key, const std::string& value) {
    // The newline goes before each line but the first, so the text ends without one.
    if (!out.empty()) out += '\n';
    out += key;
    // "circle" gets 4 spaces and "diagError" 1; a key of 10 characters or more would still get
    // one.
    out.append(key.size() < kKeyWidth ? kKeyWidth - key.size() : 1, ' ');
    out += value;
  };
  for (std::size_t i = 0; i < g.circles.size(); ++i) {
    const SetCircle& c = g.circles[i];
    line("circle", ShownName(g, i) + ": " + RoundTripText(c.x) + " " + RoundTripText(c.y) + " " +
                       RoundTripText(c.r));
  }
  for (const RegionFigure& r : g.regions) {
    line("region", RegionName(g, r.sets) + ": asked " + RoundTripText(r.asked) + ", fitted " +
                       RoundTripText(r.fitted));
  }
  line("diagError", RoundTripText(g.diag_error));
  line("stress", RoundTripText(g.stress));
  for (const std::string& note : g.notes) line("note", note);
  return out;
}

std::string SetDiagramJson(const SetDiagram& g) {
  std::vector<std::string> names;
  // Quoted once here, then reused as finished JSON below.
  for (const std::string& n : g.names) names.push_back(JsonString(ValidUtf8(n)));
  std::string out = "{\"sets\":[";
  for (std::size_t i = 0; i < names.size(); ++i) out += (i > 0 ? "," : "") + names[i];
  out += "],\"circles\":[";
  for (std::size_t i = 0; i < g.circles.size(); ++i) {
    const SetCircle& c = g.circles[i];
    if (i > 0) out += ',';
    // A circle beyond the last name gets a bare null.
    out += "{\"set\":" + (i < names.size() ? names[i] : "null") + ",\"x\":" + JsonNumber(c.x) +
           ",\"y\":" + JsonNumber(c.y) + ",\"r\":" + JsonNumber(c.r) + "}";
  }
  out += "],\"regions\":[";
  for (std::size_t k = 0; k < g.regions.size(); ++k) {
    const RegionFigure& r = g.regions[k];
    if (k > 0) out += ',';
    out += "{\"sets\":[";
    // The index can't decide the comma, as a region's first set need not be set 0.
    bool first = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if ((r.sets & (1u << i)) == 0) continue;
      if (!first) out += ',';
      first = false;
      out += names[i];
    }
    out += "],\"asked\":" + JsonNumber(r.asked) + ",\"fitted\":" + JsonNumber(r.fitted) + "}";
  }
  out += "],\"diagError\":" + JsonNumber(g.diag_error) + ",\"stress\":" + JsonNumber(g.stress);
  out += ",\"notes\":[";
  for (std::size_t i = 0; i < g.notes.size(); ++i) {
    if (i > 0) out += ',';
    out += JsonString(g.notes[i]);
  }
  out += "]}";
  return out;
}
