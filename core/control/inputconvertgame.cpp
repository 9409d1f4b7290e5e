#include "core/control/inputconvertgame.h"

#include "core/control/androidkeycodes.h"
#include "core/control/controllog.h"
#include "core/control/controlmsg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator64>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

namespace lmc {

namespace {

constexpr float kPressureDown = 1.0f;
constexpr float kPressureUp = 0.0f;

bool isPress(const QInputEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick;
}

bool outsideFinger(double fraction)
{
    return fraction < InputConvertGame::kMouseMoveMinFraction
        || fraction > InputConvertGame::kMouseMoveMaxFraction;
}

} // namespace

InputConvertGame::InputConvertGame(Controller *controller)
    : InputConvertNormal(controller)
    , m_joystickTimer(new QTimer(this))
{
    m_joystickTimer->setSingleShot(true);
    connect(m_joystickTimer, &QTimer::timeout, this, &InputConvertGame::onSteerWheelTimer);
}

InputConvertGame::~InputConvertGame()
{
    // The application's cursor must not stay hidden once this converter is replaced.
    showCursor();
}

QString InputConvertGame::loadKeyMap(const QString &script)
{
    return m_keyMap.loadKeyMap(script);
}

bool InputConvertGame::rememberSizes(const QSize &frameSize, const QSize &showSize)
{
    if (showSize != m_showSize && m_customMode && m_keyMap.hasMouseMoveMap())
        emit grabCursor(true);
    m_frameSize = frameSize;
    m_showSize = showSize;
    return !frameSize.isEmpty() && !showSize.isEmpty();
}

void InputConvertGame::postTouch(int id, const QPointF &pos, int action)
{
    if (id < 0 || id >= kMaxFingers)
        return;
    const QPoint point =
        QPointF(m_frameSize.width() * pos.x(), m_frameSize.height() * pos.y()).toPoint();
    if (action == ControlMsg::TouchMove && m_hasLastTouchPoint && point == m_lastTouchPoint)
        return;
    m_lastTouchPoint = point;
    m_hasLastTouchPoint = true;

    auto *msg = new ControlMsg(ControlMsg::InjectTouch);
    msg->setInjectTouchData(quint64(id), action, 0, 0, QRect(point, m_frameSize),
                            action == ControlMsg::TouchDown ? kPressureDown : kPressureUp);
    sendControlMsg(msg);
}

int InputConvertGame::attachTouchId(int key)
{
    for (int i = 0; i < kMaxFingers; ++i) {
        if (m_touchSlots[i] == 0) {
            m_touchSlots[i] = key;
            return i;
        }
    }
    return -1;
}

int InputConvertGame::touchId(int key) const
{
    for (int i = 0; i < kMaxFingers; ++i) {
        if (m_touchSlots[i] == key)
            return i;
    }
    return -1;
}

void InputConvertGame::detachTouchId(int key)
{
    detachTouchSlot(touchId(key));
}

void InputConvertGame::detachTouchSlot(int id)
{
    if (id >= 0 && id < kMaxFingers)
        m_touchSlots[id] = 0;
}

bool InputConvertGame::switchMode()
{
    m_customMode = !m_customMode;
    qCInfo(lcControl, "current keymap mode: %s", m_customMode ? "custom" : "normal");
    if (m_keyMap.hasMouseMoveMap()) {
        emit grabCursor(m_customMode);
        if (m_customMode) {
            hideCursor();
        } else {
            killLiftTimer();
            mouseMoveStopTouch();
        }
    }
    // Normal mode always shows the cursor, also when a switch-map tap had hidden it.
    if (!m_customMode)
        showCursor();
    return m_customMode;
}

void InputConvertGame::hideCursor()
{
    if (m_cursorHidden)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    m_cursorHidden = true;
}

void InputConvertGame::showCursor()
{
    if (!m_cursorHidden)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_cursorHidden = false;
}

void InputConvertGame::keyEvent(const QKeyEvent *from, const QSize &frameSize,
                                const QSize &showSize)
{
    if (!from)
        return;
    if (m_keyMap.switchKeyIsKeyboard() && from->key() == m_keyMap.switchKeyCode()) {
        if (from->type() == QEvent::KeyPress && !switchMode())
            m_cursorFree = false;
        return;
    }

    const KeyMap::KeyMapNode &node = m_keyMap.nodeForKey(from->key());
    if (m_cursorFree && node.type == KeyMap::KMT_CLICK && node.switchMap) {
        if (rememberSizes(frameSize, showSize))
            tapKey(node.binding.pos, false, true, from);
        return;
    }

    if (!m_customMode) {
        InputConvertNormal::keyEvent(from, frameSize, showSize);
        return;
    }

    if (!rememberSizes(frameSize, showSize) || from->isAutoRepeat())
        return;
    if (m_keyMap.hasMouseMoveMap()) {
        const KeyMap::KeyBinding &eyes = m_keyMap.mouseMoveNode().smallEyes;
        if (eyes.type == KeyMap::AT_KEY && eyes.key == from->key()) {
            handleSmallEyesKey(from);
            return;
        }
    }

    switch (node.type) {
    case KeyMap::KMT_CLICK:
        tapKey(node.binding.pos, false, node.switchMap, from);
        break;
    case KeyMap::KMT_CLICK_TWICE:
        tapKey(node.binding.pos, true, false, from);
        break;
    case KeyMap::KMT_CLICK_MULTI:
        if (from->type() == QEvent::KeyPress)
            tapSequence(node, from->key());
        break;
    case KeyMap::KMT_STEER_WHEEL:
        driveJoystick(node, from);
        break;
    case KeyMap::KMT_DRAG:
        startDrag(node.binding.pos, node.binding.secondPos, from);
        break;
    case KeyMap::KMT_ANDROID_KEY:
        if (node.binding.androidKey != 0) {
            auto *msg = new ControlMsg(ControlMsg::InjectKeycode);
            msg->setInjectKeycodeData(from->type() == QEvent::KeyPress ? android::ACTION_DOWN
                                                                       : android::ACTION_UP,
                                      node.binding.androidKey, 0, 0);
            sendControlMsg(msg);
        }
        break;
    default:
        // Unmapped keys are not sent in custom mode.
        break;
    }
}

void InputConvertGame::handleSmallEyesKey(const QKeyEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        m_smallEyesActive = true;
        m_processMouseMove = false;
        bounceMouseMoveFinger();
        killLiftTimer();
    } else {
        m_smallEyesActive = false;
        mouseMoveStopTouch();
        mouseMoveStartTouch();
    }
}

