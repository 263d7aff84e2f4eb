// The picture control: paints the shapes of the last drawing it was given,
// every time the widget is painted, and nothing before the first drawing.
// Shapes are painted as aliased outlines one pixel wide, in the widget's
// device-independent coordinates through pixel centres: at any device pixel
// ratio each pixel of the 292 x 144 picture becomes a solid block of device
// pixels in pure colours, and curves are traced at the device's resolution.
#pragma once

#include <QWidget>
#include <vector>

#include "form/controls.h"
#include "picture/shape.h"

class PictureView final : public QWidget, public PictureSurface {
 public:
  explicit PictureView(QWidget* parent);

  void Repaint(const std::vector<Shape>& shapes) override;
  void Update(const std::vector<Shape>& shapes) override;
  void Describe(const std::string& text) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Shape> shapes_;
  bool has_surface_ = false;  // a drawing was given
};
