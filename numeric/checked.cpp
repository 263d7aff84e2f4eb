#include "numeric/checked.h"

namespace checked_detail {

void RaiseNonFinite(Extended v) {
  throw ArithFault(std::isnan(v) ? FaultKind::kInvalidOperation : FaultKind::kOverflow);
}

void RaiseDivision(Extended dividend) {
  // 0/0 (and NaN/0) has no meaningful quotient at all; x/0 is a division by zero.
  const bool invalid = dividend == 0 || std::isnan(dividend);
  throw ArithFault(invalid ? FaultKind::kInvalidOperation : FaultKind::kDivisionByZero);
}

void RaiseInvalid() { throw ArithFault(FaultKind::kInvalidOperation); }

}  // namespace checked_detail
