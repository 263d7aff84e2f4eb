// The Windows build's PNG, decoded back with the Windows Imaging Component:
// the Linux picture's size, the circles where the layout puts them in
// their colours, and PDF refused.
#include <gtest/gtest.h>
#include <wincodec.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "diagram/diagram_layout.h"
#include "diagram/diagram_pictures.h"
#include "diagram/diagram_solve.h"
#include "tests/diagram/pixel_colour.h"

namespace {

using pixels::Near;
using pixels::Over;
using pixels::Rgb;

// Pixels packed three bytes each, blue first, in rows from the top without padding. In a picture
// 100 pixels wide, pixel (2, 1) starts at byte (1 * 100 + 2) * 3 = 306. At does no range check, so
// callers must stay inside width and height.
struct Decoded {
  UINT width = 0, height = 0;
  std::vector<std::uint8_t> bgr;
  Rgb At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
    return {bgr[at + 2], bgr[at + 1], bgr[at]};
  }
};

// The PNG's pixels as 24-bit BGR; fails the test when WIC cannot read it.
void Decode(const std::string& png, Decoded& out) {
  // Returns at once on failure, before anything needs undoing; after a success, CoUninitialize
  // below must run exactly once.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  IWICImagingFactory* factory = nullptr;
  IStream* stream = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  bool read = false;
  // The chain stops at the first call that fails, which leaves the later pointers null for the
  // release loop. Writing leaves the stream's position at its end, so it is moved back to the
  // start before the decoder reads. The stream owns its memory block (the TRUE) and frees it on
  // its last release.
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
      SUCCEEDED(stream->Write(png.data(), static_cast<ULONG>(png.size()), nullptr)) &&
      SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) &&
      SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                 &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) &&
      SUCCEEDED(frame->GetSize(&out.width, &out.height)) &&
      SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone,
                                      nullptr, 0, WICBitmapPaletteTypeCustom))) {
    // The size is known only after GetSize has succeeded. A stride of width * 3 leaves no gap
    // between rows, as At expects.
    out.bgr.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    read = SUCCEEDED(converter->CopyPixels(nullptr, out.width * 3,
                                           static_cast<UINT>(out.bgr.size()), out.bgr.data()));
  }
  // Everything is released before CoUninitialize, users before what they use: the converter before
  // its frame, the frame before its decoder.
  for (IUnknown* object :
       std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
    if (object != nullptr) object->Release();
  }
  CoUninitialize();
  // Asserted last, since a failed ASSERT returns from the function and would skip the clean-up
  // above.
  ASSERT_TRUE(read) << "WIC could not read the PNG back";
}

// Without texts and leaders the picture holds just the circles, so sampled and counted pixels
// cannot be hidden by lettering.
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

