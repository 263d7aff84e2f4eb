// A framed group of radio items in one column, one of them selected. The
// click handler runs when the user selects another item; a click on the
// selected item and SetItemIndex() from code run none.
//   QtRadioGroup group("Resolution", {"0.1", "0.01"}, parent);
//   group.SetItemIndex(1); group.ItemText(1) -> "0.01"
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

#include "form/controls.h"

class QRadioButton;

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
  void OnItemClicked(int index);
  void ArrangeItems();

  std::vector<QRadioButton*> items_;
  int index_ = -1;
  std::function<void()> handler_;
};
