// A diagram's layout as a picture in one of four formats. Every format
// draws the same: a white page, two translucent filled circles with
// outlines (circle 1 blue, circle 2 orange), the set names in their
// circle's colour, the region sizes in dark grey, leader lines to the
// sizes placed below. Labels are escaped for each format's language.
#pragma once

#include <optional>
#include <string>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"

// SVG 1.1, the physical size in inches (width / dpi) over a viewBox in pixels.
std::string DiagramSvg(const DiagramLayout& layout);

// A LaTeX `tikzpicture` in inches (TikZ's y axis points up), with the
// exact geometry, as DiagramJson writes it, in comments at the top:
//   % r1 6.1803872323710338431
//   % unit 0.0394 in       (one unit of the radii's length, in inches)
std::string DiagramTikz(const Diagram& diagram, const DiagramLayout& layout);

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

// The colours, as 0xRRGGBB, and the fill's opacity.
inline constexpr unsigned kCircleColour[2] = {0x0072B2, 0xE69F00};
inline constexpr unsigned kSizeTextColour = 0x222222;
inline constexpr double kFillOpacity = 0.35;
