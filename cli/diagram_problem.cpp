/*
 * Solves a diagram given as three bare numbers or as NAME=SIZE words, and turns the result into
 * text, JSON, a batch line or a picture. SolveDiagramWords builds one DiagramProblem, which the
 * functions after it read; a non-empty error means it holds no diagram to show. Whether `sets` is
 * filled then picks the branch: three-set routines if it is, two-set routines on `two` if not.
 */
#include "cli/diagram_problem.h"

#include <stdexcept>

#include "cli/message.h"
#include "diagram/diagram_pictures.h"
#include "diagram/set_answer.h"
#include "diagram/set_layout.h"
#include "diagram/set_notation.h"
#include "diagram/three_fit.h"

// One '=' in any word is enough, so mixed words such as "A=120 80 30" go to the notation reader;
// an empty list gives false and then fails the count check.
bool NamesItsSets(std::span<const std::string_view> values) noexcept {
  for (const std::string_view v : values) {
    if (v.find('=') != std::string_view::npos) return true;
  }
  return false;
}

namespace {

DiagramProblem Refused(std::string reason, int status) {
  DiagramProblem p;
  p.error = std::move(reason);
  p.status = status;
  return p;
}

// Fills p.two on success, otherwise the error and its status, leaving p.two at its default.
void SolveTwo(const DiagramSizes& sizes, DiagramProblem& p) {
  DiagramResult r = SolveDiagram(sizes);
  if (r.outcome != DiagramOutcome::kSolved) {
    p.error = DiagramMessage(r);
    p.status = DiagramStatus(r.outcome);
    p.answer_words = r.outcome == DiagramOutcome::kNoSolution;
    return;
  }
  p.two = std::move(r.diagram);
}

}  // namespace

std::string OptionsProblem(const DiagramSettings& d, bool named, bool three) {
  if (named && d.labels) return "--labels names positional sizes; NAME=SIZE words name their sets";
  if (three && d.explain) {
    return "--explain is for two sets; a three-set answer gives every region's figures";
  }
  if (three && d.gap != 0) return "--gap is for two sets";
  return "";
}

DiagramProblem SolveDiagramWords(std::span<const std::string_view> values, const DiagramSettings& d,
                                 const DiagramStyle& style) {
  if (!NamesItsSets(values)) {
    if (values.size() != 3) {
      return Refused("diagram needs three values: SIZE1 SIZE2 OVERLAP, or NAME=SIZE words",
                     kExitUsage);
    }
    DiagramProblem p;
    p.style = style;
    DiagramSizes sizes;
    if (std::string e = ReadDiagramSizes(values, sizes); !e.empty()) {
      return Refused(std::move(e), kExitUsage);
    }
    sizes.gap = d.gap;
    SolveTwo(sizes, p);
    return p;
  }
  const SetNotationResult read =
      ReadSetNotation(values, d.disjoint ? SetSizeKind::kDisjoint : SetSizeKind::kInclusive);
  if (!read.error.empty()) return Refused(read.error, kExitUsage);
  // The number of sets is known only after the notation is read, so the options are checked here
  // rather than up front. Any count but three takes the two-set path.
  const bool three = read.sizes.names.size() == 3;
  if (std::string e = OptionsProblem(d, true, three); !e.empty()) {
    return Refused(std::move(e), kExitUsage);
  }
  DiagramProblem p;
  p.style = style;
  if (!three) {
    p.style.name1 = read.sizes.names[0];
    p.style.name2 = read.sizes.names[1];
    DiagramSizes sizes = TwoSetSizes(read.sizes);
    sizes.gap = d.gap;
    SolveTwo(sizes, p);
    return p;
  }
  // Three sets split into seven regions, one for each non-empty combination (2^3 - 1). A null from
  // ThreeSetsProblem lets the fit go ahead.
  const std::array<Extended, 7> regions = ThreeSetRegions(read.sizes);
  if (const char* problem = ThreeSetsProblem(read.sizes.names, regions)) {
    return Refused(problem, kExitUsage);
  }
  p.sets = FitThreeSets(read.sizes.names, regions);
  return p;
}

Extended ProblemFitScale(const DiagramProblem& p) {
  return p.sets ? FitSetScale(*p.sets, p.style) : FitScale(p.two, p.style);
}

Extended ProblemScale(const DiagramSettings& d, const DiagramProblem& p,
                      std::optional<Extended> fitted) {
  // An explicit --scale wins even over `fitted`; the problem's own fit is computed only when both
  // are missing.
  if (d.scale) return static_cast<Extended>(p.style.dpi) / *d.scale;
  return fitted ? *fitted : ProblemFitScale(p);
}

DiagramLayout LayOutProblem(const DiagramProblem& p, Extended pixels_per_unit) {
  return p.sets ? LayOutSetDiagram(*p.sets, p.style, pixels_per_unit)
                : LayOutDiagram(p.two, p.style, pixels_per_unit);
}

// `e` matters only for two sets; the three-set branch ignores it, in line with OptionsProblem
// refusing --explain there.
std::string ProblemText(const DiagramProblem& p, const DiagramExplanation* e) {
  return p.sets ? SetDiagramText(*p.sets) : DiagramAnswerText(p.two, e);
}

std::string ProblemJson(const DiagramProblem& p, const DiagramExplanation* e) {
  return p.sets ? SetDiagramJson(*p.sets) : DiagramJson(p.two, p.style, e);
}

std::string ProblemLine(const DiagramProblem& p, const DiagramExplanation* e) {
  if (p.sets) {
    const SetDiagram& s = *p.sets;
    std::string text = "fit " + JsonNumber(s.diag_error) + " " + JsonNumber(s.stress);
    for (const SetCircle& c : s.circles) {
      text += " " + JsonNumber(c.x) + " " + JsonNumber(c.y) + " " + JsonNumber(c.r);
    }
    for (const std::string& note : s.notes) text += " | " + note;
    return text;
  }
  const Diagram& g = p.two;
  std::string text = std::string(DiagramCaseName(g.kind)) + " " + JsonNumber(g.r1) + " " +
                     JsonNumber(g.r2) + " " + JsonNumber(g.d) + " " + JsonNumber(g.overlap) + " " +
                     JsonNumber(g.residual);
  if (e != nullptr) {
    for (const std::string& note : e->notes) text += " | " + note;
  }
  return text;
}

PictureOutcome WriteProblemPicture(PictureFormat f, const std::string& target,
                                   const DiagramProblem& p, const DiagramLayout& layout) {
  // The lambda captures by reference, which holds because WriteDiagramPicture calls it before
  // returning, and only for TikZ once the size check has passed.
  return WriteDiagramPicture(f, target, layout, [&] {
    return p.sets ? SetDiagramTikz(*p.sets, layout) : DiagramTikz(p.two, layout);
  });
}

std::vector<std::string> PictureNames(const DiagramProblem& p) {
  if (p.sets) return p.sets->names;
  std::vector<std::string> names;
  if (!p.style.name1.empty() || !p.style.name2.empty()) {
    // The first name goes in even when empty, so the second keeps its place: labels ",B" give an
    // empty name and B, while "A" gives A alone.
    names.push_back(p.style.name1);
    if (!p.style.name2.empty()) names.push_back(p.style.name2);
  }
  return names;
}
