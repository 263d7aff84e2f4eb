// The two text formats of a picture: SVG and TikZ.
#include <cstdio>
#include <string>

#include "diagram/diagram_answer.h"
#include "diagram/diagram_pictures.h"
#include "diagram/label_text.h"
#include "diagram/set_layout.h"
#include "numeric/round_trip_text.h"

namespace {

// At most six significant digits are kept: 123.456789 becomes 123.457.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The buffer holds exactly '#', six hex digits and the final null, so rgb must fit in 24 bits.
// Leading zeros are kept: 0x00A0FF gives #00A0FF.
std::string Colour(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb);
  return text;
}

// A text's circle counts from 1, with 0 selecting the neutral text colour, while the colour table
// counts from 0.
unsigned TextColour(const DiagramText& t) {
  return t.circle == 0 ? kSizeTextColour : kCircleColour[t.circle - 1];
}

const char* SvgAnchor(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::kStart:
      return "start";
    case TextAnchor::kMiddle:
      return "middle";
    case TextAnchor::kEnd:
      break;
  }
  return "end";
}

// The base anchors put the text's baseline at the given point, as SVG's y does, so both formats
// can share the layout's coordinates. TikZ names the side of the node that sits on the point, so a
// text that starts there is anchored west.
const char* TikzAnchor(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::kStart:
      return "base west";
    case TextAnchor::kMiddle:
      return "base";
    case TextAnchor::kEnd:
      break;
  }
  return "base east";
}

// The colour's name in TikZ of circle `circle` (1 to 3): lenscalcCircleA, B, C.
std::string TikzCircleColour(std::size_t circle) {
  return std::string("lenscalcCircle") + static_cast<char>('A' + (circle - 1));
}

}  // namespace

std::string DiagramSvg(const DiagramLayout& l) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The size is in inches and the viewBox in pixels, so the shapes below can use layout
  // coordinates as they are: 960 pixels at 96 dpi make a picture 10in wide.
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(l.width / l.dpi) +
       "in\" height=\"" + Num(l.height / l.dpi) + "in\" viewBox=\"0 0 " + Num(l.width) + " " +
       Num(l.height) + "\">\n";
  s += "<title>" + XmlText(l.title) + "</title>\n";
  // SVG paints in document order, so the white ground comes first, then circles, leaders and
  // texts, each over what came before.
  s += "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
  for (std::size_t i = 0; i < l.circles.size(); ++i) {
    const LayoutCircle& c = l.circles[i];
    if (!(c.r > 0)) continue;  // an empty set has no circle to draw
    s += "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(c.r) + "\" fill=\"" +
         Colour(kCircleColour[i]) + "\" fill-opacity=\"" + Num(kFillOpacity) + "\" stroke=\"" +
         Colour(kCircleColour[i]) + "\" stroke-width=\"" + Num(l.dpi / 64) + "\"/>\n";
  }
  for (const DiagramLine& line : l.leaders) {
    s += "<line x1=\"" + Num(line.x1) + "\" y1=\"" + Num(line.y1) + "\" x2=\"" + Num(line.x2) +
         "\" y2=\"" + Num(line.y2) + "\" stroke=\"" + Colour(kSizeTextColour) +
         "\" stroke-width=\"" + Num(l.dpi / 128) + "\"/>\n";
  }
  for (const DiagramText& t : l.texts) {
    s += "<text x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) + "\" text-anchor=\"" +
         SvgAnchor(t.anchor) +
         "\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" font-size=\"" +
         Num(l.font_size) + "\" fill=\"" + Colour(TextColour(t)) + "\">" + XmlText(t.text) +
         "</text>\n";
  }
  s += "</svg>\n";
  return s;
}

std::string DiagramTikz(const Diagram& g, const DiagramLayout& l) {
  std::string s = "% Two-set diagram: circle 1 at (0, 0), circle 2 at (d, 0), in units\n";
  s += "% whose square is the unit of the sizes.\n";
  // LatexText turns line breaks in the title into spaces, so the title stays inside this one
  // comment line; a raw newline would let the rest of it be typeset.
  s += "% " + LatexText(l.title) + "\n";
  s += "% case " + std::string(DiagramCaseName(g.kind)) + "\n";
  s += "% r1 " + RoundTripText(g.r1) + "\n% r2 " + RoundTripText(g.r2) + "\n";
  s += "% d " + RoundTripText(g.d) + "\n";
  for (const DiagramPoint& p : g.points) {
    s += "% point " + RoundTripText(p.x) + " " + RoundTripText(p.y) + "\n";
  }
  s += "% overlap " + RoundTripText(g.overlap) + "\n";
  // Pixels per inch over pixels per unit leaves units per inch: 96 dpi at 48 pixels per unit gives
  // 2.
  s += "% unit " + RoundTripText(l.dpi / l.pixels_per_unit) + " units per inch\n";
  return s + TikzPicture(l);
}

