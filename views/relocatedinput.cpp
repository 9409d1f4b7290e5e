#include "views/relocatedinput.h"

QMouseEvent mouseEventAt(const QMouseEvent *event, const QPointF &local)
{
    return mouseEventAt(event, event->type(), local);
}

QMouseEvent mouseEventAt(const QMouseEvent *event, QEvent::Type type, const QPointF &local)
{
    return QMouseEvent(type, local, event->windowPos(), event->screenPos(), event->button(),
                       event->buttons(), event->modifiers(), event->source());
}

QWheelEvent wheelEventAt(const QWheelEvent *event, const QPointF &local)
{
    return QWheelEvent(local, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                       Qt::MouseEventNotSynthesized);
}
