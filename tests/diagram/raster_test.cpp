/*
 * Draws layouts to PNG and PDF in memory and reads the bytes back. PNGs go through Decode, which
 * has cairo read them by way of ReadBytes, and their pixels are compared with colours blended by
 * Over, at points taken from the layout or from RegionCentre. Counted pixels also give back the
 * circles' radii and the ratio of their areas. The PDF is searched as text for its page and its
 * box, and a picture that is too wide must be refused with a message.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_pictures.h"
#include "diagram/diagram_solve.h"
#include "diagram/region_point.h"
#include "diagram/set_layout.h"
#include "tests/diagram/pixel_colour.h"

namespace {

using pixels::Near;
using pixels::Over;
using pixels::Rgb;

// Owns the surface and destroys it at the end of the test. Pass it by reference: a copy would hold
// the same pointer and destroy it a second time.
struct Decoded {
  cairo_surface_t* surface = nullptr;
  ~Decoded() {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  Rgb At(int x, int y) const {
    // Rows are stride bytes apart, which may be more than 4 * width. Cairo keeps a pixel as one
    // 32-bit number in the machine's byte order, with red in bits 16 to 23, so it is read whole
    // and then shifted; memcpy does so without alignment trouble.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
};

// Borrows the PNG's bytes, which must outlive the read; `at` is the number already handed out and
// never passes their size.
struct Reader {
  const std::string* bytes;
  std::size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // Cairo wants exactly `length` bytes or an error. With 10 bytes, 8 of them read, a request for 4
  // finds 2 left and fails, so a truncated PNG cannot be read past its end.
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

void Decode(const std::string& png, Decoded& out) {
  Reader reader{&png};
  // Cairo returns a surface object even when reading fails, and reports the failure in its status.
  // Storing it in `out` before the check lets the destructor free it either way.
  out.surface = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
  ASSERT_EQ(cairo_surface_status(out.surface), CAIRO_STATUS_SUCCESS);
  // Needed before the pixels are read directly through the data pointer, as At does.
  cairo_surface_flush(out.surface);
}

DiagramLayout Layout(const DiagramSizes& sizes, bool texts) {
  const Diagram g = SolveDiagram(sizes).diagram;
  DiagramStyle style;
  DiagramLayout l = LayOutDiagram(g, style, FitScale(g, style));
  if (!texts) {
    l.texts.clear();
    l.leaders.clear();
  }
  return l;
}

TEST(pictures, png_decodes_to_the_circles_and_their_colours) {
  const DiagramLayout l = Layout({120, 80, 30}, false);
  std::string error;
  const auto png = DiagramPng(l, error);
  ASSERT_TRUE(png) << error;
  ASSERT_EQ(png->compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  Decoded image;
  ASSERT_NO_FATAL_FAILURE(Decode(*png, image));
  EXPECT_EQ(image.width(), static_cast<int>(std::ceil(l.width)));
  EXPECT_EQ(image.height(), static_cast<int>(std::ceil(l.height)));
  const Rgb white{255, 255, 255};
  const Rgb only1 = Over(kCircleColour[0], white), only2 = Over(kCircleColour[1], white);
  const Rgb both = Over(kCircleColour[1], only1);
  const int y = static_cast<int>(l.circles[0].y);
  // Points between neighbouring edges, on the centres' line, fall in the first circle alone, then
  // in both, then in the second alone.
  const double left1 = l.circles[0].x - l.circles[0].r, right1 = l.circles[0].x + l.circles[0].r;
  const double left2 = l.circles[1].x - l.circles[1].r, right2 = l.circles[1].x + l.circles[1].r;
  EXPECT_TRUE(Near(image.At(2, 2), white));
  EXPECT_TRUE(Near(image.At(static_cast<int>((left1 + left2) / 2), y), only1));
  EXPECT_TRUE(Near(image.At(static_cast<int>((left2 + right1) / 2), y), both));
  EXPECT_TRUE(Near(image.At(static_cast<int>((right1 + right2) / 2), y), only2));

  // Each circle's fill, inside its outline (half the line width in) and
  // the outline's soft inner edge (half a pixel), gives back its radius to
  // within a pixel: the circles' areas are in proportion to the sizes.
  double in1 = 0, in2 = 0;
  for (int py = 0; py < image.height(); ++py) {
    for (int px = 0; px < image.width(); ++px) {
      const Rgb c = image.At(px, py);
      if (Near(c, only1) || Near(c, both)) ++in1;
      if (Near(c, only2) || Near(c, both)) ++in2;
    }
  }
  const double rim = l.dpi / 64 / 2 + 0.5;
  const double radius1 = std::sqrt(in1 / std::numbers::pi) + rim;
  const double radius2 = std::sqrt(in2 / std::numbers::pi) + rim;
  EXPECT_NEAR(radius1, l.circles[0].r, 1.0);
  EXPECT_NEAR(radius2, l.circles[1].r, 1.0);
  // Areas go with the square of the radius, so this should be 120 / 80 = 1.5. An error of one
  // pixel in r shifts r * r by about 2 / r of itself, hence the slack: with radii of 200 and 163
  // it is 2 * (0.005 + 0.0061) * 1.5, about 0.033.
  const double ratio = radius1 * radius1 / (radius2 * radius2);
  const double slack =
      2 * (1 / l.circles[0].r + 1 / l.circles[1].r) * 1.5;  // one pixel on either radius
  EXPECT_NEAR(ratio, 120.0 / 80.0, slack);
}

// Three circles at any positions: each region shows its circles' colours
// laid over each other, the third circle's colour included.
TEST(pictures, png_draws_three_circles_in_their_colours) {
  SetDiagram g;
  g.names = {"A", "B", "C"};
  g.circles = {{0, 0, 6}, {6.5L, 0, 5}, {3, -5, 4.5L}};
  // Bit i of m stands for circle i, so 1 to 7 are all the regions three circles can make.
  for (unsigned m = 1; m <= 7; ++m) g.regions.push_back({m, 1, 1});
  DiagramLayout l = LayOutSetDiagram(g, DiagramStyle{}, FitSetScale(g, DiagramStyle{}));
  l.texts.clear();
  l.leaders.clear();
  std::string error;
  const auto png = DiagramPng(l, error);
  ASSERT_TRUE(png) << error;
  Decoded image;
  ASSERT_NO_FATAL_FAILURE(Decode(*png, image));
  for (unsigned sets = 1; sets <= 7; ++sets) {
    Rgb expected{255, 255, 255};
    // Colours go on in the circles' order, as the picture lays them. Region 5 (binary 101) is
    // white, then the first colour, then the third.
    for (int i = 0; i < 3; ++i) {
      if ((sets & (1u << i)) != 0) expected = Over(kCircleColour[i], expected);
    }
    // The region's farthest point from its edges keeps the sample clear of the outlines.
    const RegionPoint p = RegionCentre(l.circles, sets);
    ASSERT_TRUE(p.found) << sets;
    const Rgb got = image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(Near(got, expected))
        << "region " << sets << ": " << got.r << " " << got.g << " " << got.b;
  }
}

TEST(pictures, pdf_is_one_page_of_the_pictures_size) {
  const DiagramLayout l = Layout({120, 80, 30}, true);
  std::string error;
  const auto pdf = DiagramPdf(l, error);
  ASSERT_TRUE(pdf) << error;
  ASSERT_EQ(pdf->compare(0, 5, "%PDF-"), 0);
  EXPECT_NE(pdf->find("%%EOF"), std::string::npos);
  int pages = 0;
  for (std::size_t at = 0; (at = pdf->find("/Type /Page", at)) != std::string::npos; ++at) {
    // "/Type /Page" is also the start of "/Type /Pages", the node that lists the pages, so a match
    // that goes on with the "s" is not counted.
    if (pdf->compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  EXPECT_EQ(pages, 1);
  const std::size_t box = pdf->find("/MediaBox");
  ASSERT_NE(box, std::string::npos);
  double x0 = -1, y0 = -1, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(pdf->c_str() + box, "/MediaBox [ %lf %lf %lf %lf ]", &x0, &y0, &w, &h), 4);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
  // A PDF's box is in points: 960 pixels at 96 dpi are 960 * 72 / 96 = 720 points.
  EXPECT_NEAR(w, l.width * 72 / l.dpi, 0.01);
  EXPECT_NEAR(h, l.height * 72 / l.dpi, 0.01);
}

TEST(pictures, an_oversized_png_is_refused_not_drawn) {
  DiagramLayout l = Layout({120, 80, 30}, false);
  // Only the width is changed; the circles still fit, so the refusal comes from the picture's
  // size.
  l.width = 40000;
  std::string error;
  EXPECT_FALSE(DiagramPng(l, error));
  EXPECT_NE(error.find("too large"), std::string::npos);
}

}  // namespace