void InputConvertGame::bounceMouseMoveFinger()
{
    m_processMouseMove = false;
    QTimer::singleShot(kSmallEyesLiftMs, this, [this]() { mouseMoveStopTouch(); });
    QTimer::singleShot(kSmallEyesDownMs, this, [this]() {
        mouseMoveStartTouch();
        m_processMouseMove = true;
    });
}

void InputConvertGame::tapKey(const QPointF &pos, bool doubleTap, bool switchMap,
                              const QKeyEvent *event)
{
    const int key = event->key();
    const bool press = event->type() == QEvent::KeyPress;
    if (switchMap && !press) {
        m_cursorFree = !m_cursorFree;
        if (m_cursorFree)
            showCursor();
        else
            hideCursor();
    }

    if (press) {
        const int id = attachTouchId(key);
        postTouch(id, pos, ControlMsg::TouchDown);
        if (doubleTap) {
            postTouch(id, pos, ControlMsg::TouchUp);
            detachTouchSlot(id);
        }
        return;
    }
    if (doubleTap)
        postTouch(attachTouchId(key), pos, ControlMsg::TouchDown);
    const int id = touchId(key);
    postTouch(id, pos, ControlMsg::TouchUp);
    detachTouchSlot(id);
}

void InputConvertGame::tapSequence(const KeyMap::KeyMapNode &node, int key)
{
    int elapsedMs = 0;
    for (const KeyMap::ClickNode &click : node.binding.clickNodes) {
        const QPointF pos = click.pos;
        // Each tap lifts the finger it put down, even when the key starts another sequence.
        auto id = std::make_shared<int>(-1);
        QTimer::singleShot(elapsedMs + click.delay, this, [this, id, key, pos]() {
            *id = attachTouchId(key);
            postTouch(*id, pos, ControlMsg::TouchDown);
        });
        elapsedMs += click.delay + kTapSequenceHoldMs;
        QTimer::singleShot(elapsedMs, this, [this, id, pos]() {
            postTouch(*id, pos, ControlMsg::TouchUp);
            detachTouchSlot(*id);
        });
    }
}

void InputConvertGame::makePath(const QPointF &start, const QPointF &end, double step,
                                double jitter, int lowestDelayMs, int highestDelayMs,
                                QQueue<QPointF> &positions, QQueue<int> &delays)
{
    const QPointF distance = end - start;
    const double n = std::max(std::abs(distance.x()), std::abs(distance.y())) / step;
    QRandomGenerator64 *random = QRandomGenerator64::global();
    QPointF point = start;
    for (int i = 1; i <= n; ++i) {
        const QPointF shake(random->bounded(2 * jitter) - jitter,
                            random->bounded(2 * jitter) - jitter);
        positions.enqueue(point + shake);
        delays.enqueue(highestDelayMs > lowestDelayMs
                           ? int(random->bounded(lowestDelayMs, highestDelayMs))
                           : lowestDelayMs);
        point += distance / n;
    }
}

