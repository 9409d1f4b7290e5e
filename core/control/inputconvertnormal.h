#pragma once

#include "core/control/inputconvertbase.h"

#include <QPoint>
#include <QSize>

class QPointF;

namespace lmc {

// The plain converter: the mouse acts as one finger, the wheel scrolls, and keys go through a
// fixed table of Android key codes. Events with an empty frame or shown size are ignored.
class InputConvertNormal : public InputConvertBase
{
    Q_OBJECT
public:
    // Pointer id of the finger that the mouse drives.
    static constexpr quint64 kMousePointerId = quint64(-2);

    explicit InputConvertNormal(Controller *controller);

    void mouseEvent(const QMouseEvent *from, const QSize &frameSize,
                    const QSize &showSize) override;
    void wheelEvent(const QWheelEvent *from, const QSize &frameSize,
                    const QSize &showSize) override;
    void keyEvent(const QKeyEvent *from, const QSize &frameSize, const QSize &showSize) override;

    // The Android key code of a Qt key, 0 when it has none.
    static int convertKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
    // The Android meta state of Qt's modifiers.
    static int convertMetaState(Qt::KeyboardModifiers modifiers);
    // A point of the shown picture in frame pixels, rounded to the nearest pixel.
    static QPoint mapToFrame(const QPointF &pos, const QSize &frameSize, const QSize &showSize);
};

} // namespace lmc
