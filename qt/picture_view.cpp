#include "qt/picture_view.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <cstdint>

namespace {

QColor ToColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The centre of pixel (x, y). A pen one pixel wide whose centre line runs
// through pixel centres covers exactly those pixels at any device pixel
// ratio: one device pixel at 1x, a 2 x 2 block at 2x, where curves are
// traced at the finer resolution. (Stroked along integer coordinates, the
// pen would straddle the pixel boundary at 2x and shift the picture by half
// a pixel, leaving its last row and column unpainted.)
constexpr qreal kToPixelCentre = 0.5;

QPointF PixelCentre(std::int64_t x, std::int64_t y) {
  return QPointF(static_cast<qreal>(x) + kToPixelCentre, static_cast<qreal>(y) + kToPixelCentre);
}

// The outline of the box left, top, right, bottom, right and bottom just
// outside the shape: its pen covers the pixels left to right - 1.
QRectF OutlineBox(const Shape& shape) {
  return QRectF(PixelCentre(shape.left, shape.top),
                PixelCentre(std::int64_t{shape.right} - 1, std::int64_t{shape.bottom} - 1));
}

// Sets the painter's pen and brush for the next shape, building a new pen
// or brush only when its colour differs from the previous shape's (a frame
// has six shapes in two pen colours).
class ShapeStyle {
 public:
  explicit ShapeStyle(QPainter& painter) : painter_(painter) {}

  void Apply(const Shape& shape) {
    if (first_ || shape.pen != pen_) {
      pen_ = shape.pen;
      painter_.setPen(QPen(ToColor(shape.pen), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
    const bool filled = shape.fill.has_value();
    const Rgb fill = shape.fill.value_or(Rgb{});
    if (first_ || filled != filled_ || (filled && fill != fill_)) {
      filled_ = filled;
      fill_ = fill;
      painter_.setBrush(filled ? QBrush(ToColor(fill)) : QBrush(Qt::NoBrush));
    }
    first_ = false;
  }

 private:
  QPainter& painter_;
  bool first_ = true;  // nothing set yet
  Rgb pen_;
  bool filled_ = false;
  Rgb fill_;
};

// The end point of a line is not part of it: the pixel before it.
std::int64_t LineEnd(std::int64_t from, std::int64_t to) {
  return to > from ? to - 1 : to < from ? to + 1 : to;
}

// At one device pixel a picture pixel, whole-pixel coordinates take the
// painter's fast integer paths and cover the same pixels.
void PaintShapeAtOneToOne(QPainter& painter, const Shape& shape) {
  const int left = static_cast<int>(shape.left), top = static_cast<int>(shape.top);
  const int width = static_cast<int>(std::int64_t{shape.right} - shape.left - 1);
  const int height = static_cast<int>(std::int64_t{shape.bottom} - shape.top - 1);
  switch (shape.kind) {
    case ShapeKind::kRectangle:
      painter.drawRect(left, top, width, height);
      break;
    case ShapeKind::kEllipse:
      painter.drawEllipse(left, top, width, height);
      break;
    case ShapeKind::kLine:
      if (shape.left == shape.right && shape.top == shape.bottom) break;
      painter.drawLine(left, top, static_cast<int>(LineEnd(shape.left, shape.right)),
                       static_cast<int>(LineEnd(shape.top, shape.bottom)));
      break;
  }
}

void PaintShape(QPainter& painter, const Shape& shape) {
  switch (shape.kind) {
    case ShapeKind::kRectangle:
      painter.drawRect(OutlineBox(shape));
      break;
    case ShapeKind::kEllipse:
      painter.drawEllipse(OutlineBox(shape));
      break;
    case ShapeKind::kLine:
      if (shape.left == shape.right && shape.top == shape.bottom) break;
      painter.drawLine(
          PixelCentre(shape.left, shape.top),
          PixelCentre(LineEnd(shape.left, shape.right), LineEnd(shape.top, shape.bottom)));
      break;
  }
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::Repaint(const std::vector<Shape>& shapes) {
  shapes_ = shapes;
  has_surface_ = true;
  repaint();
}

void PictureView::Update(const std::vector<Shape>& shapes) {
  shapes_ = shapes;
  has_surface_ = true;
  update();
}

void PictureView::Describe(const std::string& text) {
  setAccessibleDescription(QString::fromStdString(text));
}

void PictureView::paintEvent(QPaintEvent* /*event*/) {
  if (!has_surface_) return;
  // Every drawing starts with the white rectangle that covers the whole
  // picture, so from the first drawing on nothing beneath needs painting.
  if (!testAttribute(Qt::WA_OpaquePaintEvent)) setAttribute(Qt::WA_OpaquePaintEvent);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  ShapeStyle style(painter);
  // The device transform holds the device pixel ratio of wherever this is
  // painted (the screen, or an image a caller renders into).
  const QTransform device = painter.deviceTransform();
  const bool one_to_one = device.m11() == 1 && device.m22() == 1 && device.isAffine() &&
                          device.m12() == 0 && device.m21() == 0;
  for (const Shape& shape : shapes_) {
    style.Apply(shape);
    if (one_to_one) {
      PaintShapeAtOneToOne(painter, shape);
    } else {
      PaintShape(painter, shape);
    }
  }
}