void InputConvertGame::driveJoystick(const KeyMap::KeyMapNode &node, const QKeyEvent *event)
{
    const int key = event->key();
    const bool press = event->type() == QEvent::KeyPress;
    Direction direction = Left;
    if (key == node.up.key)
        direction = Up;
    else if (key == node.right.key)
        direction = Right;
    else if (key == node.down.key)
        direction = Down;
    m_joystickPressed[direction] = press;

    QPointF offset;
    if (m_joystickPressed[Right])
        offset.rx() += node.right.offset;
    if (m_joystickPressed[Left])
        offset.rx() -= node.left.offset;
    if (m_joystickPressed[Down])
        offset.ry() += node.down.offset;
    if (m_joystickPressed[Up])
        offset.ry() -= node.up.offset;
    m_joystickKeysHeld =
        int(std::count(m_joystickPressed, m_joystickPressed + DirectionCount, true));

    if (m_joystickKeysHeld > 0) {
        m_joystickTimer->stop();
        m_joystickPositions.clear();
        m_joystickDelays.clear();
        if (m_joystickKeysHeld == 1 && press) {
            m_joystickKey = key;
            postTouch(attachTouchId(key), node.centerPos, ControlMsg::TouchDown);
            m_joystickLastPos = node.centerPos;
        }
        makePath(m_joystickLastPos, node.centerPos + offset, kPathStep, kPathJitter,
                 kJoystickLowestDelayMs, kJoystickHighestDelayMs, m_joystickPositions,
                 m_joystickDelays);
        m_joystickTimer->start();
        return;
    }

    if (m_joystickTimer->isActive()) {
        m_joystickTimer->stop();
        m_joystickPositions.clear();
        m_joystickDelays.clear();
    }
    postTouch(touchId(m_joystickKey), m_joystickLastPos, ControlMsg::TouchUp);
    detachTouchId(m_joystickKey);
}

void InputConvertGame::onSteerWheelTimer()
{
    if (m_joystickPositions.isEmpty())
        return;
    m_joystickLastPos = m_joystickPositions.dequeue();
    const int delayMs = m_joystickDelays.isEmpty() ? 0 : m_joystickDelays.dequeue();
    postTouch(touchId(m_joystickKey), m_joystickLastPos, ControlMsg::TouchMove);
    if (!m_joystickPositions.isEmpty()) {
        m_joystickTimer->start(delayMs);
    } else if (m_joystickKeysHeld == 0) {
        postTouch(touchId(m_joystickKey), m_joystickLastPos, ControlMsg::TouchUp);
        detachTouchId(m_joystickKey);
    }
}

void InputConvertGame::startDrag(const QPointF &start, const QPointF &end, const QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    if (m_dragTimer) {
        delete m_dragTimer.data();
        m_dragPositions.clear();
        m_dragDelays.clear();
        stopDrag();
    }

    const int key = event->key();
    postTouch(attachTouchId(key), start, ControlMsg::TouchDown);
    m_dragTimer = new QTimer(this);
    m_dragTimer->setSingleShot(true);
    connect(m_dragTimer, &QTimer::timeout, this, &InputConvertGame::onDragTimer);
    m_dragKey = key;
    m_dragLastPos = start;
    makePath(start, end, kPathStep, kPathJitter, kDragLowestDelayMs, kDragHighestDelayMs,
             m_dragPositions, m_dragDelays);
    m_dragTimer->start();
}

void InputConvertGame::stopDrag()
{
    postTouch(touchId(m_dragKey), m_dragLastPos, ControlMsg::TouchUp);
    detachTouchId(m_dragKey);
    m_dragKey = Qt::Key_unknown;
    m_dragLastPos = QPointF();
}

void InputConvertGame::onDragTimer()
{
    if (!m_dragPositions.isEmpty()) {
        m_dragLastPos = m_dragPositions.dequeue();
        const int delayMs = m_dragDelays.isEmpty() ? 0 : m_dragDelays.dequeue();
        postTouch(touchId(m_dragKey), m_dragLastPos, ControlMsg::TouchMove);
        if (!m_dragPositions.isEmpty()) {
            m_dragTimer->start(delayMs);
            return;
        }
    }
    // The path is done (or was too short to have steps): lift the finger.
    m_dragTimer->deleteLater();
    m_dragTimer = nullptr;
    stopDrag();
}

