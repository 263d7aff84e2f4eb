// The PNG form of a picture on Windows, with nothing but Windows' own DLLs:
// the circles and the leader lines drawn here, each pixel covered by 4 x 4
// samples, the texts drawn by GDI in Arial with grey-scale smoothing, and
// the image encoded by the Windows Imaging Component (WIC). Windows has no
// PDF writer that a program can count on, so PDF is refused.
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "diagram/diagram_pictures.h"

namespace {

constexpr int kMaxPngSide = 32767;  // as large as the cairo build draws
constexpr int kSamples = 4;         // per pixel and axis
constexpr const wchar_t* kFontFace = L"Arial";

// A picture of 8-bit blue, green, red, row by row, as WIC's 24bppBGR.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;

  // Each row is padded to a multiple of 4 bytes: width 5 takes 15 bytes of pixels and a stride of
  // 16, width 4 exactly 12. Blend, the buffer's size and WritePixels must all use this same
  // stride.
  std::size_t Stride() const { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }
  // Colour `rgb` over pixel x, y at opacity `alpha` (0 to 1).
  void Blend(int x, int y, unsigned rgb, double alpha) {
    // The coordinates are not checked here, so callers must clip to the picture first, as Cover
    // and DrawTexts do.
    if (alpha <= 0) return;
    std::uint8_t* p =
        bgr.data() + static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * 3;
    // The lowest byte of rgb is blue, so this order matches the buffer: 0x112233 is stored as 33
    // 22 11.
    const unsigned channel[3] = {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
    for (int c = 0; c < 3; ++c) {
      const double mixed = channel[c] * alpha + p[c] * (1 - alpha);
      p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0, 255.0)));
    }
  }
};

// Fills the samples of every pixel in the box left..right, top..bottom for
// which `inside(x, y)` holds, in colour `rgb` at opacity `alpha`.
template <typename Inside>
void Cover(Image& image, double left, double top, double right, double bottom, unsigned rgb,
           double alpha, const Inside& inside) {
  // The box is clipped to the picture, and one lying wholly outside leaves an empty range.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(right)));
  const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
        }
      }
      // Each pixel is blended once, by the share of its samples that were hit: 8 of 16 at opacity
      // 0.5 give 0.25. Blending sample by sample would compound the opacity and give a different
      // colour.
      image.Blend(x, y, rgb, alpha * hits / (kSamples * kSamples));
    }
  }
}

