/*
 * Turns diagram settings into a picture style, reads three sizes, maps solver outcomes to exit
 * statuses and messages, and sends a laid-out picture to its target. Failures come back as text,
 * with an empty string for success; the picture writer pairs that text with an exit status. It
 * checks the picture's size first, then draws the bytes, and writes only once they exist.
 */
#include "cli/diagram_pieces.h"

#include <optional>

#include "cli/excerpt.h"
#include "cli/message.h"
#include "cli/picture_output.h"
#include "cli/solver.h"
#include "diagram/diagram_pictures.h"
#include "diagram/label_text.h"
#include "numeric/exact_number.h"

DiagramStyle StyleOf(const DiagramSettings& d) {
  DiagramStyle style;
  // Zero or less counts as not given, so the style keeps its own default.
  if (d.width > 0) style.width = d.width;
  if (d.dpi > 0) style.dpi = d.dpi;
  if (d.labels) SplitDiagramNames(*d.labels, style.name1, style.name2);
  style.percent = d.percent;
  return style;
}

void SplitDiagramNames(std::string_view text, std::string& a, std::string& b) {
  const std::string valid = ValidUtf8(text);
  const std::size_t comma = valid.find(',');
  // Without a comma, find gives npos and substr takes the whole text, so "A" yields A and an empty
  // second name; "A,B,C" yields A and "B,C".
  a = valid.substr(0, comma);
  b = comma == std::string::npos ? "" : valid.substr(comma + 1);
}

// Indexes the first three texts, so the caller must have checked the count. It stops at the first
// failure, and sizes read before that stay written in `sizes`.
std::string ReadDiagramSizes(std::span<const std::string_view> texts, DiagramSizes& sizes) {
  static constexpr const char* kNames[] = {"SIZE1", "SIZE2", "OVERLAP"};
  Extended* targets[] = {&sizes.size1, &sizes.size2, &sizes.overlap};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<Extended> v = ReadExactNumber(texts[i]);
    if (!v) return std::string(kNames[i]) + " " + Quoted(texts[i]) + " is not a number";
    *targets[i] = *v;
  }
  return "";
}

int DiagramStatus(DiagramOutcome outcome) {
  switch (outcome) {
    case DiagramOutcome::kSolved:
      return kExitOk;
    case DiagramOutcome::kNoSolution:
      return kExitNoSolution;
    case DiagramOutcome::kInvalid:
      return kExitUsage;
    case DiagramOutcome::kOutOfRange:
      break;
  }
  return kExitFault;
}

std::string DiagramMessage(const DiagramResult& r) {
  if (r.outcome == DiagramOutcome::kNoSolution) return "No solution: " + r.reason;
  return r.reason;
}

Extended DiagramScale(const DiagramSettings& d, const Diagram& g, const DiagramStyle& style) {
  // Pixels per inch divided by units per inch gives pixels per unit: 96 dpi at --scale 10 gives
  // 9.6.
  return d.scale ? static_cast<Extended>(style.dpi) / *d.scale : FitScale(g, style);
}

PictureOutcome WriteDiagramPicture(PictureFormat f, const std::string& target,
                                   const DiagramLayout& layout,
                                   const std::function<std::string()>& tikz) {
  if (!(layout.width <= kMaxPictureSide && layout.height <= kMaxPictureSide)) {
    return {"the picture would be " + std::to_string(static_cast<long long>(layout.width)) +
                " by " + std::to_string(static_cast<long long>(layout.height)) + " pixels, so " +
                TargetName(target) + " was not written: choose a larger --scale",
            kExitUsage};
  }
  std::string error;
  std::optional<std::string> bytes;
  switch (f) {
    case PictureFormat::kSvg:
      bytes = DiagramSvg(layout);
      break;
    case PictureFormat::kTikz:
      bytes = tikz();
      break;
    case PictureFormat::kPng:
      bytes = DiagramPng(layout, error);
      break;
    case PictureFormat::kPdf:
      bytes = DiagramPdf(layout, error);
      break;
  }
  if (!bytes) return {"cannot draw " + TargetName(target) + ": " + error, kExitIo};
  if (std::string failed = WritePicture(target, *bytes); !failed.empty()) {
    return {std::move(failed), kExitIo};
  }
  return {};
}

std::string UnavailableFormat(PictureFormat f) {
  constexpr const char* kNoRaster =
      "this build draws no PNG or PDF (it was built without cairo); --svg and --tikz work";
  constexpr const char* kNoPdf =
      "the Windows build draws no PDF (Windows has no PDF writer for it); --png, --svg and "
      "--tikz work";
  if (f == PictureFormat::kPng && !DiagramDrawsPng()) return kNoRaster;
  // Whether PNG can be drawn tells the two causes apart: if it can, the reason is Windows; if
  // neither format can, it is the missing cairo.
  if (f == PictureFormat::kPdf && !DiagramDrawsPdf()) return DiagramDrawsPng() ? kNoPdf : kNoRaster;
  return "";
}
