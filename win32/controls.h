// The form's plain controls on standard Windows controls: each wraps the
// window handle of an EDIT or BUTTON control that the main window created,
// and the main window passes them the notifications it decodes from
// WM_COMMAND.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "form/controls.h"

// An EDIT control: R1Edt, R2Edt, DistEdt, AreaEdt.
class Win32EditBox final : public EditBox {
 public:
  explicit Win32EditBox(HWND edit) : edit_(edit) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  HWND edit_;
};

// A BS_AUTOCHECKBOX button: AnimateBox.
class Win32CheckBox final : public CheckBox {
 public:
  explicit Win32CheckBox(HWND button) : button_(button) {}
  bool Checked() const override;

 private:
  HWND button_;
};

// A BS_RADIOBUTTON button, one of a set that share a parent. The control
// does not check itself: a user's click (mouse or space bar, which Windows
// reports as BN_CLICKED) comes to UserClicked, which checks this button,
// unchecks the others of the set and runs the handler. Windows also sends
// BN_CLICKED when a radio button merely receives the keyboard focus; the
// subclass set up by the constructor marks that case, and it runs nothing,
// so tabbing onto a button is no command. The subclass also keeps the
// button a Tab stop when it is unchecked, which Windows would otherwise
// take away.
class Win32RadioButton final : public RadioButton {
 public:
  explicit Win32RadioButton(HWND button);
  ~Win32RadioButton() override;
  Win32RadioButton(const Win32RadioButton&) = delete;
  Win32RadioButton& operator=(const Win32RadioButton&) = delete;

  // The buttons that a check of this one unchecks.
  void SetSet(std::vector<Win32RadioButton*> set) { set_ = std::move(set); }

  bool Checked() const override;
  void Uncheck() override;
  void SetClickHandler(ClickHandler handler) override { handler_ = std::move(handler); }
  void DetachClickHandler() override { handler_ = nullptr; }

  // BN_CLICKED from the control.
  void UserClicked();

 private:
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);

  HWND button_;
  std::vector<Win32RadioButton*> set_;
  ClickHandler handler_;
  bool receiving_focus_ = false;
};

// A BS_GROUPBOX frame with its items, BS_AUTORADIOBUTTON buttons in one
// column that form a dialog group of their own (the arrow keys move among
// them): ResolutionGrp.
class Win32RadioGroup final : public RadioGroup {
 public:
  explicit Win32RadioGroup(std::vector<HWND> items) : items_(std::move(items)) {}

  int ItemIndex() const override { return index_; }
  void SetItemIndex(int index) override;
  std::string ItemText(int index) const override;
  void SetClickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

  // BN_CLICKED from item `index`: a click or an arrow key that selected it.
  void ItemClicked(int index);

 private:
  std::vector<HWND> items_;
  int index_ = -1;
  std::function<void()> handler_;
};

// A STATIC control with SS_NOTIFY, shown as a link: the footer StaticText1.
// It is a Tab stop (a click does not take the focus), Enter and the space bar
// activate it as a click does (both come to Clicked as STN_CLICKED), and
// while it has the focus a focus frame hugs its text.
class Win32StaticText final : public ClickableText {
 public:
  explicit Win32StaticText(HWND text);
  ~Win32StaticText() override;
  Win32StaticText(const Win32StaticText&) = delete;
  Win32StaticText& operator=(const Win32StaticText&) = delete;

  void SetClickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  // STN_CLICKED from the control.
  void Clicked();

 private:
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);
  void PaintFocusFrame() const;

  HWND text_;
  std::function<void()> handler_;
};