void FillCircle(Image& image, double cx, double cy, double r, unsigned rgb, double alpha) {
  Cover(image, cx - r, cy - r, cx + r, cy + r, rgb, alpha,
        [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void StrokeCircle(Image& image, double cx, double cy, double r, double width, unsigned rgb) {
  // The stroke straddles the circle, half its width on either side. The inner radius stops at 0
  // because a negative one would square to a positive number: r 1 and width 4 would give -1, and
  // so a hole of radius 1.
  const double outer = r + width / 2, inner = std::max(0.0, r - width / 2);
  Cover(image, cx - outer, cy - outer, cx + outer, cy + outer, rgb, 1, [&](double x, double y) {
    const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= outer * outer && d >= inner * inner;
  });
}

// A straight line with square ends cut at its end points (a butt cap).
void StrokeLine(Image& image, const DiagramLine& line, double width, unsigned rgb) {
  const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
  const double length = std::hypot(dx, dy);
  // The test below divides by the length, so a line of no length leaves here and nothing is drawn
  // for it.
  if (length == 0) return;
  const double half = width / 2;
  Cover(image, std::min(line.x1, line.x2) - half, std::min(line.y1, line.y2) - half,
        std::max(line.x1, line.x2) + half, std::max(line.y1, line.y2) + half, rgb, 1,
        [&](double x, double y) {
          // The dot product gives the sample's distance along the line, the cross product its
          // distance to the side. On a line from (0, 0) to (10, 0), the sample (4, 1) has along 4
          // and across -1.
          const double along = ((x - line.x1) * dx + (y - line.y1) * dy) / length;
          const double across = ((x - line.x1) * dy - (y - line.y1) * dx) / length;
          return along >= 0 && along <= length && std::abs(across) <= half;
        });
}

std::wstring WideText(const std::string& utf8) {
  // The first call measures in UTF-16 units, the second fills. Since the size is passed, no
  // terminator is counted. Length 0 gives an empty string, which DrawTexts skips.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// The texts, each drawn white on black by GDI into a small bitmap of its
// own, whose grey levels are then its coverage in the picture.
bool DrawTexts(Image& image, const DiagramLayout& l, std::string& error) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A negative height asks for that em size in pixels; a positive one would count the font's
  // internal leading too and give smaller letters.
  HFONT font = CreateFontW(-static_cast<int>(std::lround(l.font_size)), 0, 0, 0, FW_NORMAL, FALSE,
                           FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                           ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, kFontFace);
  if (dc == nullptr || font == nullptr) {
    if (font != nullptr) DeleteObject(font);
    if (dc != nullptr) DeleteDC(dc);
    error = "Windows could not make the font for the texts";
    return false;
  }
  const HGDIOBJ previous_font = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  bool drawn = true;
  for (const DiagramText& t : l.texts) {
    const std::wstring text = WideText(t.text);
    if (text.empty()) continue;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const int pad = 2 + static_cast<int>(metrics.tmOverhang);
    const int width = static_cast<int>(extent.cx) + 2 * pad;
    const int height = static_cast<int>(metrics.tmHeight) + 2 * pad;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
      drawn = false;
      break;
    }
    const HGDIOBJ previous_bitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    TextOutW(dc, pad, pad + static_cast<int>(metrics.tmAscent), text.c_str(),
             static_cast<int>(text.size()));
    // GDI may batch its drawing calls, so the batch has to be flushed before the bitmap's memory
    // is read directly.
    GdiFlush();
    double x = t.x;
    if (t.anchor == TextAnchor::kMiddle) x -= extent.cx / 2.0;
    if (t.anchor == TextAnchor::kEnd) x -= extent.cx;
    // The text begins pad pixels inside its bitmap, so pad comes off again. A centred text 40 wide
    // at x 100 with pad 2 starts at 80, its bitmap at 78. Likewise y 50 less ascent 12 and pad 2
    // gives top 36, which puts the baseline on row 50.
    const int left = static_cast<int>(std::lround(x)) - pad;
    const int top = static_cast<int>(std::lround(t.y)) - static_cast<int>(metrics.tmAscent) - pad;
    const unsigned colour = t.circle == 0 ? kSizeTextColour : kCircleColour[t.circle - 1];
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
      for (int px = 0; px < width; ++px) {
        const int ix = left + px, iy = top + y;
        if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
        const std::uint32_t p =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(px)];
        const unsigned level = std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
        image.Blend(ix, iy, colour, level / 255.0);
      }
    }
    // A bitmap must not be deleted while it is selected into a device context, so the previous one
    // goes back first; the font below is handled the same way.
    SelectObject(dc, previous_bitmap);
    DeleteObject(bitmap);
  }
  SelectObject(dc, previous_font);
  DeleteObject(font);
  DeleteDC(dc);
  if (!drawn) error = "Windows could not make a bitmap for the texts";
  return drawn;
}

// Holds one COM pointer and releases it at the end of its scope, so every early return in
// EncodePng cleans up. operator& hands out the slot for a call to fill and does not release what
// is already there, so a holder is filled once.
template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p != nullptr) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// Returns true on failure, so that calls can be chained with || and stop at the first that fails,
// with error naming its step. The step is a verb phrase that completes "could not".
bool Failed(HRESULT result, const char* step, std::string& error) {
  if (SUCCEEDED(result)) return false;
  char code[16];
  wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
  error =
      std::string("the Windows Imaging Component could not ") + step + " (error 0x" + code + ")";
  return true;
}

