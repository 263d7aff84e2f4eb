/*
 * Draws a list of shapes into an off-screen bitmap and copies that bitmap to a child window
 * whenever Windows asks for a paint. Repaint and Update both go through Draw, which replays the
 * shapes at the window's current size, and then invalidate the window; OnPaint only reads the
 * bitmap, so uncovering the window never needs the shapes again. The class must be registered and
 * the window created before the first drawing, since Draw takes its size and its device context
 * from the window.
 */
#include "win32/picture_view.h"

#include <algorithm>
#include <cstdint>

#include "win32/wide_text.h"

namespace {

constexpr wchar_t kClassName[] = L"LenscalcPicture";
// The drawing surface's size in pixels, which the picture's scale is fitted to.
constexpr int kSurfaceWidth = 292;
constexpr int kSurfaceHeight = 144;

COLORREF ToColorRef(const Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

}  // namespace

void Win32PictureView::RegisterClass(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);
}

HWND Win32PictureView::Create(HWND parent, int id, const RECT& place) {
  // For a child window the menu argument carries the control id. Passing this as the last argument
  // lets WindowProc find the object, so the object must stay at one address while the window
  // lives.
  window_ = CreateWindowExW(
      0, kClassName, L"", WS_CHILD | WS_VISIBLE, place.left, place.top, place.right - place.left,
      place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), this);
  return window_;
}

Win32PictureView::~Win32PictureView() {
  if (surface_ == nullptr) return;
  // GDI does not delete a bitmap that is still selected into a device context, so the original one
  // goes back in first.
  SelectObject(surface_, original_bitmap_);
  DeleteObject(bitmap_);
  DeleteDC(surface_);
}

void Win32PictureView::Repaint(const std::vector<Shape>& shapes) {
  Draw(shapes);
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);  // painted now, not when the message queue runs dry
}

// Leaves the painting to the message queue: several calls in a row merge into one paint, which
// shows the last drawing.
void Win32PictureView::Update(const std::vector<Shape>& shapes) {
  Draw(shapes);
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32PictureView::Describe(const std::string& text) {
  SetWindowTextW(window_, Wide(text).c_str());
}

void Win32PictureView::Draw(const std::vector<Shape>& shapes) {
  RECT client;
  GetClientRect(window_, &client);
  // An empty client area counts as 1 x 1, so the bitmap always has a valid size.
  const SIZE size{std::max(LONG{1}, client.right), std::max(LONG{1}, client.bottom)};
  if (surface_ != nullptr && (size.cx != surface_size_.cx || size.cy != surface_size_.cy)) {
    SelectObject(surface_, original_bitmap_);
    DeleteObject(bitmap_);
    DeleteDC(surface_);
    surface_ = nullptr;
  }
  if (surface_ == nullptr) {
    HDC screen = GetDC(window_);
    surface_ = CreateCompatibleDC(screen);
    // Made from the window's context, because a new memory context holds a monochrome bitmap and
    // would yield another.
    bitmap_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(window_, screen);
    original_bitmap_ = SelectObject(surface_, bitmap_);
    surface_size_ = size;
  }
  const bool natural = size.cx == kSurfaceWidth && size.cy == kSurfaceHeight;
  // MulDiv rounds to the nearest pixel: in a window 438 wide, 101 becomes 151.5 and so 152.
  const auto x = [&](std::int32_t v) {
    return natural ? v : MulDiv(v, static_cast<int>(size.cx), kSurfaceWidth);
  };
  const auto y = [&](std::int32_t v) {
    return natural ? v : MulDiv(v, static_cast<int>(size.cy), kSurfaceHeight);
  };
  // Adding half the divisor rounds the integer division: 365 wide gives 511 / 292 = 1, 438 gives
  // 584 / 292 = 2. Below 146 the quotient is 0, hence the minimum of 1.
  const int pen_width =
      std::max(1, static_cast<int>((size.cx + kSurfaceWidth / 2) / kSurfaceWidth));
  // DC_PEN and DC_BRUSH take their colours from the device context, so a
  // drawing at 96 dots per inch needs no pen or brush objects of its own;
  // a wider pen is made for each shape.
  SelectObject(surface_, GetStockObject(DC_PEN));
  // The bitmap is not cleared first: later shapes cover earlier ones, and whatever no shape covers
  // stays from the previous drawing of the same size.
  for (const Shape& shape : shapes) {
    HPEN wide = nullptr;
    if (pen_width == 1) {
      SetDCPenColor(surface_, ToColorRef(shape.pen));
    } else {
      // PS_INSIDEFRAME keeps a wide outline within the shape's box, where a solid pen would
      // straddle its edge; a line has no such box.
      wide = CreatePen(shape.kind == ShapeKind::kLine ? PS_SOLID : PS_INSIDEFRAME, pen_width,
                       ToColorRef(shape.pen));
      SelectObject(surface_, wide);
    }
    if (shape.fill) {
      SelectObject(surface_, GetStockObject(DC_BRUSH));
      SetDCBrushColor(surface_, ToColorRef(*shape.fill));
    } else {
      SelectObject(surface_, GetStockObject(NULL_BRUSH));
    }
    switch (shape.kind) {
      case ShapeKind::kRectangle:
        Rectangle(surface_, x(shape.left), y(shape.top), x(shape.right), y(shape.bottom));
        break;
      case ShapeKind::kEllipse:
        Ellipse(surface_, x(shape.left), y(shape.top), x(shape.right), y(shape.bottom));
        break;
      case ShapeKind::kLine:
        MoveToEx(surface_, x(shape.left), y(shape.top), nullptr);
        LineTo(surface_, x(shape.right), y(shape.bottom));
        break;
    }
    if (wide != nullptr) {
      // The pen must leave the context before it can be deleted.
      SelectObject(surface_, GetStockObject(DC_PEN));
      DeleteObject(wide);
    }
  }
}

void Win32PictureView::OnPaint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  if (surface_ == nullptr) {
    FillRect(screen, &client, GetSysColorBrush(COLOR_BTNFACE));
  } else if (client.right == surface_size_.cx && client.bottom == surface_size_.cy) {
    BitBlt(screen, 0, 0, surface_size_.cx, surface_size_.cy, surface_, 0, 0, SRCCOPY);
  } else {
    // Drawn before the window's size changed: scaled until the next drawing.
    SetStretchBltMode(screen, COLORONCOLOR);
    StretchBlt(screen, 0, 0, client.right, client.bottom, surface_, 0, 0, surface_size_.cx,
               surface_size_.cy, SRCCOPY);
  }
  EndPaint(window_, &paint);
}

LRESULT CALLBACK Win32PictureView::WindowProc(HWND hwnd, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  // Messages that arrive before this one find a null pointer. After storing it the message still
  // goes on to DefWindowProcW, whose result lets the creation continue.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* view = reinterpret_cast<Win32PictureView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers the whole window
    case WM_PAINT:
      if (view != nullptr) {
        view->OnPaint();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}
