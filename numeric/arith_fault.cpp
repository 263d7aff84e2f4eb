/*
 * Turns a fault's kind into static message text, so what() allocates nothing.
 */
#include "numeric/arith_fault.h"

const char* ArithFault::what() const noexcept {
  switch (kind_) {
    case FaultKind::kDivisionByZero:
      return "Floating point division by zero";
    case FaultKind::kInvalidOperation:
      return "Invalid floating point operation";
    case FaultKind::kOverflow:
      return "Floating point overflow";
  }
  // Reached only for a value outside the three enumerators.
  return "Invalid floating point operation";
}
