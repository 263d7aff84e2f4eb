#include "cli/pending_files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <io.h>

#include <string>

#include "cli/utf16_text.h"
#else
#include <unistd.h>
#endif

namespace {

// A slot's life: free -> filling (its writer copies the name in) ->
// creating (the writer is making the file) -> held (the file exists: the
// handler may remove it) -> free again, or -> taken by the handler, for good.
enum SlotState : int { kFree, kFilling, kCreating, kHeld, kTaken };

// How long the handler waits for a writer in the middle of making its file,
// in checks: far longer than an open takes, short enough that a handler
// running on that very writer's thread goes on soon.
constexpr long kCreatingChecks = 1L << 24;

#ifdef _WIN32
// The name as the wide call that removes it takes it, converted before the
// handler may need it.
using NameUnit = wchar_t;
#else
using NameUnit = char;
#endif

struct Slot {
  std::atomic<int> state{kFree};
  NameUnit name[kPendingNameSize]{};
};

// Only lock-free atomics may be touched in a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

Slot slots[kMaxPendingFiles];
std::atomic<bool> closed{false};

}  // namespace

int AddPendingFile(std::string_view utf8) noexcept {
#ifdef _WIN32
  std::wstring name;
  try {
    name = WideFromUtf8(utf8);
  } catch (...) {
    errno = ENOMEM;
    return -1;
  }
#else
  const std::string_view name = utf8;
#endif
  if (name.size() >= kPendingNameSize) {
    errno = ENAMETOOLONG;
    return -1;
  }
  for (;;) {
    for (int i = 0; i < kMaxPendingFiles; ++i) {
      if (closed.load()) {
        errno = EINTR;
        return -1;
      }
      int expected = kFree;
      if (!slots[i].state.compare_exchange_strong(expected, kFilling)) {
        continue;
      }
      std::memcpy(slots[i].name, name.data(), name.size() * sizeof(NameUnit));
      slots[i].name[name.size()] = '\0';
      slots[i].state.store(kCreating);
      // The handler may have closed the table before it saw this slot held.
      // (Every operation here is sequentially consistent: either the handler
      // sees the slot held, or this load sees the table closed.)
      if (closed.load()) {
        DropPendingFile(i);
        errno = EINTR;
        return -1;
      }
      return i;
    }
    std::this_thread::yield();  // every slot busy: more writers than threads allowed
  }
}

void PendingFileCreated(int slot) noexcept {
  int expected = kCreating;
  slots[slot].state.compare_exchange_strong(expected, kHeld);
}

bool PendingFileKept(int slot) noexcept { return slots[slot].state.load() == kHeld; }

void DropPendingFile(int slot) noexcept {
  int expected = kHeld;
  if (slots[slot].state.compare_exchange_strong(expected, kFree)) return;
  expected = kCreating;
  slots[slot].state.compare_exchange_strong(expected, kFree);
}

void RemovePendingFiles() noexcept {
  closed.store(true);
  for (Slot& slot : slots) {
    // A writer making its file: wait until the file is there, so that it is
    // removed and not made just after.
    for (long check = 0; check < kCreatingChecks && slot.state.load() == kCreating; ++check) {
    }
    int expected = kHeld;
    const bool taken = slot.state.compare_exchange_strong(expected, kTaken);
    // Still creating: the handler runs on that writer's own thread, or it is
    // slow; its name is whole, and removing it is safe either way.
    if (!taken && expected != kCreating) continue;
#ifdef _WIN32
    ::_wunlink(slot.name);
#else
    ::unlink(slot.name);
#endif
  }
}
