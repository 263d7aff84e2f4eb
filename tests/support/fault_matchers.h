// Checking a fault's kind and its message text in one go.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "numeric/arith_fault.h"

// Runs the statement once and compares the caught ArithFault's kind and exact message; finishing
// without a throw also fails. Failures are non-fatal, so the test continues. Other exception types
// pass through. The do-while makes it one statement, even under an unbraced if.
#define EXPECT_FAULT(statement, expected_kind, expected_message)           \
  do {                                                                     \
    try {                                                                  \
      statement;                                                           \
      ADD_FAILURE() << "no fault from " #statement;                        \
    } catch (const ArithFault& fault) {                                    \
      EXPECT_EQ(fault.kind(), expected_kind);                              \
      EXPECT_EQ(std::string(fault.what()), std::string(expected_message)); \
    }                                                                      \
  } while (false)
