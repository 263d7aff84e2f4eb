// What a single diagram and a diagram batch share: the style the options
// give, reading the sizes, the status and message of an outcome, the scale,
// and writing a picture.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"
#include "numeric/extended.h"

// The largest picture side drawn, in pixels: beyond it a --scale is a slip.
inline constexpr double kMaxPictureSide = 1e6;

// The picture's style from the options (--size, --dpi, --labels, --percent).
DiagramStyle StyleOf(const DiagramSettings& d);

// "A,B" -> A and B; the text after the first comma is the second name
// (bytes that are not UTF-8 become U+FFFD).
void SplitDiagramNames(std::string_view text, std::string& a, std::string& b);

// The three values read as exact numbers: "" when they read, else the
// reason ("SIZE1 'x' is not a number").
std::string ReadDiagramSizes(std::span<const std::string_view> texts, DiagramSizes& sizes);

// The exit status of an outcome, and its message ("No solution: ...").
int DiagramStatus(DiagramOutcome outcome);
std::string DiagramMessage(const DiagramResult& r);

// Pixels per unit: --scale's, or the scale that fits the picture's width.
Extended DiagramScale(const DiagramSettings& d, const Diagram& g, const DiagramStyle& style);

// Why a picture was not written, and the status that gives; an empty
// reason when it was.
struct PictureOutcome {
  std::string reason;
  int status = 0;
};

// The picture in one format to `target` (a file, or "-"): a picture past
// kMaxPictureSide is refused (status 2), one that cannot be drawn or
// written gives status 6. `tikz` writes the TikZ picture, which carries
// the diagram's geometry besides the layout.
PictureOutcome WriteDiagramPicture(PictureFormat f, const std::string& target,
                                   const DiagramLayout& layout,
                                   const std::function<std::string()>& tikz);

// Why this build refuses the format (PNG and PDF without cairo, PDF on
// Windows), or "" when it draws it.
std::string UnavailableFormat(PictureFormat f);
