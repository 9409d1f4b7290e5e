#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QSize;
class QWheelEvent;

namespace lmc {

class Controller;
class ControlMsg;

// Turns the input events of a view into control messages for its controller. Every event
// comes with the size of the video frame and the size at which the frame is shown.
class InputConvertBase : public QObject
{
    Q_OBJECT
public:
    // The controller becomes parent and target.
    explicit InputConvertBase(Controller *controller);

    virtual void mouseEvent(const QMouseEvent *from, const QSize &frameSize,
                            const QSize &showSize) = 0;
    virtual void wheelEvent(const QWheelEvent *from, const QSize &frameSize,
                            const QSize &showSize) = 0;
    virtual void keyEvent(const QKeyEvent *from, const QSize &frameSize, const QSize &showSize) = 0;
    // Whether keys and buttons are mapped to touches (a key map in its custom mode).
    virtual bool isCustomKeymapMode() const { return false; }

signals:
    // Capture (true) or release (false) the mouse cursor for the phone.
    void grabCursor(bool grab);

protected:
    // Posts the message to the controller, which takes it; drops it when the controller is gone.
    void sendControlMsg(ControlMsg *msg);

    QPointer<Controller> m_controller;
    // Repeat count of the key being held.
    int m_repeatCount = 0;
};

} // namespace lmc
