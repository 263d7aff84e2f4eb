// What the diagram command reads from its words, and the pieces that a
// single diagram and a batch share: reading sizes, the status of an
// outcome, writing a picture.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"
#include "numeric/extended.h"

inline constexpr std::string_view kDiagramPrefix = "lenscalc-cli: ";
// The most threads --jobs takes.
inline constexpr int kMaxJobs = 256;
// The largest picture side drawn, in pixels: beyond it a --scale is a slip.
inline constexpr double kMaxPictureSide = 1e6;

enum class PictureFormat { kSvg, kPng, kPdf, kTikz };
inline constexpr const char* kPictureExtensions[] = {"svg", "png", "pdf", "tikz"};

struct DiagramOptions {
  bool json = false;
  bool explain = false;
  bool batch = false;
  Extended gap = 0;
  std::optional<Extended> scale;  // units per inch
  DiagramStyle style;
  std::vector<std::pair<PictureFormat, std::string>> files;  // --svg FILE and the like
  std::string out_dir;
  std::vector<PictureFormat> formats;
  std::vector<std::string_view> values;
  int jobs = 0;  // --jobs N: threads of a batch (0 until read: one per processor)
};

// The options and values of "diagram ...": an empty string when they read,
// else the reason; `help` set for --help.
//   {"--json", "120", "80", "30"} -> "", json set, three values
//   {"--size", "0", "1", "2", "3"} -> "--size needs a number from 1 to 32767, not \"0\""
std::string ParseDiagramOptions(std::span<const std::string_view> words, DiagramOptions& o,
                                bool& help);

// "A,B" -> A and B; the text after the first comma is the second name
// (bytes that are not UTF-8 become U+FFFD).
void SplitDiagramNames(std::string_view text, std::string& a, std::string& b);

// The three values read as exact numbers: an empty string when they read,
// else the reason ("SIZE1 is not a number: \"x\"").
std::string ReadDiagramSizes(std::span<const std::string_view> texts, DiagramSizes& sizes);

// The exit status of an outcome, and its message ("No solution: ...").
int DiagramStatus(DiagramOutcome outcome);
std::string DiagramMessage(const DiagramResult& r);

// Pixels per unit: --scale's, or the scale that fits the picture's width.
Extended DiagramScale(const DiagramOptions& o, const Diagram& g, const DiagramStyle& style);

// Why a picture was not written, and the status that gives; an empty
// reason when it was.
struct PictureOutcome {
  std::string reason;
  int status = 0;
};

// The picture in one format, written safely: a picture past
// kMaxPictureSide is refused (status 2), one that cannot be drawn or
// written gives status 6.
PictureOutcome WriteDiagramPicture(PictureFormat f, const std::string& path, const Diagram& g,
                                   const DiagramLayout& layout);
