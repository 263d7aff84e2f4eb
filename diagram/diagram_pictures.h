// A diagram's layout as a picture in one of four formats. Every format
// draws the same: a white page, two or three translucent filled circles
// with outlines (circle 1 blue, circle 2 orange, circle 3 bluish green; a
// circle of radius 0 is not drawn), the set names in their circle's
// colour, the region sizes in dark grey, leader lines to the sizes placed
// outside. Labels are escaped for each format's language.
#pragma once

#include <optional>
#include <string>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"
#include "diagram/set_diagram.h"

// SVG 1.1, the physical size in inches (width / dpi) over a viewBox in pixels.
std::string DiagramSvg(const DiagramLayout& layout);

// A LaTeX `tikzpicture` in inches (TikZ's y axis points up), with the
// exact geometry, as DiagramJson writes it, in comments at the top:
//   % r1 6.1803872323710338431
//   % unit 0.0394 in       (one unit of the radii's length, in inches)
std::string DiagramTikz(const Diagram& diagram, const DiagramLayout& layout);

// The same for a diagram of two or three sets at any positions, with its
// geometry in comments at the top:
//   % circle A 0 0 6.1803872323710332855       (x y r, y upwards)
//   % region A&B asked 30 fitted 29.999999999999999998
//   % diagError 2.1E-20
//   % stress 0
//   % unit 0.0394 units per inch
std::string SetDiagramTikz(const SetDiagram& diagram, const DiagramLayout& layout);

// The tikzpicture environment alone, from \begin to \end{tikzpicture}:
// what DiagramTikz and SetDiagramTikz write after their comments.
std::string TikzPicture(const DiagramLayout& layout);

// PNG (width x height pixels) and PDF (one page of width/dpi by height/dpi
// inches); nullopt when they cannot be drawn (a picture too large for
// memory), or the build does not draw the format, with the reason in
// `error`. cairo draws both; the Windows build draws PNG with Windows' own
// components and no PDF; a build without either draws neither.
std::optional<std::string> DiagramPng(const DiagramLayout& layout, std::string& error);
std::optional<std::string> DiagramPdf(const DiagramLayout& layout, std::string& error);
// Whether this build draws PNG, and PDF.
bool DiagramDrawsPng() noexcept;
bool DiagramDrawsPdf() noexcept;

// The colours, as 0xRRGGBB, and the fill's opacity: blue, orange and
// bluish green of the Okabe-Ito palette, told apart with every common
// colour-vision deficiency.
inline constexpr unsigned kCircleColour[3] = {0x0072B2, 0xE69F00, 0x009E73};
inline constexpr unsigned kSizeTextColour = 0x222222;
inline constexpr double kFillOpacity = 0.35;
