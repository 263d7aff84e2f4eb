#include "ui/picture_view.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <cstdint>

#include "picture/lens_picture.h"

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

void PaintShape(QPainter& painter, const Shape& shape) {
  switch (shape.kind) {
    case ShapeKind::kRectangle:
      painter.drawRect(OutlineBox(shape));
      break;
    case ShapeKind::kEllipse:
      painter.drawEllipse(OutlineBox(shape));
      break;
    case ShapeKind::kLine: {
      // The end point is not part of the line.
      if (shape.left == shape.right && shape.top == shape.bottom) break;
      const int end_x = shape.right > shape.left   ? shape.right - 1
                        : shape.right < shape.left ? shape.right + 1
                                                   : shape.right;
      const int end_y = shape.bottom > shape.top   ? shape.bottom - 1
                        : shape.bottom < shape.top ? shape.bottom + 1
                                                   : shape.bottom;
      painter.drawLine(PixelCentre(shape.left, shape.top), PixelCentre(end_x, end_y));
      break;
    }
  }
}

}  // namespace

PictureView::PictureView(const LensPicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {}

void PictureView::paintEvent(QPaintEvent* /*event*/) {
  if (!picture_.HasSurface()) return;
  // Every drawing starts with the white rectangle that covers the whole
  // picture, so from the first drawing on nothing beneath needs painting.
  if (!testAttribute(Qt::WA_OpaquePaintEvent)) setAttribute(Qt::WA_OpaquePaintEvent);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  ShapeStyle style(painter);
  for (const Shape& shape : picture_.Shapes()) {
    style.Apply(shape);
    PaintShape(painter, shape);
  }
}
