// The form on a plain in-memory set of controls, with no toolkit at all:
// clicks behave as the control interfaces promise, message and error boxes
// are recorded (and answered at once), and "events" are actions queued for
// the next processing of pending events, where a user's click mid-search
// would land.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/tform1.h"

class MemoryEditBox final : public EditBox {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

class MemoryCheckBox final : public CheckBox {
 public:
  bool Checked() const override { return checked_; }
  void Click() { checked_ = !checked_; }

 private:
  bool checked_ = true;  // "Animate" starts ticked
};

// One of the radio buttons that share a parent: `siblings` lists them all.
class MemoryRadioButton final : public RadioButton {
 public:
  explicit MemoryRadioButton(std::vector<MemoryRadioButton*>& siblings) : siblings_(siblings) {
    siblings_.push_back(this);
  }
  bool Checked() const override { return checked_; }
  void Uncheck() override { checked_ = false; }
  void SetClickHandler(ClickHandler handler) override { handler_ = std::move(handler); }
  void DetachClickHandler() override { handler_ = nullptr; }
  bool HasHandler() const { return static_cast<bool>(handler_); }

  // A user's click: checks an unchecked button, unchecks the others and
  // runs the handler; a click on a checked button does nothing.
  void Click();

 private:
  std::vector<MemoryRadioButton*>& siblings_;
  bool checked_ = false;
  ClickHandler handler_;
};

class MemoryRadioGroup final : public RadioGroup {
 public:
  explicit MemoryRadioGroup(std::vector<std::string> items) : items_(std::move(items)) {}
  int ItemIndex() const override { return index_; }
  void SetItemIndex(int index) override;
  std::string ItemText(int index) const override;
  void SetClickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  // A user's click on item `index`.
  void Click(int index);

 private:
  std::vector<std::string> items_;
  int index_ = -1;
  std::function<void()> handler_;
};

class MemoryText final : public ClickableText {
 public:
  void SetClickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  void Click() {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

class MemorySurface final : public PictureSurface {
 public:
  void Repaint(const std::vector<Shape>& shapes) override {
    shown = shapes;
    ++repaints;
  }
  void Update(const std::vector<Shape>& shapes) override {
    shown = shapes;
    ++updates;
  }
  void Describe(const std::string& text) override { description = text; }

  std::vector<Shape> shown;  // what the surface shows
  int repaints = 0;
  int updates = 0;
  std::string description;
};

class MemoryPlatform final : public FormPlatform {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override {
    messages.push_back(text);
    errors.push_back(text);
  }
  // Runs the queued actions, and those they queue, until none is left.
  void ProcessPendingEvents() override;
  bool OpenAddress(const std::string& address) override {
    opened.push_back(address);
    return browser;
  }
  char DecimalSymbol() const override { return symbol; }

  void Post(std::function<void()> action) { pending_.push_back(std::move(action)); }

  std::vector<std::string> messages;  // of every message and error box, in order
  std::vector<std::string> errors;    // of the error boxes alone
  std::vector<std::string> opened;    // addresses asked to open
  bool browser = true;                // whether the desktop can open an address
  char symbol = '.';
  int event_rounds = 0;  // calls of ProcessPendingEvents

 private:
  std::deque<std::function<void()>> pending_;
};

// Form1's controls and the form on them.
class MemoryWindow {
 public:
  explicit MemoryWindow(char symbol = '.');

  std::vector<MemoryRadioButton*> buttons;  // the four radio buttons of Panel1
  MemoryRadioButton R1Btn{buttons};
  MemoryRadioButton DistBtn{buttons};
  MemoryRadioButton AreaBtn{buttons};
  MemoryRadioButton R2Btn{buttons};
  MemoryEditBox AreaEdt;
  MemoryEditBox DistEdt;
  MemoryEditBox R1Edt;
  MemoryEditBox R2Edt;
  MemoryRadioGroup ResolutionGrp;
  MemoryCheckBox AnimateBox;
  MemorySurface Image1;
  MemoryText StaticText1;
  MemoryPlatform platform;
  std::unique_ptr<TForm1> form;
};