// The image as PNG bytes, encoded by WIC.
bool EncodePng(Image& image, std::string& png, std::string& error) {
  Released<IWICImagingFactory> factory;
  if (Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)),
             "start", error))
    return false;
  Released<IStream> stream;
  // TRUE makes the stream own its memory and free it on the last release, so the bytes must be
  // copied out before this holder goes.
  if (Failed(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "make a stream", error)) return false;
  Released<IWICBitmapEncoder> encoder;
  if (Failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder),
             "make a PNG encoder", error) ||
      Failed(encoder->Initialize(stream.p, WICBitmapEncoderNoCache), "start the PNG", error))
    return false;
  Released<IWICBitmapFrameEncode> frame;
  if (Failed(encoder->CreateNewFrame(&frame, nullptr), "make the PNG's frame", error) ||
      Failed(frame->Initialize(nullptr), "start the PNG's frame", error) ||
      Failed(frame->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height)),
             "size the PNG", error))
    return false;
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (Failed(frame->SetPixelFormat(&format), "set the PNG's pixel format", error)) return false;
  // SetPixelFormat writes back the format it settled on, which may differ from the one asked for.
  // The rows are laid out as 24-bit BGR, so anything else is refused.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    error = "the Windows Imaging Component has no 24-bit PNG";
    return false;
  }
  const auto stride = static_cast<UINT>(image.Stride());
  // DiagramPng's size limit keeps this product within 32 bits: 32767 pixels a side give a stride
  // of 98304 and 3221127168 bytes.
  if (Failed(frame->WritePixels(static_cast<UINT>(image.height), stride,
                                stride * static_cast<UINT>(image.height), image.bgr.data()),
             "write the PNG's pixels", error) ||
      Failed(frame->Commit(), "finish the PNG's frame", error) ||
      Failed(encoder->Commit(), "finish the PNG", error))
    return false;
  ULARGE_INTEGER size{};
  LARGE_INTEGER zero{};
  // A seek by zero returns the stream's position after writing, which is taken as the PNG's
  // length; the memory block itself may be larger.
  if (Failed(stream->Seek(zero, STREAM_SEEK_CUR, &size), "measure the PNG", error)) return false;
  HGLOBAL memory = nullptr;
  if (Failed(GetHGlobalFromStream(stream.p, &memory), "read the PNG", error)) return false;
  const void* bytes = GlobalLock(memory);
  if (bytes == nullptr) {
    error = "the PNG's memory could not be read";
    return false;
  }
  png.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size.QuadPart));
  GlobalUnlock(memory);
  return true;
}

// COM for the time of one picture, on whichever thread draws it.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComScope() {
    // S_OK and S_FALSE both count as success and each needs a matching CoUninitialize.
    // RPC_E_CHANGED_MODE started nothing, so undoing it would upset the count kept for the
    // thread's own start.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  // Usable when started here or already started by the thread, in either model.
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

}  // namespace

bool DiagramDrawsPng() noexcept { return true; }
bool DiagramDrawsPdf() noexcept { return false; }

std::optional<std::string> DiagramPng(const DiagramLayout& l, std::string& error) {
  const double w = std::ceil(l.width), h = std::ceil(l.height);
  // The test is negated so that a NaN side, for which the comparison is false, is refused before
  // the conversion to int.
  if (!(w <= kMaxPngSide && h <= kMaxPngSide)) {
    error = "the picture is too large for a PNG (at most 32767 pixels a side)";
    return std::nullopt;
  }
  Image image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  try {
    image.bgr.assign(image.Stride() * static_cast<std::size_t>(image.height), 0xFF);  // white
  } catch (const std::bad_alloc&) {
    error = "there is not enough memory for a PNG of that size";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < l.circles.size(); ++i) {
    const LayoutCircle& c = l.circles[i];
    if (!(c.r > 0)) continue;  // an empty set has no circle to draw
    // Each circle is filled and stroked before the next, as in DiagramSvg, so a later fill tints
    // the earlier outlines it covers.
    FillCircle(image, c.x, c.y, c.r, kCircleColour[i], kFillOpacity);
    StrokeCircle(image, c.x, c.y, c.r, l.dpi / 64, kCircleColour[i]);
  }
  for (const DiagramLine& line : l.leaders) StrokeLine(image, line, l.dpi / 128, kSizeTextColour);
  if (!DrawTexts(image, l, error)) return std::nullopt;
  // COM stays up until this function returns. EncodePng's holders are gone by then, so none of its
  // interfaces is released after CoUninitialize.
  const ComScope com;
  if (!com.Usable()) {
    error = "COM could not be started for the Windows Imaging Component";
    return std::nullopt;
  }
  std::string png;
  if (!EncodePng(image, png, error)) return std::nullopt;
  return png;
}

std::optional<std::string> DiagramPdf(const DiagramLayout& /*layout*/, std::string& error) {
  error = "Windows has no PDF writer for lenscalc";
  return std::nullopt;
}
