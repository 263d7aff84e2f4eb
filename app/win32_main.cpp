// Start-up on Windows: the common controls, the one window, and the message
// loop until the window is closed.
#include <windows.h>
// The common controls build on the types windows.h declares.
#include <commctrl.h>

#include "win32/main_window.h"
#include "win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  MainWindow::RegisterClasses(instance);

  MainWindow Form1;
  if (!Form1.Create(instance)) return 1;
  ShowWindow(Form1.Handle(), show);
  UpdateWindow(Form1.Handle());

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchQueued(Form1.Handle(), message);
  return static_cast<int>(message.wParam);
}
