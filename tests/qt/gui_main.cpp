// The window tests run in one QApplication on the offscreen platform, with
// the period as the decimal symbol unless a test picks another locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "qt/runtime_directory.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ProvideRuntimeDirectory();
  QApplication application(argc, argv);
  // Closing a window under test must not end the application: a later
  // modal box would then return at once.
  QApplication::setQuitOnLastWindowClosed(false);
  QLocale::setDefault(QLocale::c());
  return RUN_ALL_TESTS();
}
