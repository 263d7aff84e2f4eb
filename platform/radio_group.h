// A framed group of radio items in one column, one of them selected. The
// click handler runs when the user selects another item; a click on the
// selected item and SetItemIndex() from code run none. The handler runs
// inside RunHandler (platform/fault_boundary.h).
//   RadioGroup group("Resolution", {"0.1", "0.01"}, parent);
//   group.SetItemIndex(1); group.ItemText(1) -> "0.01"
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QRadioButton;

class RadioGroup : public QGroupBox {
 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int ItemIndex() const noexcept { return index_; }  // -1 while none is selected
  void SetItemIndex(int index);
  QString ItemText(int index) const;

  void SetClickHandler(std::function<void()> handler);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnItemClicked(int index);
  void ArrangeItems();

  std::vector<QRadioButton*> items_;
  int index_ = -1;
  std::function<void()> handler_;
};
