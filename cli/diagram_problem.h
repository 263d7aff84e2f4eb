// One diagram problem, from the words of the command line or of a batch
// line, in either notation:
//   positional, two sets:   120 80 30            (SIZE1 SIZE2 OVERLAP)
//   by name, two or three:  A=120 B=80 A&B=30    (inclusive, or --disjoint)
// Two sets are solved exactly (diagram/diagram_solve.h) and answered as
// the two-set form answers them, the names as their labels; three sets are
// fitted (diagram/three_fit.h) and answered with every region's figures.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/diagram_pieces.h"
#include "cli/options.h"
#include "diagram/diagram_answer.h"
#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"
#include "diagram/set_diagram.h"

struct DiagramProblem {
  std::string error;  // one sentence when there is no diagram, with its status
  int status = 0;
  // Set where the notation gave the message its own words ("No solution:
  // ..."): shown without the program's name.
  bool answer_words = false;
  Diagram two;                     // two sets
  std::optional<SetDiagram> sets;  // three sets
  DiagramStyle style;
};

// Whether the words name their sets (any word holds '=').
bool NamesItsSets(std::span<const std::string_view> values) noexcept;

// Solves the values. `style` is the picture's style the options give; the
// notation's names become the labels of two sets.
DiagramProblem SolveDiagramWords(std::span<const std::string_view> values, const DiagramSettings& d,
                                 const DiagramStyle& style);

// Refuses the options that mean nothing for three sets (--explain, --gap),
// and --labels for sets named by their words: "" or the reason.
std::string OptionsProblem(const DiagramSettings& d, bool named, bool three);

// The scale at which the problem's circles fill the picture's width.
Extended ProblemFitScale(const DiagramProblem& p);
// Pixels per unit: --scale's, else `fitted` when given, else the problem's own.
Extended ProblemScale(const DiagramSettings& d, const DiagramProblem& p,
                      std::optional<Extended> fitted);

DiagramLayout LayOutProblem(const DiagramProblem& p, Extended pixels_per_unit);

// The answer for a person (the lines of one run) and for a program (JSON).
std::string ProblemText(const DiagramProblem& p, const DiagramExplanation* e);
std::string ProblemJson(const DiagramProblem& p, const DiagramExplanation* e);
// A batch line's answer without JSON: "CASE R1 R2 D OVERLAP RESIDUAL" for
// two sets, "fit DIAGERROR STRESS X1 Y1 R1 X2 Y2 R2 X3 Y3 R3" for three.
std::string ProblemLine(const DiagramProblem& p, const DiagramExplanation* e);

// The picture in one format to `target`, as WriteDiagramPicture does.
PictureOutcome WriteProblemPicture(PictureFormat f, const std::string& target,
                                   const DiagramProblem& p, const DiagramLayout& layout);

// The names a batch's picture file is named by, in order (none for two
// sets without labels).
std::vector<std::string> PictureNames(const DiagramProblem& p);
