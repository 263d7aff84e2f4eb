/*
 * Drives the in-memory window for the tests: names of controls are turned into control objects,
 * and drawings are counted in order to release actions at a chosen one. An action is only queued
 * while the form reports a drawing, and it runs later, when the form processes pending events.
 */
#include "tests/form/form_fixture.h"

#include <stdexcept>

void FormTest::CreateForm(char symbol) {
  window_ = std::make_unique<MemoryWindow>(symbol);
  drawings_ = 0;
  actions_.clear();
  // Installed after the window is built and the counter and actions are reset, so nothing of an
  // earlier window is carried over.
  window_->form->SetCirclesDrawnHandler([this] {
    ++drawings_;
    for (auto& [n, action] : actions_) {
      if (n == drawings_) window_->platform.Post(action);
    }
  });
}

MemoryEditBox& FormTest::Edit(const std::string& name) const {
  MemoryWindow& w = *window_;
  if (name == "R1Edt") return w.R1Edt;
  if (name == "R2Edt") return w.R2Edt;
  if (name == "DistEdt") return w.DistEdt;
  if (name == "AreaEdt") return w.AreaEdt;
  throw std::invalid_argument("no edit box named " + name);
}

MemoryRadioButton& FormTest::Button(const std::string& name) const {
  MemoryWindow& w = *window_;
  if (name == "R1Btn") return w.R1Btn;
  if (name == "R2Btn") return w.R2Btn;
  if (name == "DistBtn") return w.DistBtn;
  if (name == "AreaBtn") return w.AreaBtn;
  throw std::invalid_argument("no radio button named " + name);
}

void FormTest::SetInputs(const std::string& r1, const std::string& r2, const std::string& dist,
                         const std::string& area) {
  SetText("R1Edt", r1);
  SetText("R2Edt", r2);
  SetText("DistEdt", dist);
  SetText("AreaEdt", area);
}

void FormTest::Click(const std::string& control) {
  if (control == "AnimateBox") {
    window_->AnimateBox.Click();
  } else {
    Button(control).Click();
  }
}

void FormTest::PickResolution(const std::string& item) {
  MemoryRadioGroup& group = window_->ResolutionGrp;
  // ItemText gives an empty text past the last item, which ends the loop.
  for (int i = 0; !group.ItemText(i).empty(); ++i) {
    if (group.ItemText(i) == item) return group.Click(i);
  }
  ADD_FAILURE() << "no resolution item " << item;
}

bool FormTest::AnyRadioChecked() const {
  for (const char* name : {"R1Btn", "R2Btn", "DistBtn", "AreaBtn"}) {
    if (Checked(name)) return true;
  }
  return false;
}

// Call this before the drawing counter passes n, since the handler compares for equality.
void FormTest::AtDrawing(int n, std::function<void()> action) {
  actions_.emplace_back(n, std::move(action));
}
