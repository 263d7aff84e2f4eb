// A fresh in-memory window per test, driven by clicks on its controls by
// name, with a count of the drawings made and actions that run where a
// user's click during an animated search would: in the search's processing
// of pending events, after a given drawing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "picture/shape.h"
#include "tests/form/memory_window.h"
#include "tests/support/defaults_picture.h"

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateForm(); }

  // A new window whose regional decimal symbol is `symbol`.
  void CreateForm(char symbol = '.');

  std::string Text(const std::string& edit) const { return Edit(edit).Text(); }
  void SetText(const std::string& edit, const std::string& text) { Edit(edit).SetText(text); }
  void SetInputs(const std::string& r1, const std::string& r2, const std::string& dist,
                 const std::string& area);
  // A user's click on a radio button or "Animate".
  void Click(const std::string& control);
  void PickResolution(const std::string& item);
  bool Checked(const std::string& button) const { return Button(button).Checked(); }
  bool AnyRadioChecked() const;
  const std::vector<Shape>& Shapes() const { return window_->form->Picture().Shapes(); }
  const std::vector<std::string>& Messages() const { return window_->platform.messages; }
  const TForm1& Form() const { return *window_->form; }

  // Runs `action` as an event queued once the picture was drawn n times.
  void AtDrawing(int n, std::function<void()> action);

  std::unique_ptr<MemoryWindow> window_;
  int drawings_ = 0;

 private:
  MemoryEditBox& Edit(const std::string& name) const;
  MemoryRadioButton& Button(const std::string& name) const;

  std::vector<std::pair<int, std::function<void()>>> actions_;
};
