// The picture control: paints the shapes of a LensPicture's last drawing,
// every time the widget is painted, and nothing before the first drawing.
// Shapes are painted as aliased one-pixel outlines in the widget's own
// coordinates, so they stay sharp at any device pixel ratio.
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
