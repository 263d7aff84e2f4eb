// A framed group of radio items in one column, one of them selected. The
// click handler runs when the user selects another item, by a click or with
// the arrow keys; a click on the selected item and SetItemIndex() from code
// run none. The group is one stop in the Tab order, on its selected item;
// Up and Left select the item above, Down and Right the one below, wrapping
// round. The items lie inside the frame, below its caption.
//   QtRadioGroup group("Resolution", {"0.1", "0.01"}, parent);
//   group.SetItemIndex(1); group.ItemText(1) -> "0.01"
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

#include "form/controls.h"

class QtRadioGroup final : public QGroupBox, public RadioGroup {
 public:
  QtRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int ItemIndex() const noexcept override { return index_; }
  void SetItemIndex(int index) override;
  std::string ItemText(int index) const override;
  void SetClickHandler(std::function<void()> handler) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Item;

  void OnItemClicked(int index);
  void ArrangeItems();
  // Only the selected item (the first while none is) is a Tab stop.
  void UpdateTabStop();
  // The item `step` places after `from`, wrapping round, selected and focused.
  void SelectByKey(int from, int step);

  std::vector<Item*> items_;
  int index_ = -1;
  std::function<void()> handler_;
};
