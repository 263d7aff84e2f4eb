/*
 * Turns the exceptions that leave a handler into error boxes.
 */
#include "platform/fault_boundary.h"

#include <QString>
#include <exception>

#include "numeric/arith_fault.h"
#include "platform/dialogs.h"

// Because of noexcept, an exception not derived from std::exception ends in std::terminate.
void RunHandler(QWidget* owner, const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (const ArithFault& fault) {
    ShowError(owner, QString::fromUtf8(fault.what()));
  } catch (const std::exception& failure) {
    ShowError(owner, QString::fromUtf8(failure.what()));
  }
}
