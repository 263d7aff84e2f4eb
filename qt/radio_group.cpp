#include "qt/radio_group.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {
constexpr int kSideInset = 2;  // between the frame's inner edge and an item, on either side
}  // namespace

// An item of the group: the arrow keys move the selection, and the group
// keeps its Tab stop on the selected item whatever Qt's exclusive buttons do
// with focus policies.
class QtRadioGroup::Item final : public QRadioButton {
 public:
  Item(const QString& text, int index, QtRadioGroup& group)
      : QRadioButton(text, &group), index_(index), group_(group) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Left:
        event->accept();
        group_.SelectByKey(index_, -1);
        return;
      case Qt::Key_Down:
      case Qt::Key_Right:
        event->accept();
        group_.SelectByKey(index_, 1);
        return;
      default:
        QRadioButton::keyPressEvent(event);
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    QRadioButton::focusInEvent(event);
    group_.UpdateTabStop();
  }

 private:
  int index_;
  QtRadioGroup& group_;
};

QtRadioGroup::QtRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  // Grouped, the items stay out of the exclusive set of the radio buttons
  // beside the group, which Qt would otherwise gather from the whole parent.
  auto* exclusive = new QButtonGroup(this);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new Item(items[i], i, *this);
    exclusive->addButton(item, i);
    connect(item, &QAbstractButton::clicked, this, [this, i] { OnItemClicked(i); });
    items_.push_back(item);
  }
  ArrangeItems();
  UpdateTabStop();
}

void QtRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  index_ = index;
  items_[static_cast<std::size_t>(index)]->setChecked(true);
  UpdateTabStop();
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
  UpdateTabStop();
  if (!handler_) return;
  const std::function<void()> handler = handler_;
  handler();
}

// The items share the inside of the frame evenly, one column wide.
void QtRadioGroup::ArrangeItems() {
  if (items_.empty()) return;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect inside =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  const int count = static_cast<int>(items_.size());
  const int item_height = inside.height() / count;
  const int top = inside.top() + (inside.height() % count) / 2;
  const int item_width = inside.width() - 2 * kSideInset;
  for (int i = 0; i < count; ++i) {
    items_[static_cast<std::size_t>(i)]->setGeometry(
        inside.left() + kSideInset, top + i * item_height, item_width, item_height);
  }
}

void QtRadioGroup::UpdateTabStop() {
  const int stop = index_ >= 0 ? index_ : 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->setFocusPolicy(static_cast<int>(i) == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void QtRadioGroup::SelectByKey(int from, int step) {
  const int count = static_cast<int>(items_.size());
  Item* next = items_[static_cast<std::size_t>(((from + step) % count + count) % count)];
  next->setFocus(Qt::OtherFocusReason);
  next->click();  // checks it and runs the handler, as a click would
}
