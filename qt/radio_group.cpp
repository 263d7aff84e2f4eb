#include "qt/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {
constexpr int kSideInset = 4;    // left of the items, and half the room kept on the right
constexpr int kHeightSpare = 5;  // kept below the last item
}  // namespace

QtRadioGroup::QtRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  // Grouped, the items stay out of the exclusive set of the radio buttons
  // beside the group, which Qt would otherwise gather from the whole parent.
  auto* exclusive = new QButtonGroup(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], this);
    exclusive->addButton(item, i);
    connect(item, &QAbstractButton::clicked, this, [this, i] { OnItemClicked(i); });
    items_.push_back(item);
  }
  ArrangeItems();
}

void QtRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  index_ = index;
  items_[static_cast<std::size_t>(index)]->setChecked(true);
}

std::string QtRadioGroup::ItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(index)]->text().toStdString();
}

void QtRadioGroup::SetClickHandler(std::function<void()> handler) { handler_ = std::move(handler); }

void QtRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeItems();
}

void QtRadioGroup::OnItemClicked(int index) {
  if (index == index_) return;
  index_ = index;
  if (!handler_) return;
  const std::function<void()> handler = handler_;
  handler();
}

// The items share the height below the caption evenly, one column wide.
void QtRadioGroup::ArrangeItems() {
  if (items_.empty()) return;
  const int count = static_cast<int>(items_.size());
  const int text_height = fontMetrics().height();
  const int room = height() - text_height - kHeightSpare;
  const int item_height = room / count;
  const int top = text_height + 1 + (room % count) / 2;
  const int item_width = width() - 2 * kSideInset - 2;
  for (int i = 0; i < count; ++i) {
    items_[static_cast<std::size_t>(i)]->setGeometry(kSideInset, top + i * item_height, item_width,
                                                     item_height);
  }
}
