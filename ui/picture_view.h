// The picture control: paints the shapes of a LensPicture's last drawing,
// every time the widget is painted, and nothing before the first drawing.
// Shapes are painted as aliased outlines one pixel wide, in the widget's
// device-independent coordinates through pixel centres: at any device pixel
// ratio each pixel of the 292 x 144 picture becomes a solid block of device
// pixels in pure colours, and curves are traced at the device's resolution.
#pragma once

#include <QWidget>

class LensPicture;

class PictureView : public QWidget {
 public:
  PictureView(const LensPicture& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const LensPicture& picture_;
};
