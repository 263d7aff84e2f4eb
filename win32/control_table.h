// Form1's controls on standard Windows controls, created from one table of
// ids, window classes and styles in the window's Tab order: Panel1 (a child
// window of a class of its own that paints the raised bevel and passes its
// controls' notifications up to Form1), the footer StaticText1, and inside
// the panel the memos, the quantities' buttons and boxes, the resolution
// group with its items, AnimateBox and the picture. They are created at no
// size; form_placement.h places them.
#pragma once

#include <windows.h>

#include <string_view>

class Win32PictureView;

// Registers Panel1's window class; call once before CreateControls.
void RegisterPanelClass(HINSTANCE instance);

// Creates every control of `form` with its text; the picture is `picture`'s
// window. The memos take Tab as the rest of the window does: it moves on to
// the next control.
void CreateControls(HWND form, Win32PictureView& picture);

// The control with id `id` of win32/control_ids.h: StaticText1 and Panel1
// in `form`, every other one in Panel1.
HWND ControlOf(HWND form, int id);

// The id of the control that form/layout.h names `name`; 0 for a name that
// is no control's.
int ControlIdOf(std::string_view name);