std::string SetDiagramTikz(const SetDiagram& g, const DiagramLayout& l) {
  std::string s = g.names.size() == 3 ? "% Three-set diagram" : "% Two-set diagram";
  s += ": circles at (x, y) with radius r, y upwards, in units\n";
  s += "% whose square is the unit of the sizes; region sizes disjoint.\n";
  s += "% " + LatexText(l.title) + "\n";
  const auto name = [&](std::size_t i) {
    // A name that comes out empty is replaced by its place counted from 1, so g.names[1] becomes
    // "set 2". The result is already escaped and must not pass through LatexText again.
    const std::string n = SetNameText(g.names[i]);
    return LatexText(n.empty() ? "set " + std::to_string(i + 1) : n);
  };
  for (std::size_t i = 0; i < g.circles.size() && i < g.names.size(); ++i) {
    const SetCircle& c = g.circles[i];
    s += "% circle " + name(i) + " " + RoundTripText(c.x) + " " + RoundTripText(c.y) + " " +
         RoundTripText(c.r) + "\n";
  }
  for (const RegionFigure& r : g.regions) {
    std::string sets;
    for (std::size_t i = 0; i < g.names.size(); ++i) {
      // Bit i of the mask stands for set i: with the names A, B and C, the mask 5 gives A\&C.
      if ((r.sets & (1u << i)) == 0) continue;
      if (!sets.empty()) sets += "\\&";
      sets += name(i);
    }
    s += "% region " + sets + " asked " + RoundTripText(r.asked) + " fitted " +
         RoundTripText(r.fitted) + "\n";
  }
  s += "% diagError " + RoundTripText(g.diag_error) + "\n";
  s += "% stress " + RoundTripText(g.stress) + "\n";
  s += "% unit " + RoundTripText(l.dpi / l.pixels_per_unit) + " units per inch\n";
  return s + TikzPicture(l);
}

std::string TikzPicture(const DiagramLayout& l) {
  // TikZ's y axis points up: a pixel row y is at (height - y) / dpi inches.
  const auto x = [&](double px) { return Num(px / l.dpi); };
  const auto y = [&](double px) { return Num((l.height - px) / l.dpi); };
  std::string s = "\\begin{tikzpicture}[x=1in,y=1in]\n";
  // Colours are defined for every circle, even those with no radius that the drawing loop skips,
  // because a text may still be coloured by such a circle.
  for (std::size_t i = 0; i < l.circles.size(); ++i) {
    char html[8];
    std::snprintf(html, sizeof html, "%06X", kCircleColour[i]);
    s += "\\definecolor{" + TikzCircleColour(i + 1) + "}{HTML}{" + html + "}\n";
  }
  char grey[8];
  std::snprintf(grey, sizeof grey, "%06X", kSizeTextColour);
  s += "\\definecolor{lenscalcText}{HTML}{" + std::string(grey) + "}\n";
  // y(0) is the full height in inches, so the box is the whole layout. Without it TikZ would fit
  // the picture to what is drawn, and any empty border would be lost.
  s += "\\path[use as bounding box] (0,0) rectangle (" + x(l.width) + "," + y(0) + ");\n";
  for (std::size_t i = 0; i < l.circles.size(); ++i) {
    const LayoutCircle& c = l.circles[i];
    if (!(c.r > 0)) continue;
    const std::string colour = TikzCircleColour(i + 1);
    // The line is 72/64 = 1.125pt, close to the 1/64 inch that DiagramSvg draws as dpi / 64
    // pixels. The radius goes through x because x only scales, while y would also flip it.
    s += "\\draw[draw=" + colour + ",fill=" + colour + ",fill opacity=" + Num(kFillOpacity) +
         ",line width=" + Num(72.0 / 64) + "pt] (" + x(c.x) + "," + y(c.y) +
         ") circle[radius=" + x(c.r) + "];\n";
  }
  for (const DiagramLine& line : l.leaders) {
    s += "\\draw[lenscalcText,line width=" + Num(72.0 / 128) + "pt] (" + x(line.x1) + "," +
         y(line.y1) + ") -- (" + x(line.x2) + "," + y(line.y2) + ");\n";
  }
  for (const DiagramText& t : l.texts) {
    const std::string colour =
        t.circle == 0 ? "lenscalcText" : TikzCircleColour(static_cast<std::size_t>(t.circle));
    s += "\\node[anchor=" + std::string(TikzAnchor(t.anchor)) + ",inner sep=0pt,text=" + colour +
         ",font=\\sffamily] at (" + x(t.x) + "," + y(t.y) + ") {" + LatexText(t.text) + "};\n";
  }
  s += "\\end{tikzpicture}\n";
  return s;
}
