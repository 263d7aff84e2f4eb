// The picture Image1 on a child window of its own class: a GDI off-screen
// bitmap of the window's size (292 x 144 pixels at 96 dots per inch), made
// at the first drawing, holds the last drawing, and WM_PAINT copies it to
// the screen. Until the first drawing the picture shows the panel's
// background.
//
// Shapes are replayed with GDI's own primitives, whose boxes exclude the
// right and bottom edges as Shape's do: Rectangle with a solid brush,
// Ellipse with the null brush, MoveToEx and LineTo. At another scale the
// shapes' corners are scaled to the window and every line is drawn with
// one pen width, the scale rounded to whole pixels (1 at 125 %, 2 at
// 150 %), so that all lines are equally wide.
#pragma once

#include <windows.h>

#include <vector>

#include "form/controls.h"

class Win32PictureView final : public PictureSurface {
 public:
  // Registers the window class once; call before Create.
  static void RegisterClass(HINSTANCE instance);
  // The child window at the given place of `parent`, with control id `id`.
  HWND Create(HWND parent, int id, const RECT& place);

  Win32PictureView() = default;
  ~Win32PictureView() override;
  Win32PictureView(const Win32PictureView&) = delete;
  Win32PictureView& operator=(const Win32PictureView&) = delete;

  void Repaint(const std::vector<Shape>& shapes) override;
  void Update(const std::vector<Shape>& shapes) override;
  // Becomes the window's text, which accessibility tools read as its name.
  void Describe(const std::string& text) override;

  HWND Handle() const noexcept { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Draw(const std::vector<Shape>& shapes);
  void OnPaint();

  HWND window_ = nullptr;
  HDC surface_ = nullptr;  // the off-screen bitmap's device context
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_bitmap_ = nullptr;
  SIZE surface_size_{};
};
