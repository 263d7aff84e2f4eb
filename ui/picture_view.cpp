#include "ui/picture_view.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "picture/lens_picture.h"

namespace {

QColor ToColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Qt's rectangles hold their size in an int; far-off shapes are clamped.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// The box left, top, right, bottom with right and bottom just outside the
// shape; a one-pixel outline of QRect(x, y, w, h) covers w + 1 pixels.
QRect OutlineBox(const Shape& shape) {
  return QRect(shape.left, shape.top, ClampToInt(std::int64_t{shape.right} - shape.left - 1),
               ClampToInt(std::int64_t{shape.bottom} - shape.top - 1));
}

void PaintShape(QPainter& painter, const Shape& shape) {
  painter.setPen(QPen(ToColor(shape.pen), 1));
  painter.setBrush(shape.fill ? QBrush(ToColor(*shape.fill)) : QBrush(Qt::NoBrush));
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
      painter.drawLine(shape.left, shape.top, end_x, end_y);
      break;
    }
  }
}

}  // namespace

PictureView::PictureView(const LensPicture& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {}

void PictureView::paintEvent(QPaintEvent* /*event*/) {
  if (!picture_.HasSurface()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Shape& shape : picture_.Shapes()) PaintShape(painter, shape);
}
