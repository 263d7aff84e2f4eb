// The controls the window's form works through, free of any toolkit. A
// front end (Qt, Win32, or the in-memory set of the tests) implements each
// of them on its own widgets and hands them to TForm1; the form never sees
// the widgets behind them.
//
// Texts are UTF-8 std::strings. Handlers are plain std::function values
// that the control calls on the GUI thread, from its toolkit's event
// delivery; the form runs each of its handlers inside its own fault
// boundary, so no exception leaves a handler into the toolkit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "picture/shape.h"

// A single-line edit box: `R1Edt`, `R2Edt`, `DistEdt`, `AreaEdt`.
class EditBox {
 public:
  virtual ~EditBox() = default;
  virtual std::string Text() const = 0;
  // Replaces the whole text; runs no handler of the form.
  virtual void SetText(const std::string& text) = 0;
};

// A check box with no handler of its own: `AnimateBox`.
class CheckBox {
 public:
  virtual ~CheckBox() = default;
  virtual bool Checked() const = 0;
};

// One of the four radio buttons that share a parent. A user's click on an
// unchecked button checks it, unchecks the other three and then runs the
// click handler with the button as sender; a click on a checked button does
// nothing. Nothing done from code runs the handler.
class RadioButton {
 public:
  using ClickHandler = std::function<void(RadioButton& sender)>;

  virtual ~RadioButton() = default;
  virtual bool Checked() const = 0;
  // Sets the button unchecked, runs no handler and changes no other button.
  virtual void Uncheck() = 0;
  // The handler a click runs; it may be set or detached while it runs.
  virtual void SetClickHandler(ClickHandler handler) = 0;
  virtual void DetachClickHandler() = 0;
};

// A group of items in one column, one of them selected: `ResolutionGrp`.
// A user's click on an unselected item selects it and runs the click
// handler; a click on the selected item and SetItemIndex run none.
class RadioGroup {
 public:
  virtual ~RadioGroup() = default;
  virtual int ItemIndex() const = 0;  // -1 while no item is selected
  // Selects item `index`; an index outside the items is ignored.
  virtual void SetItemIndex(int index) = 0;
  // The caption of item `index`, or "" outside the items.
  virtual std::string ItemText(int index) const = 0;
  virtual void SetClickHandler(std::function<void()> handler) = 0;
};

// A line of text that runs a handler when clicked (or activated from the
// keyboard): the footer `StaticText1`.
class ClickableText {
 public:
  virtual ~ClickableText() = default;
  virtual void SetClickHandler(std::function<void()> handler) = 0;
};

// The picture control `Image1`: shows the shapes of the last drawing, in
// drawing order, on its 292 x 144 surface, and nothing before the first.
class PictureSurface {
 public:
  virtual ~PictureSurface() = default;
  // A completed drawing: shows `shapes` at once (an immediate repaint).
  virtual void Repaint(const std::vector<Shape>& shapes) = 0;
  // A drawing cut short by a fault: shows what it left at the next paint.
  virtual void Update(const std::vector<Shape>& shapes) = 0;
  // What the picture shows, in words, for assistive tools.
  virtual void Describe(const std::string& text) = 0;
};

// The services of the platform beneath the window.
class FormPlatform {
 public:
  virtual ~FormPlatform() = default;
  // A modal box with the text and one OK button; returns once it is closed.
  // Pending window events go on being processed meanwhile. Its text can be
  // selected and copied.
  virtual void ShowMessage(const std::string& text) = 0;
  // The same as an error box: the form calls it at its fault boundary with
  // the fault's message and its period ("Floating point overflow.").
  virtual void ShowError(const std::string& text) = 0;
  // Lets every pending window event run (repaints, clicks, timers) and
  // returns; handlers may run nested inside it.
  virtual void ProcessPendingEvents() = 0;
  // The shell's "open" action on a web address (the default browser).
  // Returns false when the desktop could not open it.
  virtual bool OpenAddress(const std::string& address) = 0;
  // The decimal symbol of the user's regional settings when that is one
  // ASCII character, and the period otherwise or where it cannot be read.
  virtual char DecimalSymbol() const = 0;
};