TEST(pictures, png_through_wic_decodes_to_the_circles_and_their_colours) {
  const DiagramLayout l = Layout({120, 80, 30}, false);
  std::string error;
  const auto png = DiagramPng(l, error);
  ASSERT_TRUE(png) << error;
  ASSERT_EQ(png->compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  Decoded image;
  // A failed ASSERT inside Decode ends only Decode; this wrapper ends the test as well, before it
  // reads an empty image.
  ASSERT_NO_FATAL_FAILURE(Decode(*png, image));
  EXPECT_EQ(image.width, static_cast<UINT>(std::ceil(l.width)));
  EXPECT_EQ(image.height, static_cast<UINT>(std::ceil(l.height)));
  const Rgb white{255, 255, 255};
  // The blend depends on the order: the second circle's colour goes over the first one's, so
  // `both` starts from only1, not from white.
  const Rgb only1 = Over(kCircleColour[0], white), only2 = Over(kCircleColour[1], white);
  const Rgb both = Over(kCircleColour[1], only1);
  const int y = static_cast<int>(l.circles[0].y);
  // The circles cross, so along the line through their centres the edges come in the order left1,
  // left2, right1, right2. The midpoint of each neighbouring pair lies in the first circle alone,
  // in both, or in the second alone.
  const double left1 = l.circles[0].x - l.circles[0].r, right1 = l.circles[0].x + l.circles[0].r;
  const double left2 = l.circles[1].x - l.circles[1].r, right2 = l.circles[1].x + l.circles[1].r;
  EXPECT_TRUE(Near(image.At(2, 2), white));
  EXPECT_TRUE(Near(image.At(static_cast<int>((left1 + left2) / 2), y), only1));
  EXPECT_TRUE(Near(image.At(static_cast<int>((left2 + right1) / 2), y), both));
  EXPECT_TRUE(Near(image.At(static_cast<int>((right1 + right2) / 2), y), only2));

  // Each circle's fill inside its outline gives back its radius to within
  // a pixel.
  double in1 = 0, in2 = 0;
  // Pixels in the overlap count for both circles. A disc of n pixels has the radius sqrt(n / pi).
  for (UINT py = 0; py < image.height; ++py) {
    for (UINT px = 0; px < image.width; ++px) {
      const Rgb c = image.At(static_cast<int>(px), static_cast<int>(py));
      if (Near(c, only1) || Near(c, both)) ++in1;
      if (Near(c, only2) || Near(c, both)) ++in2;
    }
  }
  // What the count misses at the edge: half of an outline dpi / 64 pixels wide, and half a pixel
  // of soft edge. At 128 dpi that is 2 / 2 + 0.5 = 1.5 pixels.
  const double rim = l.dpi / 64 / 2 + 0.5;
  EXPECT_NEAR(std::sqrt(in1 / std::numbers::pi) + rim, l.circles[0].r, 1.0);
  EXPECT_NEAR(std::sqrt(in2 / std::numbers::pi) + rim, l.circles[1].r, 1.0);
}

TEST(pictures, png_through_wic_draws_the_texts_in_their_colours) {
  const DiagramLayout l = Layout({120, 80, 30}, true);
  std::string error;
  const auto png = DiagramPng(l, error);
  ASSERT_TRUE(png) << error;
  Decoded image;
  ASSERT_NO_FATAL_FAILURE(Decode(*png, image));
  // Around each size's anchor, some pixels are nearly its dark grey.
  const Rgb grey{(kSizeTextColour >> 16) & 0xFF, (kSizeTextColour >> 8) & 0xFF,
                 kSizeTextColour & 0xFF};
  for (const DiagramText& t : l.texts) {
    // Circle 0 marks a region's size; other values belong to a set's name, which has another
    // colour.
    if (t.circle != 0) continue;
    SCOPED_TRACE(t.text);
    int dark = 0;
    // The window reaches one font size to each side and above the baseline, and two pixels below
    // it. The wide tolerance of 40 per channel lets in strokes softened by smoothing.
    for (int dy = -static_cast<int>(l.font_size); dy <= 2; ++dy) {
      for (int dx = -static_cast<int>(l.font_size); dx <= static_cast<int>(l.font_size); ++dx) {
        const Rgb c = image.At(static_cast<int>(t.x) + dx, static_cast<int>(t.y) + dy);
        if (std::abs(c.r - grey.r) < 40 && std::abs(c.g - grey.g) < 40 &&
            std::abs(c.b - grey.b) < 40)
          ++dark;
      }
    }
    EXPECT_GT(dark, 3);
  }
}

TEST(pictures, the_windows_build_refuses_pdf_and_an_oversized_png) {
  EXPECT_TRUE(DiagramDrawsPng());
  EXPECT_FALSE(DiagramDrawsPdf());
  DiagramLayout l = Layout({120, 80, 30}, false);
  std::string error;
  EXPECT_FALSE(DiagramPdf(l, error));
  EXPECT_NE(error.find("PDF"), std::string::npos);
  l.width = 40000;
  // Clears the PDF message, so that the text found below can come only from the PNG call.
  error.clear();
  EXPECT_FALSE(DiagramPng(l, error));
  EXPECT_NE(error.find("too large"), std::string::npos);
}

}  // namespace
