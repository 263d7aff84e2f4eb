// Global operator new replaced by a counting one: the plain, array and
// aligned forms here, and the standard library's nothrow forms forward to
// them, so every allocation through new is counted once.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "bench/allocation_count.h"

namespace {

// Initialised at compile time, so allocations made by static initialisers before main are counted
// correctly.
std::atomic<long> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  // Relaxed order is enough: the counter orders no other memory, and the addition is still atomic
  // across threads.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be mistaken for a failure below; operator new must
  // return a real pointer even for size 0.
  if (size == 0) size = 1;
  void* block = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    block = std::malloc(size);
  } else {
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 128.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    block = std::aligned_alloc(alignment, rounded);
  }
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

long AllocationCount() noexcept { return allocations.load(std::memory_order_relaxed); }

// Passing the default alignment selects the malloc branch.
void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}

// Blocks from malloc and from aligned_alloc are both released by free, so every form of delete can
// do the same and ignore size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
