// The three-set fit as a filter, for the peers' comparison
// (bench/peers/three_sets.py): one problem a line on standard input, seven
// disjoint sizes in matplotlib-venn's order (only A, only B, A&B, only C,
// A&C, B&C, A&B&C), one JSON object a line on standard output:
//   {"circles": [{"x": .., "y": .., "r": ..} x3], "diagError": .., "stress": ..,
//    "fitted": [7 areas], "notes": [..]}
// or {"error": "reason"} for an invalid line. With --time it prints only the
// mean time of one fit over every line, repeated. With --regions each line
// holds three circles instead ("x y r x y r x y r", any layout, a peer's
// too) and the answer is their seven region areas (diagram/three_regions.h),
// one line of numbers.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/three_fit.h"
#include "diagram/three_regions.h"

namespace {

std::string Number(Extended v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", v);
  return text;
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const bool timing = argc > 1 && std::strcmp(argv[1], "--time") == 0;
  if (argc > 1 && std::strcmp(argv[1], "--regions") == 0) {
    std::string text;
    while (std::getline(std::cin, text)) {
      std::istringstream in(text);
      std::array<SetCircle, 3> c{};
      bool ok = true;
      for (SetCircle& k : c) ok = ok && static_cast<bool>(in >> k.x >> k.y >> k.r);
      if (!ok) continue;
      const std::array<Extended, 7> area = ThreeRegionAreas(c);
      std::string out;
      for (Extended a : area) out.append(out.empty() ? "" : " ").append(Number(a));
      std::printf("%s\n", out.c_str());
    }
    return 0;
  }
  std::vector<std::array<Extended, 7>> problems;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::array<Extended, 7> sizes{};
    bool ok = true;
    for (Extended& s : sizes) ok = ok && static_cast<bool>(in >> s);
    if (!ok) continue;
    problems.push_back(sizes);
  }
  const std::vector<std::string> names = {"A", "B", "C"};
  if (timing) {
    const auto start = std::chrono::steady_clock::now();
    int fits = 0;
    for (int round = 0; round < 5; ++round) {
      for (const auto& sizes : problems) {
        if (ThreeSetsProblem(names, sizes) == nullptr) {
          FitThreeSets(names, sizes);
          ++fits;
        }
      }
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    std::printf("%d fits, %.1f us a fit\n", fits, spent.count() / fits * 1e6);
    return 0;
  }
  for (const auto& sizes : problems) {
    if (const char* reason = ThreeSetsProblem(names, sizes)) {
      std::printf("{\"error\": %s}\n", Quoted(reason).c_str());
      continue;
    }
    const SetDiagram g = FitThreeSets(names, sizes);
    std::string out = "{\"circles\": [";
    for (std::size_t i = 0; i < g.circles.size(); ++i) {
      const SetCircle& c = g.circles[i];
      out += (i ? ", " : "") + std::string("{\"x\": ") + Number(c.x) + ", \"y\": " + Number(c.y) +
             ", \"r\": " + Number(c.r) + "}";
    }
    out += "], \"diagError\": " + Number(g.diag_error) + ", \"stress\": " + Number(g.stress) +
           ", \"fitted\": [";
    for (std::size_t m = 0; m < g.regions.size(); ++m)
      out += (m ? ", " : "") + Number(g.regions[m].fitted);
    out += "], \"notes\": [";
    for (std::size_t n = 0; n < g.notes.size(); ++n) out += (n ? ", " : "") + Quoted(g.notes[n]);
    std::printf("%s]}\n", out.c_str());
  }
  return 0;
}
