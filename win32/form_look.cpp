/*
 * Makes the form's fonts and the memos' brushes, hands the fonts to the controls and answers their
 * colour messages. Create comes first, because the handles are null until then. It also deletes
 * the fonts of an earlier call, so Apply must follow it each time to replace the handles the
 * controls still hold. Fonts are matched by position: fonts_[i] is made from kFontLooks[i].
 */
#include "win32/form_look.h"

#include <cstddef>
#include <string_view>

#include "command/resolution_items.h"
#include "form/layout.h"
#include "form/look.h"
#include "form/scale.h"
#include "win32/control_ids.h"
#include "win32/control_table.h"
#include "win32/wide_text.h"

namespace {

// The form's fonts in the order of FormLook::fonts_.
constexpr const FontLook* kFontLooks[] = {&look::kWindowFont, &look::kLargeFont, &look::kLinkFont};

HFONT CreateFontFor(const FontLook& font, int dpi) {
  // A negative height asks for the height of the characters themselves; a positive one would
  // include the internal leading and give smaller letters.
  return CreateFontW(-layout::Scaled(font.pixels, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                     FALSE, font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, Wide(font.family).c_str());
}

COLORREF ToColorRef(const Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

void SetFont(HWND control, HFONT font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

FormLook::~FormLook() {
  DeleteFonts();
  if (memo1_brush_ != nullptr) DeleteObject(memo1_brush_);
  if (memo2_brush_ != nullptr) DeleteObject(memo2_brush_);
}

void FormLook::Create(int dpi) {
  DeleteFonts();
  for (std::size_t i = 0; i < fonts_.size(); ++i) fonts_[i] = CreateFontFor(*kFontLooks[i], dpi);
  // The brushes do not depend on the scale, so a second call keeps them, and the controls may go
  // on using them.
  if (memo1_brush_ == nullptr) memo1_brush_ = CreateSolidBrush(ToColorRef(look::kMemo1Background));
  if (memo2_brush_ == nullptr) memo2_brush_ = CreateSolidBrush(ToColorRef(look::kMemo2Background));
}

void FormLook::DeleteFonts() {
  for (HFONT& font : fonts_) {
    if (font != nullptr) DeleteObject(font);
    font = nullptr;
  }
}

HFONT FormLook::FontOf(std::string_view name) const {
  // The leading :: reaches the free function that gives the look for a name; without it the name
  // would mean this method. A look equal to none of the three falls back to the window font.
  const FontLook& wanted = ::FontOf(name);
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (*kFontLooks[i] == wanted) return fonts_[i];
  }
  return fonts_[0];
}

void FormLook::Apply(HWND form) const {
  SetFont(form, FontOf("Form1"));
  // Panel1 and the picture are not in the Tab order and get no font here.
  for (std::string_view name : kTabOrder) SetFont(ControlOf(form, ControlIdOf(name)), FontOf(name));
  // The items take their group's font.
  for (int i = 0; i < kResolutionItemCount; ++i) {
    SetFont(ControlOf(form, kFirstResolutionItem + i), FontOf("ResolutionGrp"));
  }
}

LRESULT FormLook::ControlColour(HWND form, UINT message, HDC dc, HWND control) const {
  if (message == WM_CTLCOLOREDIT) {
    if (control == ControlOf(form, kMemo1)) {
      // The colour set here lies behind the characters and the returned brush fills the rest, so
      // the two must match. The control does not take over the brush, which stays this object's to
      // delete.
      SetBkColor(dc, ToColorRef(look::kMemo1Background));
      return reinterpret_cast<LRESULT>(memo1_brush_);
    }
    if (control == ControlOf(form, kMemo2)) {
      SetBkColor(dc, ToColorRef(look::kMemo2Background));
      return reinterpret_cast<LRESULT>(memo2_brush_);
    }
    return DefWindowProcW(form, message, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
  }
  // The footer, the buttons and the group's frame lie on the button face.
  if (control == ControlOf(form, kStaticText1)) SetTextColor(dc, ToColorRef(look::kLinkColour));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  // A system colour brush belongs to Windows and must not be deleted, so it is not stored.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}
