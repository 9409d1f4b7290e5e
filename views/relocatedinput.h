#pragma once

#include <QMouseEvent>
#include <QWheelEvent>

// Copies of input events at another local position, everything else kept: what the cards and the
// device window hand on to a session in the picture's coordinates.
QMouseEvent mouseEventAt(const QMouseEvent *event, const QPointF &local);
// The same with another type (a move turned into a press, for example).
QMouseEvent mouseEventAt(const QMouseEvent *event, QEvent::Type type, const QPointF &local);
QWheelEvent wheelEventAt(const QWheelEvent *event, const QPointF &local);
