#pragma once

#include "core/control/inputconvertnormal.h"
#include "core/control/keymap.h"

#include <QPointF>
#include <QPointer>
#include <QQueue>
#include <QSize>

class QKeyEvent;
class QInputEvent;
class QTimer;

namespace lmc {

// The converter of a loaded key map. In normal mode it converts like the plain converter; in
// custom mode keys and mouse buttons become fingers at the key map's positions: taps, double
// taps, tap sequences, a virtual joystick, drags, and mouse movement as a sliding finger that is
// lifted after a pause. The key map's switch key toggles the modes; a new converter starts in
// normal mode. Up to ten fingers are down at once; a finger's slot index is its pointer id.
class InputConvertGame : public InputConvertNormal
{
    Q_OBJECT
public:
    static constexpr int kMaxFingers = 10;
    // The slot key of the finger that the mouse movement drives.
    static constexpr int kMouseMoveSlotKey = 0x4000000;
    // The mouse-move finger is lifted after this long without movement.
    static constexpr int kMouseMoveLiftMs = 500;
    // Within this many shown pixels of an edge the mouse wraps to the opposite side.
    static constexpr int kMouseWrapMarginPx = 50;
    // The mouse-move finger is put down again when it leaves this part of the frame.
    static constexpr double kMouseMoveMinFraction = 0.05;
    static constexpr double kMouseMoveMaxFraction = 0.95;
    // The small-eyes switch lifts the finger after the first delay and puts it down after the
    // second.
    static constexpr int kSmallEyesLiftMs = 30;
    static constexpr int kSmallEyesDownMs = 60;
    // A tap of a tap sequence is held this long.
    static constexpr int kTapSequenceHoldMs = 20;
    // Paths of the joystick and of drags, in frame fractions and milliseconds.
    static constexpr double kPathStep = 0.01;
    static constexpr double kPathJitter = 0.002;
    static constexpr int kJoystickLowestDelayMs = 2;
    static constexpr int kJoystickHighestDelayMs = 8;
    static constexpr int kDragLowestDelayMs = 0;
    static constexpr int kDragHighestDelayMs = 2;

    explicit InputConvertGame(Controller *controller);
    ~InputConvertGame() override;

    // Loads the key map script into the converter's key map; returns its error text.
    QString loadKeyMap(const QString &script);

    void mouseEvent(const QMouseEvent *from, const QSize &frameSize,
                    const QSize &showSize) override;
    void wheelEvent(const QWheelEvent *from, const QSize &frameSize,
                    const QSize &showSize) override;
    void keyEvent(const QKeyEvent *from, const QSize &frameSize, const QSize &showSize) override;
    bool isCustomKeymapMode() const override { return m_customMode; }

    // Toggles between normal and custom mode; returns the new custom mode.
    bool switchMode();

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onSteerWheelTimer();
    void onDragTimer();

private:
    enum Direction { Up = 0, Down, Left, Right, DirectionCount };

    // Stores the sizes of a custom-mode event; false when they cannot place a touch.
    bool rememberSizes(const QSize &frameSize, const QSize &showSize);
    void postTouch(int id, const QPointF &pos, int action);

    int attachTouchId(int key);
    int touchId(int key) const;
    void detachTouchId(int key);
    void detachTouchSlot(int id);

    void tapKey(const QPointF &pos, bool doubleTap, bool switchMap, const QKeyEvent *event);
    void tapSequence(const KeyMap::KeyMapNode &node, int key);
    void driveJoystick(const KeyMap::KeyMapNode &node, const QKeyEvent *event);
    void startDrag(const QPointF &start, const QPointF &end, const QKeyEvent *event);
    void stopDrag();
    bool handleMouseMove(const QMouseEvent *event);
    void handleSmallEyesKey(const QKeyEvent *event);

    void mouseMoveStartTouch();
    void mouseMoveStopTouch();
    void restartLiftTimer();
    void killLiftTimer();
    // Lifts the mouse-move finger now and puts it down again after the small-eyes delays.
    void bounceMouseMoveFinger();

    void hideCursor();
    void showCursor();

    static void makePath(const QPointF &start, const QPointF &end, double step, double jitter,
                         int lowestDelayMs, int highestDelayMs, QQueue<QPointF> &positions,
                         QQueue<int> &delays);

    QSize m_frameSize;
    QSize m_showSize;
    bool m_customMode = false;
    bool m_cursorFree = false;
    int m_touchSlots[kMaxFingers] = {};
    KeyMap m_keyMap;
    bool m_processMouseMove = true;
    // The last touch point sent, so that a move to the same pixel is not repeated.
    QPoint m_lastTouchPoint;
    bool m_hasLastTouchPoint = false;
    // Whether this converter has hidden the application's cursor.
    bool m_cursorHidden = false;

    int m_joystickKey = Qt::Key_unknown;
    bool m_joystickPressed[DirectionCount] = {};
    QPointF m_joystickLastPos;
    QTimer *m_joystickTimer = nullptr;
    QQueue<QPointF> m_joystickPositions;
    QQueue<int> m_joystickDelays;
    int m_joystickKeysHeld = 0;

    QPointF m_mouseMovePos;
    QPointF m_lastMousePos;
    bool m_hasLastMousePos = false;
    bool m_mouseMoveTouching = false;
    int m_liftTimerId = 0;
    bool m_smallEyesActive = false;

    QPointF m_dragLastPos;
    QPointer<QTimer> m_dragTimer;
    QQueue<QPointF> m_dragPositions;
    QQueue<int> m_dragDelays;
    int m_dragKey = Qt::Key_unknown;
};

} // namespace lmc
