/*
 * Gives the in-memory controls the click and event behaviour the form relies on. A click on a
 * radio button or group item changes the state first and then runs a copy of the handler, and
 * queued actions run only when pending events are processed.
 */
#include "tests/form/memory_window.h"

#include "command/resolution_items.h"

void MemoryRadioButton::Click() {
  if (checked_) return;
  for (MemoryRadioButton* sibling : siblings_) sibling->checked_ = false;
  checked_ = true;
  if (!handler_) return;
  const ClickHandler handler = handler_;  // the handler may detach itself while it runs
  handler(*this);
}

// Sets the item without running the handler, unlike Click, and ignores an index out of range.
void MemoryRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  index_ = index;
}

std::string MemoryRadioGroup::ItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(index)];
}

void MemoryRadioGroup::Click(int index) {
  if (index == index_) return;
  index_ = index;
  if (!handler_) return;
  const std::function<void()> handler = handler_;
  handler();
}

void MemoryPlatform::ProcessPendingEvents() {
  ++event_rounds;
  while (!pending_.empty()) {
    // Taken off the queue before it runs, so an action that posts more or processes events itself
    // cannot meet itself again.
    const std::function<void()> action = std::move(pending_.front());
    pending_.pop_front();
    action();
  }
}

namespace {
std::vector<std::string> ResolutionItems() {
  return std::vector<std::string>(std::begin(kResolutionItems), std::end(kResolutionItems));
}
}  // namespace

MemoryWindow::MemoryWindow(char symbol) : ResolutionGrp(ResolutionItems()) {
  // Must come before the form is built, since its first texts are written with this symbol.
  platform.symbol = symbol;
  form = std::make_unique<TForm1>(Form1Controls{R1Btn, DistBtn, AreaBtn, R2Btn, AreaEdt, DistEdt,
                                                R1Edt, R2Edt, ResolutionGrp, AnimateBox, Image1,
                                                StaticText1, platform});
}
