// What a keyboard or screen-reader user meets: the controls' accessible
// names, the order Tab visits them in, a picture that describes itself, and
// a picture that stays sharp on a screen with two device pixels per pixel.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <set>

#include "tests/qt/form_fixture.h"

namespace {

using accessibility = FormTest;

TEST_F(accessibility, every_control_is_named_by_its_quantity_or_role) {
  struct Row {
    const char* control;
    const char* name;
  };
  const Row rows[] = {
      {"StaticText1", "Home page link"},
      {"Panel1", "Two intersecting circles"},
      {"Image1", "Picture of the two circles"},
      {"Memo1", "Problem statement"},
      {"Memo2", "Method"},
      {"R1Btn", "Radius 1"},
      {"DistBtn", "Distance between centers"},
      {"AreaBtn", "Area"},
      {"R2Btn", "Radius 2"},
      {"AreaEdt", "Area value"},
      {"DistEdt", "Distance between centers value"},
      {"R1Edt", "Radius 1 value"},
      {"R2Edt", "Radius 2 value"},
      {"ResolutionGrp", "Resolution"},
      {"AnimateBox", "Animate"},
  };
  EXPECT_EQ(form_->accessibleName(), form_->windowTitle());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    EXPECT_EQ(Find<QWidget>(row.control)->accessibleName(), row.name);
  }
}

// The control that has the focus, by name; a resolution item by its group
// and its text ("ResolutionGrp 0.001").
QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return "(none)";
  if (focus->objectName().isEmpty() && focus->parentWidget() != nullptr) {
    const auto* item = qobject_cast<const QAbstractButton*>(focus);
    return focus->parentWidget()->objectName() + (item ? " " + item->text() : QString());
  }
  return focus->objectName();
}

TEST_F(accessibility, tab_visits_the_controls_in_layout_order_and_leaves_the_memos) {
  const QStringList forward = {
      "Memo2",      "R1Btn",       "DistBtn", "AreaBtn", "R2Btn",
      "AreaEdt",    "DistEdt",     "R1Edt",   "R2Edt",   "ResolutionGrp 0.001",
      "AnimateBox", "StaticText1", "Memo1"};
  QApplication::setActiveWindow(form_.get());
  Find<QWidget>("Memo1")->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(FocusName(), "Memo1");
  QStringList visited;
  for (qsizetype i = 0; i < forward.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusName();
  }
  EXPECT_EQ(visited, forward);
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText().count('\t'), 0) << "Tab typed into a memo";
}

TEST_F(accessibility, the_picture_describes_the_circles_it_shows) {
  EXPECT_FALSE(Find<QWidget>("Image1")->accessibleDescription().contains("radius"));
  Click("AreaBtn");
  EXPECT_EQ(
      Find<QWidget>("Image1")->accessibleDescription(),
      "Circle 1 of radius 2 on the left, circle 2 of radius 1 with its centre 2.5 to the right");
}

// Image1 rendered at a device pixel ratio of 2, after a second drawing so
// that the frame is red.
QImage RenderAtTwice(QWidget& image) {
  constexpr int kRatio = 2;
  QImage out(image.size() * kRatio, QImage::Format_RGB32);
  out.setDevicePixelRatio(kRatio);
  out.fill(QColor(0, 255, 0));  // any pixel left unpainted shows green
  image.render(&out);
  return out;
}

TEST_F(accessibility, the_picture_at_twice_the_pixel_density_is_sharp_and_whole) {
  Click("AreaBtn");
  Click("AreaBtn");
  const QImage image = RenderAtTwice(*Find<QWidget>("Image1"));
  ASSERT_EQ(image.size(), QSize(584, 288));

  // Only the picture's own colours: no blending, no background showing.
  const std::set<QRgb> own = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_TRUE(own.count(image.pixel(x, y) | 0xff000000u) > 0)
          << "pixel " << x << ", " << y << " is " << std::hex << image.pixel(x, y);
    }
  }

  // Each pixel of the picture is a 2 x 2 block: the red frame is two device
  // pixels wide on every side, and circle 1's leftmost pixel (29, 72) and
  // the centre line's pixel (100, 72) are black blocks.
  struct Probe {
    const char* name;
    int x, y;  // in device pixels
    QRgb colour;
  };
  const Probe probes[] = {
      {"frame, left", 1, 100, qRgb(255, 0, 0)},
      {"inside the left frame", 2, 100, qRgb(255, 255, 255)},
      {"frame, right", 582, 100, qRgb(255, 0, 0)},
      {"inside the right frame", 581, 100, qRgb(255, 255, 255)},
      {"frame, bottom", 200, 286, qRgb(255, 0, 0)},
      {"frame, top", 200, 1, qRgb(255, 0, 0)},
      {"circle 1, left edge", 58, 144, qRgb(0, 0, 0)},
      {"circle 1, left edge", 59, 145, qRgb(0, 0, 0)},
      {"outside circle 1", 57, 144, qRgb(255, 255, 255)},
      {"centre line", 200, 145, qRgb(0, 0, 0)},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.name);
    EXPECT_EQ(image.pixel(probe.x, probe.y) | 0xff000000u, probe.colour)
        << probe.x << ", " << probe.y;
  }

  // Curves are traced at the device's resolution, not doubled from a 1x
  // bitmap: some 2 x 2 block on the circles mixes black and white.
  bool finer_than_pixels = false;
  for (int y = 0; y + 1 < image.height() && !finer_than_pixels; y += 2) {
    for (int x = 0; x + 1 < image.width() && !finer_than_pixels; x += 2) {
      const QRgb c = image.pixel(x, y);
      finer_than_pixels = image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                          image.pixel(x + 1, y + 1) != c;
    }
  }
  EXPECT_TRUE(finer_than_pixels);
}

}  // namespace
