/*
 * Turns the label's mouse events into signals carrying label-relative positions. A release always
 * emits released(), but emits clicked() only inside the label.
 */
#include "PictureLabel.h"

#include <QMouseEvent>

namespace calvenne::window {

void PictureLabel::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}

void PictureLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->position().toPoint());
}

void PictureLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit released();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace calvenne::window
