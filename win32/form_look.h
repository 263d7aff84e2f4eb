// Form1's fonts and colours on GDI, from the form's look (form/look.h): one
// font for each of the form's three, at the layout's dots per inch, set on
// every control, and the brushes of the memos' backgrounds that the
// controls' WM_CTLCOLOR* messages are answered with. The fonts are made
// again at a new scale; everything is deleted with the object, after the
// window that used it.
#pragma once

#include <windows.h>

#include <array>
#include <string_view>

class FormLook {
 public:
  FormLook() = default;
  ~FormLook();
  FormLook(const FormLook&) = delete;
  FormLook& operator=(const FormLook&) = delete;

  // The fonts at `dpi` (the ones made before are deleted) and, the first
  // time, the brushes.
  void Create(int dpi);
  // Sets its font on Form1 and on each of its controls.
  void Apply(HWND form) const;
  // The font of the control form/layout.h names `name`.
  HFONT FontOf(std::string_view name) const;

  // The answer to WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC or WM_CTLCOLORBTN for
  // `control` of `form`: the memos on their backgrounds, the footer's text
  // in the link's colour, the other controls on the button face.
  LRESULT ControlColour(HWND form, UINT message, HDC dc, HWND control) const;

 private:
  void DeleteFonts();

  std::array<HFONT, 3> fonts_{};  // look::kWindowFont, kLargeFont, kLinkFont
  HBRUSH memo1_brush_ = nullptr;
  HBRUSH memo2_brush_ = nullptr;
};