void InputConvertGame::mouseEvent(const QMouseEvent *from, const QSize &frameSize,
                                  const QSize &showSize)
{
    if (!from)
        return;
    if (!m_keyMap.switchKeyIsKeyboard() && int(from->button()) == m_keyMap.switchKeyCode()) {
        if (from->type() == QEvent::MouseButtonPress && !switchMode())
            m_cursorFree = false;
        return;
    }

    if (m_customMode && !m_cursorFree) {
        if (!rememberSizes(frameSize, showSize))
            return;
        if (m_keyMap.hasMouseMoveMap() && handleMouseMove(from))
            return;
        const int button = int(from->button());
        const KeyMap::KeyMapNode &node = m_keyMap.nodeForMouseButton(button);
        if (node.type != KeyMap::KMT_INVALID) {
            if (isPress(from)) {
                postTouch(attachTouchId(button), node.binding.pos, ControlMsg::TouchDown);
                return;
            }
            if (from->type() == QEvent::MouseButtonRelease) {
                const int id = touchId(button);
                postTouch(id, node.binding.pos, ControlMsg::TouchUp);
                detachTouchSlot(id);
                return;
            }
        }
    }
    InputConvertNormal::mouseEvent(from, frameSize, showSize);
}

bool InputConvertGame::handleMouseMove(const QMouseEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;

    const QPointF pos = event->localPos();
    QPointF wrapped = pos;
    const double right = m_showSize.width() - kMouseWrapMarginPx;
    const double bottom = m_showSize.height() - kMouseWrapMarginPx;
    if (pos.x() < kMouseWrapMarginPx)
        wrapped.setX(right);
    else if (pos.x() > right)
        wrapped.setX(kMouseWrapMarginPx);
    else if (pos.y() < kMouseWrapMarginPx)
        wrapped.setY(bottom);
    else if (pos.y() > bottom)
        wrapped.setY(kMouseWrapMarginPx);
    if (wrapped != pos) {
        QCursor::setPos(QCursor::pos() + (wrapped - pos).toPoint());
        m_hasLastMousePos = false;
        return true;
    }

    if (m_hasLastMousePos && m_processMouseMove) {
        const KeyMap::KeyMapNode &node = m_keyMap.mouseMoveNode();
        const QPointF moved = pos - m_lastMousePos;
        const double dx = moved.x() / node.speedRatio.x();
        const double dy = moved.y() / node.speedRatio.y();
        if (!m_mouseMoveTouching)
            mouseMoveStartTouch();
        restartLiftTimer();
        m_mouseMovePos += QPointF(dx / m_showSize.width(), dy / m_showSize.height());
        if (outsideFinger(m_mouseMovePos.x()) || outsideFinger(m_mouseMovePos.y())) {
            if (m_smallEyesActive) {
                bounceMouseMoveFinger();
            } else {
                mouseMoveStopTouch();
                mouseMoveStartTouch();
            }
        }
        postTouch(touchId(kMouseMoveSlotKey), m_mouseMovePos, ControlMsg::TouchMove);
    }
    m_lastMousePos = pos;
    m_hasLastMousePos = true;
    return true;
}

void InputConvertGame::mouseMoveStartTouch()
{
    if (m_mouseMoveTouching)
        return;
    const KeyMap::KeyMapNode &node = m_keyMap.mouseMoveNode();
    m_mouseMovePos = m_smallEyesActive ? node.smallEyes.pos : node.startPos;
    postTouch(attachTouchId(kMouseMoveSlotKey), m_mouseMovePos, ControlMsg::TouchDown);
    m_mouseMoveTouching = true;
}

void InputConvertGame::mouseMoveStopTouch()
{
    if (!m_mouseMoveTouching)
        return;
    const int id = touchId(kMouseMoveSlotKey);
    postTouch(id, m_mouseMovePos, ControlMsg::TouchUp);
    detachTouchSlot(id);
    m_mouseMoveTouching = false;
}

void InputConvertGame::restartLiftTimer()
{
    killLiftTimer();
    m_liftTimerId = startTimer(kMouseMoveLiftMs, Qt::CoarseTimer);
}

void InputConvertGame::killLiftTimer()
{
    if (m_liftTimerId != 0) {
        killTimer(m_liftTimerId);
        m_liftTimerId = 0;
    }
}

void InputConvertGame::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_liftTimerId || m_liftTimerId == 0) {
        InputConvertNormal::timerEvent(event);
        return;
    }
    killLiftTimer();
    mouseMoveStopTouch();
}

void InputConvertGame::wheelEvent(const QWheelEvent *from, const QSize &frameSize,
                                  const QSize &showSize)
{
    if (m_customMode)
        rememberSizes(frameSize, showSize);
    else
        InputConvertNormal::wheelEvent(from, frameSize, showSize);
}

} // namespace lmc
