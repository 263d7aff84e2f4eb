// The window on the offscreen platform: one animated distance search with
// the default problem, started by a click on its radio button (drawing and
// event processing included; items are frames), beside a bare widget that
// paints the same shapes and repaints once a frame; and the window's start-up
// to its first paint.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "bench/allocation_count.h"
#include "bench/ratio_report.h"
#include "picture/lens_picture.h"
#include "qt/main_window.h"

namespace {

constexpr auto kExpectedDistance = " 2.500";  // the default problem's answer at 0.001
constexpr int kFramesPerSearch = 1502;        // 1501 accepted passes and the final picture

// Lets the offscreen platform expose and paint a window just shown.
void SettleWindow() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

void BM_AnimatedDistanceSearch(benchmark::State& state) {
  MainWindow form;
  form.show();
  SettleWindow();
  auto* button = form.findChild<QAbstractButton*>(QStringLiteral("DistBtn"));
  auto* distance = form.findChild<QLineEdit*>(QStringLiteral("DistEdt"));
  if (button == nullptr || distance == nullptr) {
    state.SkipWithError("the window has no DistBtn or DistEdt");
    return;
  }
  long frames = 0;
  QObject::connect(&form, &MainWindow::circlesDrawn, [&frames] { ++frames; });

  const long before = AllocationCount();
  button->click();
  const long allocations = AllocationCount() - before;
  const long frames_per_search = frames;
  if (distance->text() != QLatin1String(kExpectedDistance) ||
      frames_per_search != kFramesPerSearch) {
    state.SkipWithError("the search did not answer 2.500 after 1502 frames");
    return;
  }
  frames = 0;
  for (auto _ : state) button->click();
  state.SetItemsProcessed(frames);
  state.counters["frames_per_search"] = static_cast<double>(frames_per_search);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames_per_search);
}
BENCHMARK(BM_AnimatedDistanceSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture painted plainly: a white rectangle, circle 1, circle 2
// whose centre moves right a pixel offset each frame, the line between the
// centres and two small red centre marks, repainted at once.
class BarePicture final : public QWidget {
 public:
  BarePicture() { setFixedSize(LensPicture::kWidth, LensPicture::kHeight); }

  void SetCircleTwoCentre(int x) noexcept { x2_ = x; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    constexpr int kLeft = 29, kCentreY = 72, kR1 = 57, kR2 = 28, kMark = 3;
    const int x1 = kLeft + kR1;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, LensPicture::kWidth - 1, LensPicture::kHeight - 1);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(kLeft, kCentreY - kR1, 2 * kR1 - 1, 2 * kR1 - 1);
    painter.drawEllipse(x2_ - kR2, kCentreY - kR2, 2 * kR2 - 1, 2 * kR2 - 1);
    painter.drawLine(x1, kCentreY, x2_ - 1, kCentreY);
    painter.setPen(QPen(Qt::red, 1));
    painter.drawEllipse(x1 - kMark, kCentreY - kMark, 2 * kMark - 1, 2 * kMark - 1);
    painter.drawEllipse(x2_ - kMark, kCentreY - kMark, 2 * kMark - 1, 2 * kMark - 1);
  }

 private:
  int x2_ = 0;
};

void BM_BarePaintLoop(benchmark::State& state) {
  BarePicture picture;
  picture.show();
  SettleWindow();
  constexpr int kScale = 28;  // 28.8 pixels a unit at the default radii, truncated
  constexpr int kFirstCentre = 29 + 2 * kScale + 1 * kScale;
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSearch; ++frame) {
      picture.SetCircleTwoCentre(kFirstCentre + frame * 3 * kScale / (2 * kFramesPerSearch));
      picture.repaint();
    }
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerSearch);
}
BENCHMARK(BM_BarePaintLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare loop with the search's event processing after every frame, to
// tell the cost of the events from that of the drawing.
void BM_BarePaintAndEventsLoop(benchmark::State& state) {
  BarePicture picture;
  picture.show();
  SettleWindow();
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSearch; ++frame) {
      picture.SetCircleTwoCentre(100 + frame % 60);
      picture.repaint();
      QCoreApplication::processEvents();
    }
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerSearch);
}
BENCHMARK(BM_BarePaintAndEventsLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Notes the first paint event of the widget it watches.
class FirstPaintWatcher final : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

void BM_WindowStartToFirstPaint(benchmark::State& state) {
  constexpr int kMaxRounds = 1000;  // event rounds allowed before the first paint
  for (auto _ : state) {
    auto form = std::make_unique<MainWindow>();
    FirstPaintWatcher watcher;
    form->installEventFilter(&watcher);
    form->show();
    for (int round = 0; !watcher.painted && round < kMaxRounds; ++round) {
      QCoreApplication::processEvents();
    }
    if (!watcher.painted) {
      state.SkipWithError("the window was never painted");
      break;
    }
    form->removeEventFilter(&watcher);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr RatioTarget kTargets[] = {
    {"animated distance search, per frame / bare paint loop", "BM_AnimatedDistanceSearch/real_time",
     "BM_BarePaintLoop/real_time", 1.1},
    {"animated distance search, per frame / bare paint + events",
     "BM_AnimatedDistanceSearch/real_time", "BM_BarePaintAndEventsLoop/real_time", 0},
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return RunWithRatios(argc, argv, kTargets);
}
