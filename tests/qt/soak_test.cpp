// The real window driven through thousands of random user actions from a
// fixed seed: texts of every kind typed into the four boxes, clicks on the
// radio buttons, the resolution items and the "Animate" box, window resizes
// and a change of the decimal symbol, and, while a search animates, further
// clicks and resizes delivered where a user's would land: in the search's
// processing of pending events.
//
// After every action the window must be sound: the action returned (a
// watchdog thread fails the run otherwise), every box holds its typed text,
// "???", result text or (a radius box after "No solution") the general
// format, at most one radio button is checked and only one that the rules
// leave checked, every box shown is one of the program's own messages, and
// the resolution matches the selected item. An action that no nested action
// disturbed is also checked against the core run directly on the same
// inputs: the unknown's text, the other boxes, the messages, the picture.
//
// Problems are kept small most of the time so that the searches stay short;
// a click whose search would take more than kPassCap passes even at the
// finest resolution is not made (and counted), and a single action that has
// drawn kDrawingBudget pictures has "Animate" switched off for the rest.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/layout.h"
#include "form/resolution.h"
#include "geometry/distance_search.h"
#include "geometry/intersect_area.h"
#include "geometry/radius_search.h"
#include "geometry/search_host.h"
#include "numeric/arith_fault.h"
#include "numeric/general_format.h"
#include "numeric/number_text.h"
#include "numeric/result_text.h"
#include "picture/lens_picture.h"
#include "qt/radio_group.h"
#include "tests/qt/form_fixture.h"
#include "tests/qt/hang_watchdog.h"
#include "tests/support/extended_print.h"

namespace {

constexpr std::mt19937::result_type kSeed = 0x1e45ca1c;
constexpr int kActions = 20000;
constexpr int kLocaleSwitchEvery = 1000;   // actions between changes of the decimal symbol
constexpr int kNestedPerAction = 6;        // nested actions at most inside one action
constexpr int kNestedOneIn = 12;           // a drawing posts a nested action once in so many
constexpr long kDrawingBudget = 3000;      // drawings in one action before "Animate" goes off
constexpr long kPassCap = 300000;          // passes a search may need at the finest step
constexpr Extended kFinestStep = 0.0001L;  // the finest resolution item
constexpr auto kHangLimit = std::chrono::seconds(20);

constexpr auto kMarker = "???";
const QStringList kProgramMessages = {
    "No solution found", "No solution", "Floating point division by zero.",
    "Invalid floating point operation.", "Floating point overflow."};

struct Quantity {
  const char* edit;
  const char* button;
};
constexpr Quantity kQuantities[] = {
    {"R1Edt", "R1Btn"}, {"R2Edt", "R2Btn"}, {"DistEdt", "DistBtn"}, {"AreaEdt", "AreaBtn"}};
// The order in which a command checks the known boxes.
constexpr const char* kCheckOrder[] = {"AreaEdt", "DistEdt", "R1Edt", "R2Edt"};
const QStringList kItems = {"0.1", "0.01", "0.001", "0.0001"};

// The error box of a fault ends its message with a period; the searches' messages do not.
bool IsFault(const QString& message) { return message.endsWith('.'); }
bool IsRadius(const std::string& button) { return button == "R1Btn" || button == "R2Btn"; }
const char* EditOf(const std::string& button) {
  for (const Quantity& q : kQuantities) {
    if (button == q.button) return q.edit;
  }
  return "";
}

struct RunawaySearch : std::runtime_error {
  RunawaySearch() : std::runtime_error("search over the pass cap") {}
};

// Settings fixed for a trial run of a search; throws once they have been
// read kPassCap times (the searches read them about once per pass).
class BudgetHost : public SearchHost {
 public:
  BudgetHost(Extended step, int decimals, bool radius_one)
      : step_(step), decimals_(decimals), radius_one_(radius_one) {}
  Extended Resolution() const override { return Count(step_); }
  int Decimals() const override { return Count(decimals_); }
  bool Animate() const override { return false; }
  bool RadiusOneUnknown() const override { return radius_one_; }

