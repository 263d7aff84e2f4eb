// Counting heap allocations in a benchmark program: linking counting_new.cpp
// replaces the global operator new with one that counts every call.
//
//   const long before = AllocationCount();
//   RunSomething();
//   const long made = AllocationCount() - before;  // 0 when nothing was allocated
#pragma once

// Every allocation through any form of operator new since the program
// started, from every thread.
long AllocationCount() noexcept;
