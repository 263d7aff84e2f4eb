// The PNG and PDF forms of a picture, drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "diagram/diagram_pictures.h"

#if defined(__SANITIZE_ADDRESS__)
// cairo keeps the font it looked up through fontconfig for the life of the
// process; the leak checker would count it at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Without the note of what was suppressed, so a run's standard error is the
// same with the sanitizers as without.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

constexpr double kPointsPerInch = 72;
constexpr const char* kFontFace = "Liberation Sans";
// The largest PNG side drawn: cairo's own limit for an image surface.
constexpr double kMaxPngSide = 32767;

// cairo's create functions return an object in an error state rather than null, so a failed
// surface or context is still owned and released here.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// cairo hands over its output in pieces, so each call appends to the string behind `closure`. The
// explicit length keeps zero bytes in the data.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, unsigned rgb, double alpha) {
  // Each byte becomes a share of 1: 0xE69F00 gives 230/255, 159/255 and 0, about 0.90, 0.62 and 0.
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

// The picture in pixel units on any cairo surface.
void Draw(cairo_t* cr, const DiagramLayout& l) {
  // A new RGB24 image starts out black, so the page has to be painted before anything else.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (std::size_t i = 0; i < l.circles.size(); ++i) {
    const LayoutCircle& c = l.circles[i];
    // Written as a negation, the test skips a NaN radius too.
    if (!(c.r > 0)) continue;  // an empty set has no circle to draw
    // cairo_arc draws a line from any current point to the start of its arc, so the path must be
    // empty here.
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, c.r, 0, 2 * std::numbers::pi);
    SetColour(cr, kCircleColour[i], kFillOpacity);
    // The path is kept for the stroke below, which puts the outline over the circle's own fill.
    cairo_fill_preserve(cr);
    SetColour(cr, kCircleColour[i], 1);
    // Line widths follow the dpi to keep their physical size: 1.5 pixels at 96 dpi, 3 at 192.
    cairo_set_line_width(cr, l.dpi / 64);
    cairo_stroke(cr);
  }
  SetColour(cr, kSizeTextColour, 1);
  cairo_set_line_width(cr, l.dpi / 128);
  for (const DiagramLine& line : l.leaders) {
    cairo_move_to(cr, line.x1, line.y1);
    cairo_line_to(cr, line.x2, line.y2);
    cairo_stroke(cr);
  }
  cairo_select_font_face(cr, kFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, l.font_size);
  for (const DiagramText& t : l.texts) {
    cairo_text_extents_t extents;
    // The text is placed by the chosen font's real advance, not by TextWidth's estimate. A middle
    // anchor at 100 with an advance of 40 starts the text at 80.
    cairo_text_extents(cr, t.text.c_str(), &extents);
    double x = t.x;
    if (t.anchor == TextAnchor::kMiddle) x -= extents.x_advance / 2;
    if (t.anchor == TextAnchor::kEnd) x -= extents.x_advance;
    SetColour(cr, t.circle == 0 ? kSizeTextColour : kCircleColour[t.circle - 1], 1);
    cairo_move_to(cr, x, t.y);
    cairo_show_text(cr, t.text.c_str());
  }
}

bool Check(cairo_status_t status, std::string& error) {
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

}  // namespace

bool DiagramDrawsPng() noexcept { return true; }
bool DiagramDrawsPdf() noexcept { return true; }

std::optional<std::string> DiagramPng(const DiagramLayout& l, std::string& error) {
  const double w = std::ceil(l.width), h = std::ceil(l.height);
  // This must precede the casts to int below; the negated form also turns away NaN.
  if (!(w <= kMaxPngSide && h <= kMaxPngSide)) {
    error = "the picture is too large for a PNG (at most 32767 pixels a side)";
    return std::nullopt;
  }
  Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h)));
  if (!Check(cairo_surface_status(surface.get()), error)) return std::nullopt;
  {
    Context cr(cairo_create(surface.get()));
    Draw(cr.get(), l);
    // A cairo context keeps its first error and ignores later drawing, so one check covers all of
    // Draw.
    if (!Check(cairo_status(cr.get()), error)) return std::nullopt;
  }
  std::string png;
  if (!Check(cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &png), error))
    return std::nullopt;
  return png;
}

std::optional<std::string> DiagramPdf(const DiagramLayout& l, std::string& error) {
  // Declared before the surface, so that it outlives it: destroying the surface on an early return
  // can still write here.
  std::string pdf;
  // PDF surfaces measure in points: at 96 dpi the factor is 0.75, and 480 pixels become 360
  // points, 5 inches.
  const double to_points = kPointsPerInch / l.dpi;
  Surface surface(cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, l.width * to_points,
                                                      l.height * to_points));
  if (!Check(cairo_surface_status(surface.get()), error)) return std::nullopt;
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, l.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "lenscalc-cli");
  {
    Context cr(cairo_create(surface.get()));
    // With this scale Draw can go on working in pixels.
    cairo_scale(cr.get(), to_points, to_points);
    Draw(cr.get(), l);
    if (!Check(cairo_status(cr.get()), error)) return std::nullopt;
  }
  // Finishing writes the rest of the document into `pdf`. It has to happen before the return,
  // since the surface's destructor runs only after the result is built.
  cairo_surface_finish(surface.get());
  if (!Check(cairo_surface_status(surface.get()), error)) return std::nullopt;
  return pdf;
}
