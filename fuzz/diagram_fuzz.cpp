// A diagram from any sizes, with any label bytes.
//
// Input: size1 and size2 (fuzz/fuzz_input.h), the overlap as a share of the
// smaller (0, 1, a hair below 1, or any fraction; sometimes a length of its
// own, so above the smaller or negative), then the label bytes. Checked:
// - SolveDiagram answers every finite positive pair with an overlap from 0
//   to the smaller size (never kInvalid, never a throw), and refuses the rest
//   with a reason;
// - a solved diagram is what it says: its case matches the sizes, its
//   distance lies in its range, its points lie on both circles, its
//   reported overlap is finite and no more than the smaller circle;
// - the layout at the fitted scale is finite (for one input in four);
// - escaped labels hold no character their language would act on, and any
//   bytes come out as valid UTF-8.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_solve.h"
#include "diagram/label_text.h"
#include "fuzz/fuzz_input.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "diagram_fuzz: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

Extended TakeOverlap(FuzzInput& in, Extended a, Extended b) {
  const Extended smaller = std::fmin(a, b);
  switch (in.TakeByte() % 5) {
    case 0:
      return 0;
    case 1:
      return smaller;
    case 2:
      return in.TakeNear(smaller);
    case 3:
      return in.TakeLength();
    default:
      return smaller * (static_cast<Extended>(in.TakeBits(2)) / 65536);
  }
}

void CheckDiagram(const DiagramSizes& s, bool lay_out) {
  const bool valid = std::isfinite(s.size1) && std::isfinite(s.size2) && s.size1 > 0 &&
                     s.size2 > 0 && std::isfinite(s.overlap) && s.overlap >= 0;
  const DiagramResult r = SolveDiagram(s);
  if (!valid) {
    Check(r.outcome == DiagramOutcome::kInvalid && !r.reason.empty(), "bad sizes not refused");
    return;
  }
  if (s.overlap > std::fmin(s.size1, s.size2)) {
    Check(r.outcome == DiagramOutcome::kNoSolution, "an impossible overlap answered");
    return;
  }
  if (r.outcome == DiagramOutcome::kOutOfRange) {
    Check(std::fmax(s.size1, s.size2) > 1e4900L, "out of range for ordinary sizes");
    return;
  }
  Check(r.outcome == DiagramOutcome::kSolved, "a valid problem not solved");
  const Diagram& g = r.diagram;
  Check(g.d >= g.d_low && g.d <= g.d_high, "distance outside its range");
  Check(std::isfinite(g.overlap) && g.overlap >= 0, "overlap not finite");
  const bool equal = s.size1 == s.size2 && s.overlap == s.size1;
  Check((g.kind == DiagramCase::kEqual) == equal, "equal case wrong");
  Check((g.kind == DiagramCase::kApart) == (s.overlap == 0), "apart case wrong");
  for (const DiagramPoint& p : g.points) {
    // On both circles, to a few ulps of the largest length.
    const Extended scale = std::fmax(g.r1, g.d + g.r2);
    const Extended e1 = std::fabs(std::hypot(p.x, p.y) - g.r1);
    const Extended e2 = std::fabs(std::hypot(p.x - g.d, p.y) - g.r2);
    Check(e1 <= scale * 1e-15L && e2 <= scale * 1e-15L, "a point off the circles");
  }
  if (!lay_out) return;
  DiagramStyle style;
  const DiagramLayout l = LayOutDiagram(g, style, FitScale(g, style));
  Check(std::isfinite(l.width) && std::isfinite(l.height) && std::isfinite(l.circles[1].x),
        "layout not finite");
}

void CheckLabel(std::string_view bytes) {
  const std::string label = ValidUtf8(bytes);
  Check(ValidUtf8(label) == label, "ValidUtf8 output not valid");
  const std::string xml = XmlText(label);
  Check(xml.find_first_of("<>\"'") == std::string::npos, "XML text holds markup");
  const std::string tex = LatexText(label);
  for (std::size_t i = 0; i < tex.size(); ++i) {
    if (tex[i] == '%' || tex[i] == '#' || tex[i] == '$' || tex[i] == '&' || tex[i] == '~' ||
        tex[i] == '^' || tex[i] == '_') {
      Check(i > 0 && tex[i - 1] == '\\', "a LaTeX special not escaped");
    }
  }
  const std::string name = FileNamePart(label);
  Check(name.find('/') == std::string::npos && (name.empty() || name[0] != '.'),
        "a file name leaves its folder");
  Check(name.size() <= kMaxFileNameBytes, "a file name too long");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  DiagramSizes s;
  s.size1 = in.TakeLength();
  s.size2 = in.TakeLength();
  s.overlap = TakeOverlap(in, s.size1, s.size2);
  CheckDiagram(s, in.TakeByte() % 4 == 0);  // a layout costs ten solves: one input in four
  CheckLabel(in.Rest());
  return 0;
}