 private:
  template <class T>
  T Count(T value) const {
    if (++reads_ > kPassCap) throw RunawaySearch();
    return value;
  }
  Extended step_;
  int decimals_;
  bool radius_one_;
  mutable long reads_ = 0;
};

// The window's settings and picture as the core sees them, without a window;
// the step is the program-wide one, read live.
class OracleHost : public SearchHost {
 public:
  OracleHost(LensPicture& picture, const Extended& step, int decimals, bool animate,
             bool radius_one)
      : picture_(picture),
        step_(step),
        decimals_(decimals),
        animate_(animate),
        radius_one_(radius_one) {}
  Extended Resolution() const override { return step_; }
  int Decimals() const override { return decimals_; }
  bool Animate() const override { return animate_; }
  bool RadiusOneUnknown() const override { return radius_one_; }
  void FitPicture(Extended r1, Extended r2) override { picture_.SetScale(r1, r2); }
  void Draw(Extended r1, Extended r2, Extended d) override { picture_.DrawCircles(r1, r2, d); }

 private:
  LensPicture& picture_;
  const Extended& step_;
  int decimals_;
  bool animate_;
  bool radius_one_;
};

// What a click on an unchecked radio button must leave behind.
struct Outcome {
  std::map<std::string, QString> texts;  // every box
  QStringList messages;
  bool checked_after = false;  // the sender stays checked: it was, or the command faulted
  LensPicture picture;
};

// The offscreen platform warns at every resize that it cannot pass size
// hints on; thousands of resizes would bury the test's own output.
QtMessageHandler previous_handler = nullptr;
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains("propagateSizeHints")) return;
  previous_handler(type, context, text);
}

class soak : public FormTest {
 protected:
  void SetUp() override {
    previous_handler = qInstallMessageHandler(DropSizeHintWarnings);
    FormTest::SetUp();
    QObject::connect(form_.get(), &MainWindow::circlesDrawn, [this] { OnDrawing(); });
  }
  void TearDown() override {
    FormTest::TearDown();
    QLocale::setDefault(QLocale::c());
    qInstallMessageHandler(previous_handler);
  }

