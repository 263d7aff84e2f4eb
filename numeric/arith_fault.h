// The one fault type of the program: an arithmetic fault that ends the
// running command. Its message is shown to the user with a period added.
#pragma once

#include <exception>

enum class FaultKind { kDivisionByZero, kInvalidOperation, kOverflow };

class ArithFault : public std::exception {
 public:
  explicit ArithFault(FaultKind kind) noexcept : kind_(kind) {}

  FaultKind kind() const noexcept { return kind_; }

  // "Floating point division by zero", "Invalid floating point operation"
  // or "Floating point overflow", without the final period.
  const char* what() const noexcept override;

 private:
  FaultKind kind_;
};
