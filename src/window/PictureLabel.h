#pragma once

#include <QLabel>

namespace calvenne::window {

// A picture that reports the mouse: presses, moves and releases with their
// place on the picture (any button), and clicks.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed(QPoint position);
    void moved(QPoint position);
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace calvenne::window