  // --- random choices
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool OneIn(int n) { return Below(n) == 0; }
  long double Uniform(long double low, long double high) {
    return std::uniform_real_distribution<long double>(low, high)(random_);
  }
  QString WithSeparator(std::string text) const {
    for (char& c : text) {
      if (c == '.') c = separator_;
    }
    return QString::fromStdString(text);
  }
  // A number as a user might type it: fixed or exponent form, with spaces,
  // a plus sign or a trailing separator now and then.
  QString Typed(long double value) {
    char text[64];
    const int places = Below(5);
    if (OneIn(6)) {
      std::snprintf(text, sizeof text, OneIn(2) ? "%.*Le" : "%.*LE", places, value);
    } else {
      std::snprintf(text, sizeof text, "%.*Lf", places, value);
    }
    std::string s = text;
    if (s.rfind("0.", 0) == 0 && OneIn(3)) s.erase(0, 1);  // ".5"
    if (places == 0 && OneIn(3)) s += '.';                 // "2."
    if (value >= 0 && OneIn(8)) s.insert(0, "+");
    if (OneIn(8)) s.insert(0, std::string(static_cast<std::size_t>(1 + Below(3)), ' '));
    if (OneIn(8)) s += "  ";
    return WithSeparator(s);
  }
  QString RandomText(const char* edit) {
    static const char* const kGarbage[] = {
        "",    " ",   "abc",  "-",   "+",   "E5",  "2.5.", "- 5",    "1E5000",
        "--1", "2e+", "0x10", "1 2", "\t1", "inf", "nan",  "1E4933", "9223372036854775807",
        ".e",  "+-1"};
    static const char* const kExtremes[] = {"1E4000",
                                            "1E-4000",
                                            "1E4932",
                                            "-1E4932",
                                            "1.18E4932",
                                            "1E-4950",
                                            "1E18",
                                            "-1E18",
                                            "1E300",
                                            "1E-300",
                                            "9223372036854775806",
                                            "9223372036854775808",
                                            "1E20",
                                            "1e-20",
                                            "0E4999",
                                            "1E17",
                                            "1E600",
                                            "-1E300"};
    const bool area = std::string(edit) == "AreaEdt";
    switch (Below(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
        return Typed(area ? Uniform(0, 12) : Uniform(0, 4));
      case 8:
      case 9:
        return QString::fromStdString(ResultText(Uniform(0, 5), 1 + Below(4), separator_));
      case 10:
        return kMarker;
      case 11:
      case 12:
        return OneIn(3) ? QString::fromStdString(std::string(1 + Below(6), char(' ' + Below(95))))
                        : QString::fromLatin1(kGarbage[Below(std::size(kGarbage))]);
      case 13:
      case 14:
        return QString::fromLatin1(kExtremes[Below(std::size(kExtremes))]);
      case 15:
        return Typed(-Uniform(0, 4));
      case 16:
        return WithSeparator(OneIn(2) ? "0" : OneIn(2) ? "." : "0.000");
      case 17: {  // the other decimal symbol
        QString text = Typed(Uniform(0, 4));
        return text.replace(QChar(separator_), separator_ == '.' ? QChar(',') : QChar('.'));
      }
      default:
        return QString::fromStdString(GeneralFormat(Uniform(0, 4), separator_));
    }
  }
  // Radii, distance and area of two circles that overlap more often than not.
  void TypeProblem() {
    const long double r1 = Uniform(0.2L, 4), r2 = Uniform(0.2L, 4);
    const long double d = Uniform(0, r1 + r2 + 0.5L);
    SetInputs(Typed(r1), Typed(r2), Typed(d),
              Typed(IntersectArea(r1, r2, d) * Uniform(0.5L, 1.2L)));
  }

  // --- the commands
  // The texts a click on `button` makes the command see, or nullopt when
  // the click runs no command (the button is checked).
  std::optional<std::map<std::string, QString>> CommandTexts(const std::string& button) {
    if (Checked(button.c_str())) return std::nullopt;
    std::map<std::string, QString> texts;
    for (const Quantity& q : kQuantities) texts[q.edit] = Text(q.edit);
    texts[EditOf(button)] = kMarker;
    return texts;
  }
  bool InputsValid(const std::map<std::string, QString>& texts, const std::string& button) const {
    for (const char* edit : kCheckOrder) {
      if (edit == std::string(EditOf(button))) continue;
      if (!IsValidNumber(texts.at(edit).toStdString(), separator_)) return false;
    }
    return true;
  }
  Extended Read(const std::map<std::string, QString>& texts, const char* edit) const {
    return *ReadNumberText(texts.at(edit).toStdString(), separator_);
  }
  // True when a click on `button` runs a search short enough for the soak.
  bool FitsBudget(const std::string& button, bool& runs_search) {
    runs_search = false;
    const auto texts = CommandTexts(button);
    if (!texts || button == "AreaBtn" || !InputsValid(*texts, button)) return true;
    runs_search = true;
    const Extended r1 = Read(*texts, "R1Edt"), r2 = Read(*texts, "R2Edt");
    const Extended d = Read(*texts, "DistEdt"), area = Read(*texts, "AreaEdt");
    try {
      if (button == "DistBtn") {
        BudgetHost host(kFinestStep, form_->Form().Decimals(), false);
        SearchDistance(r1, r2, area, host);
      } else {
        BudgetHost host(Resolution, form_->Form().Decimals(), button == "R1Btn");
        SolveRadius(false, button == "R1Btn" ? r2 : r1, d, area, host);
      }
    } catch (const ArithFault&) {
    } catch (const RunawaySearch&) {
      return false;
    }
    return true;
  }
  // What the window must show after an undisturbed click on `button`.
  Outcome Expect(const std::string& button) {
    Outcome out{{}, {}, false, form_->Form().Picture()};
    for (const Quantity& q : kQuantities) out.texts[q.edit] = Text(q.edit);
    const auto texts = CommandTexts(button);
    if (!texts) {
      out.checked_after = true;
      return out;
    }
    out.texts = *texts;
    if (!InputsValid(*texts, button)) return out;
    const Extended r1 = Read(*texts, "R1Edt"), r2 = Read(*texts, "R2Edt");
    const Extended d = Read(*texts, "DistEdt"), area = Read(*texts, "AreaEdt");
    const int decimals = form_->Form().Decimals();
    const auto result = [&](Extended value) {
      return QString::fromStdString(ResultText(value, decimals, separator_));
    };
    const bool radius_one = button == "R1Btn";
    OracleHost host(out.picture, Resolution, decimals, Checked("AnimateBox"), radius_one);
    try {
      if (button == "AreaBtn") {
        out.picture.SetScale(r1, r2);
        out.picture.DrawCircles(r1, r2, d);
        out.texts["AreaEdt"] = result(IntersectArea(r1, r2, d));
      } else if (button == "DistBtn") {
        const DistanceResult found = SearchDistance(r1, r2, area, host);
        if (found.outcome == DistanceOutcome::kFound) {
          out.texts["DistEdt"] = result(found.distance);
        } else {
          out.texts["DistEdt"] = Text("DistEdt");
          out.messages << "No solution found";
        }
      } else {
        const Extended k = radius_one ? r2 : r1;
        RadiusResult found = SolveRadius(false, k, d, area, host);
        if (found.outcome == RadiusOutcome::kFound) {
          out.picture.SetScale(found.radius, k);
          if (Checked("AnimateBox")) found = SolveRadius(true, k, d, area, host);
        }
        if (found.outcome == RadiusOutcome::kNoSolution) {
          out.messages << "No solution";
          out.texts[radius_one ? "R2Edt" : "R1Edt"] =
              QString::fromStdString(GeneralFormat(k, separator_));
        } else if (found.outcome == RadiusOutcome::kFound) {
          out.texts[EditOf(button)] = result(found.radius);
          if (radius_one) {
            out.picture.DrawCircles(found.radius, k, d);
          } else {
            out.picture.DrawCircles(k, found.radius, d);
          }
        }
      }
    } catch (const ArithFault& fault) {
      out.checked_after = true;
      out.messages << QString::fromLatin1(fault.what()) + '.';
    }
    return out;
  }

  // --- actions
  void ClickRadio(const std::string& button, bool nested) {
    bool runs_search = false;
    if (!FitsBudget(button, runs_search)) {
      ++too_long_;
      return;
    }
    searches_ += runs_search ? 1 : 0;
    clicked_.insert(button);
    if (nested) {
      nested_clicked_.insert(button);
    } else {
      expected_ = Expect(button);
    }
    Click(button.c_str());
  }
  void PickItem(bool nested) {
    static constexpr int kTopWeights[] = {55, 35, 8, 2};
    static constexpr int kNestedWeights[] = {40, 40, 15, 5};
    const int* weights = nested ? kNestedWeights : kTopWeights;
    std::discrete_distribution<int> pick(weights, weights + 4);
    PickResolution(kItems[pick(random_)]);
  }
  void Resize() { form_->resize(300 + Below(1100), 200 + Below(800)); }
  void SwitchLocale() {
    comma_ = !comma_;
    QLocale::setDefault(comma_ ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form_.get(), &change);
    separator_ = comma_ ? ',' : '.';
  }

  void OnDrawing() {
    watchdog_.Beat();
    ++drawings_total_;
    if (++action_drawings_ > kDrawingBudget && !budget_cut_ && Checked("AnimateBox")) {
      budget_cut_ = true;
      ++budget_cuts_;
      Post([this] { Click("AnimateBox"); });
      return;
    }
    if (nested_in_action_ < kNestedPerAction && OneIn(kNestedOneIn)) {
      ++nested_in_action_;
      Post([this] { NestedAction(); });
    }
  }
  // Runs `action` from the event queue, where a user's click is delivered;
  // a user cannot reach a hidden window or one behind a modal box.
  void Post(std::function<void()> action) {
    QMetaObject::invokeMethod(
        form_.get(),
        [this, action] {
          if (!form_->isVisible() || QApplication::activeModalWidget() != nullptr) return;
          watchdog_.Beat();
          ++nested_actions_;
          action();
        },
        Qt::QueuedConnection);
  }
  void NestedAction() {
    const int roll = Below(100);
    if (roll < 40) {
      ClickRadio(kQuantities[Below(4)].button, true);
    } else if (roll < 65) {
      PickItem(true);
    } else if (roll < 80) {
      Click("AnimateBox");
    } else if (roll < 99) {
      Resize();
    } else {
      form_->close();
      ++closes_;
      closed_at_drawing_ = action_drawings_;
    }
  }
  std::string TopLevelAction(int index) {
    if (!form_->isVisible()) form_->show();  // closed by a nested action
    if (index % kLocaleSwitchEvery == kLocaleSwitchEvery / 2) {
      SwitchLocale();
      return comma_ ? "switch to the comma" : "switch to the period";
    }
    const int roll = Below(100);
    if (roll < 30) {
      const char* edit = kQuantities[Below(4)].edit;
      const QString text = RandomText(edit);
      SetText(edit, text);
      typed_[edit] = text;
      return std::string("type '") + text.toStdString() + "' into " + edit;
    }
    if (roll < 40) {
      TypeProblem();
      for (const Quantity& q : kQuantities) typed_[q.edit] = Text(q.edit);
      return "type a problem";
    }
    if (roll < 80) {
      const std::string button = kQuantities[Below(4)].button;
      ClickRadio(button, false);
      return "click " + button;
    }
    if (roll < 88) {
      PickItem(false);
      return "pick a resolution";
    }
    if (roll < 94) {
      Click("AnimateBox");
      return "toggle Animate";
    }
    Resize();
    return "resize";
  }

  // --- checks
  bool IsResultText(const QString& text) const {
    const auto value = ReadNumberText(text.toStdString(), separator_);
    if (!value) return false;
    for (int decimals = 1; decimals <= 4; ++decimals) {
      if (ResultText(*value, decimals, separator_) == text.toStdString()) return true;
    }
    return false;
  }
  bool IsGeneralText(const QString& text) const {
    const auto value = ReadNumberText(text.toStdString(), separator_);
    return value && GeneralFormat(*value, separator_) == text.toStdString();
  }
  void CheckBoxes(const std::map<std::string, QString>& before) {
    const bool radius_clicked = std::any_of(clicked_.begin(), clicked_.end(), IsRadius);
    for (const Quantity& q : kQuantities) {
      SCOPED_TRACE(q.edit);
      const QString text = Text(q.edit);
      const bool written = clicked_.count(q.button) > 0 || (radius_clicked && IsRadius(q.button));
      if (!written) {
        EXPECT_EQ(text, before.at(q.edit)) << "a box no command wrote changed";
        continue;
      }
      const bool allowed = text == before.at(q.edit) || text == kMarker || IsResultText(text) ||
                           (IsRadius(q.button) && IsGeneralText(text));
      EXPECT_TRUE(allowed) << "unexpected text '" << text.toStdString() << "'";
    }
  }
  void CheckButtons(const std::optional<std::string>& checked_before, const std::string& sender,
                    bool fault) {
    std::vector<std::string> checked;
    for (const Quantity& q : kQuantities) {
      if (Checked(q.button)) checked.push_back(q.button);
    }
    ASSERT_LE(checked.size(), 1u);
    if (checked.empty()) return;
    const std::string& b = checked.front();
    const bool kept =
        checked_before == b &&
        std::all_of(clicked_.begin(), clicked_.end(), [&](const std::string& c) { return c == b; });
    EXPECT_TRUE(kept || nested_clicked_.count(b) > 0 || (fault && b == sender))
        << b << " is left checked (checked before: " << checked_before.value_or("none")
        << ", fault: " << fault << ", sender: " << sender << ")";
  }
  void CheckSettings() {
    const int item = Find<QtRadioGroup>("ResolutionGrp")->ItemIndex();
    ASSERT_GE(item, 0);
    EXPECT_EQ(form_->Form().Decimals(), item + 1);
    const Extended step = *ReadNumberText(kItems[item].toStdString(), '.');
    EXPECT_EQ(Resolution, step) << Show(Resolution) << " for item " << item;
    // In a window lower than the table's, the memos gave up height and the
    // picture moved up by as much.
    const int shift = layout::FitDocked(form_->height()).controls_shift;
    EXPECT_EQ(Find<QWidget>("Image1")->geometry(), QRect(465, 506 - shift, 292, 144));
    EXPECT_EQ(Find<QWidget>("Panel1")->geometry(),
              QRect(0, 0, form_->width(), form_->height() - 22));
  }
  void CheckOutcome(const Outcome& expected, const QStringList& messages) {
    for (const auto& [edit, text] : expected.texts) {
      EXPECT_EQ(Text(edit.c_str()), text) << edit;
    }
    EXPECT_EQ(messages, expected.messages);
    EXPECT_EQ(Shapes(), expected.picture.Shapes());
  }

  std::mt19937 random_{kSeed};
  HangWatchdog watchdog_{kHangLimit};
  char separator_ = '.';
  bool comma_ = false;
  std::set<std::string> clicked_;         // radio buttons clicked in the current action
  std::set<std::string> nested_clicked_;  // of them, those clicked nested
  long action_drawings_ = 0;
  long closed_at_drawing_ = -1;
  int nested_in_action_ = 0;
  bool budget_cut_ = false;
  std::optional<Outcome> expected_;       // of the current action's own click
  std::map<std::string, QString> typed_;  // by the current action

  long nested_actions_ = 0, searches_ = 0, drawings_total_ = 0, too_long_ = 0, budget_cuts_ = 0,
       closes_ = 0;
};

TEST_F(soak, thousands_of_random_actions_leave_the_window_sound) {
  const auto start = std::chrono::steady_clock::now();
  long faults = 0, messages = 0, checked_outcomes = 0;
  int index = 0;
  for (; index < kActions; ++index) {
    std::map<std::string, QString> before;
    for (const Quantity& q : kQuantities) before[q.edit] = Text(q.edit);
    std::optional<std::string> checked_before;
    for (const Quantity& q : kQuantities) {
      if (Checked(q.button)) checked_before = q.button;
    }
    clicked_.clear();
    nested_clicked_.clear();
    action_drawings_ = 0;
    closed_at_drawing_ = -1;
    nested_in_action_ = 0;
    budget_cut_ = false;
    const long nested_before = nested_actions_;
    const qsizetype modals_before = modals_.texts.size();

    expected_.reset();
    typed_.clear();
    const std::string description = [&] {
      watchdog_.Beat("action " + std::to_string(index));
      return TopLevelAction(index);
    }();
    const std::string sender =
        description.rfind("click ", 0) == 0 ? description.substr(6) : std::string();
    SCOPED_TRACE("action " + std::to_string(index) + ": " + description);

    const QStringList shown = modals_.texts.mid(modals_before);
    for (const QString& message : shown) {
      EXPECT_TRUE(kProgramMessages.contains(message)) << message.toStdString();
      (IsFault(message) ? faults : messages) += 1;
    }
    const bool fault = std::any_of(shown.begin(), shown.end(), IsFault);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal box is still open";
    for (const auto& [edit, text] : typed_) before[edit] = text;  // must hold what was typed
    CheckBoxes(before);
    CheckButtons(checked_before, sender, fault);
    CheckSettings();
    if (closed_at_drawing_ >= 0) {
      EXPECT_EQ(action_drawings_, closed_at_drawing_) << "the search went on after the close";
    }
    if (expected_ && nested_actions_ == nested_before && !budget_cut_) {
      ++checked_outcomes;
      CheckOutcome(*expected_, shown);
      for (const Quantity& q : kQuantities) {
        EXPECT_EQ(Checked(q.button), expected_->checked_after && sender == q.button) << q.button;
      }
    }
    if (HasFailure()) break;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "soak: %d actions done, %ld nested actions, %ld searches, %ld drawings, %ld faults, "
      "%ld messages, %ld undisturbed clicks checked against the core, %ld clicks left out "
      "as too long, %ld animations cut, %ld closes mid-search, %.1f s\n",
      index, nested_actions_, searches_, drawings_total_, faults, messages, checked_outcomes,
      too_long_, budget_cuts_, closes_, seconds);
}

// Closing the window while a search animates, with the application's event
// loop running as in the program: the search stops at its next step, nothing
// more is drawn, and the loop ends because the last window closed.
using window_closed_mid_search = FormTest;

TEST_F(window_closed_mid_search, stops_the_search_and_ends_the_event_loop) {
  struct Row {
    const char* name;
    const char* button;
    const char* edit;
    int close_at;  // drawing after which the close is delivered
  };
  const Row rows[] = {
      {"distance search", "DistBtn", "DistEdt", 300},
      {"radius search", "R2Btn", "R2Edt", 100},
  };
  HangWatchdog watchdog(kHangLimit);  // an event loop that never ends fails the run
  QApplication::setQuitOnLastWindowClosed(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    watchdog.Beat(row.name);
    CreateForm();
    int drawings = 0;
    QObject::connect(form_.get(), &MainWindow::circlesDrawn, [&] {
      if (++drawings != row.close_at) return;
      QMetaObject::invokeMethod(
          form_.get(), [this] { form_->close(); }, Qt::QueuedConnection);
    });
    QTimer::singleShot(0, form_.get(), [&] { Click(row.button); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(drawings, row.close_at);
    EXPECT_EQ(Text(row.edit), kMarker);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(AnyRadioChecked());
    EXPECT_TRUE(modals_.texts.isEmpty());
  }
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace
