// The main window Form1 on the Windows API: one window procedure that
// dispatches each message to a named handler, the controls created from one
// table of ids, kinds and styles (their places come from form/layout.h),
// WM_COMMAND decoded once into the controls' notifications, and the form
// (form/tform1.h), which holds every rule of the commands.
//
// Panel1 is a child window of a class of its own that paints the raised
// bevel and passes its controls' notifications up to Form1. Sizes and fonts
// follow the monitor's dots per inch (the program is per-monitor aware), no
// further than the work area holds the window at its smallest; a window
// lower than its full height takes the height from the memos.
// Closing the window during a search stops the search; the window is
// destroyed once the running command has returned.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

#include "form/tform1.h"
#include "win32/controls.h"
#include "win32/picture_view.h"
#include "win32/win32_platform.h"

class MainWindow {
 public:
  // Registers the window classes; call once before Create.
  static void RegisterClasses(HINSTANCE instance);

  MainWindow() = default;
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates Form1 with all its controls and runs FormCreate; the window is
  // centred on the work area and not yet shown. Returns false when Windows
  // refused to create it.
  bool Create(HINSTANCE instance);
  HWND Handle() const noexcept { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  // Handlers of Form1's messages.
  void OnCreate();
  void OnGetMinMaxInfo(MINMAXINFO& limits) const;
  void OnSize();
  void OnCommand(int id, int code);
  LRESULT OnControlColour(UINT message, HDC dc, HWND control);
  bool OnSetCursor(HWND over);
  void OnSettingChange();
  void OnDpiChanged(int dpi, const RECT& suggested);
  void OnShowWindow(bool shown);
  void OnActivate(bool active);
  void OnClose();
  void OnDestroy();

  void CreateControls();
  void CreateFonts();
  void DeleteFonts();
  void ApplyFonts();
  void PlaceControls();  // every control from the layout table at the current DPI
  void PlaceFixed(int shift);
  void ArrangeDocked();  // the footer, the panel and the memos after a resize
  int Scaled(int pixels) const noexcept;
  RECT ScaledPlace(int left, int top, int width, int height) const noexcept;
  HWND Control(int id) const noexcept;

  HWND window_ = nullptr;
  HWND panel_ = nullptr;
  int monitor_dpi_ = USER_DEFAULT_SCREEN_DPI;  // the monitor's, for the frame
  int dpi_ = USER_DEFAULT_SCREEN_DPI;  // the layout's and the fonts' (no more than the monitor's)
  int placed_shift_ = -1;              // the table's controls' shift, as last placed
  HFONT window_font_ = nullptr;
  HFONT large_font_ = nullptr;  // Memo2
  HFONT link_font_ = nullptr;   // the footer
  HBRUSH memo1_brush_ = nullptr;
  HBRUSH memo2_brush_ = nullptr;

  Win32Platform platform_;
  Win32PictureView picture_;
  std::array<std::unique_ptr<Win32RadioButton>, 4> buttons_;  // R1Btn, DistBtn, AreaBtn, R2Btn
  std::array<std::unique_ptr<Win32EditBox>, 4> edits_;        // AreaEdt, DistEdt, R1Edt, R2Edt
  std::unique_ptr<Win32RadioGroup> resolution_;
  std::unique_ptr<Win32CheckBox> animate_;
  std::unique_ptr<Win32StaticText> footer_;
  std::unique_ptr<TForm1> form_;

  HWND focus_ = nullptr;        // the control that had the focus when the window was left
  int command_depth_ = 0;       // handlers of the form running, nested ones counted
  bool close_pending_ = false;  // closed while a handler ran: destroy once it returns
};
