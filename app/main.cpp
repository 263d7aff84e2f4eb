// Start-up: the application, its one window, and the event loop until the
// window is closed.
#include <QApplication>

#include "qt/main_window.h"
#include "qt/runtime_directory.h"

int main(int argc, char* argv[]) {
  ProvideRuntimeDirectory();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lenscalc"));
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lenscalc.Lenscalc"));
  MainWindow Form1;
  Form1.show();
  return QApplication::exec();
}
