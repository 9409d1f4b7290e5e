#include "core/control/inputconvertnormal.h"

#include "core/control/androidkeycodes.h"
#include "core/control/controlmsg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace lmc {

namespace {

constexpr float kPressureDown = 1.0f;
constexpr float kPressureUp = 0.0f;

bool sizesUsable(const QSize &frameSize, const QSize &showSize)
{
    return !frameSize.isEmpty() && !showSize.isEmpty();
}

int androidButtons(Qt::MouseButtons buttons)
{
    return int(buttons) & android::BUTTON_MASK;
}

// Keys that are translated whatever modifiers are held.
int convertControlKey(int qtKey)
{
    using namespace android;
    switch (qtKey) {
    case Qt::Key_Escape:
        return KEYCODE_ESCAPE;
    case Qt::Key_Tab:
        return KEYCODE_TAB;
    case Qt::Key_Backspace:
        return KEYCODE_DEL;
    case Qt::Key_Return:
        return KEYCODE_ENTER;
    case Qt::Key_Enter:
        return KEYCODE_NUMPAD_ENTER;
    case Qt::Key_Delete:
        return KEYCODE_FORWARD_DEL;
    case Qt::Key_Home:
        return KEYCODE_MOVE_HOME;
    case Qt::Key_End:
        return KEYCODE_MOVE_END;
    case Qt::Key_Left:
        return KEYCODE_DPAD_LEFT;
    case Qt::Key_Up:
        return KEYCODE_DPAD_UP;
    case Qt::Key_Right:
        return KEYCODE_DPAD_RIGHT;
    case Qt::Key_Down:
        return KEYCODE_DPAD_DOWN;
    case Qt::Key_PageUp:
        return KEYCODE_PAGE_UP;
    case Qt::Key_PageDown:
        return KEYCODE_PAGE_DOWN;
    default:
        return 0;
    }
}

// Printable keys by the character they stand for; characters of one keyboard key share it.
int convertCharacterKey(int qtKey)
{
    using namespace android;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return KEYCODE_0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return KEYCODE_A + (qtKey - Qt::Key_A);
    switch (qtKey) {
    case Qt::Key_Space:
        return KEYCODE_SPACE;
    case Qt::Key_Exclam:
        return KEYCODE_0 + 1;
    case Qt::Key_At:
        return KEYCODE_AT;
    case Qt::Key_NumberSign:
        return KEYCODE_POUND;
    case Qt::Key_Dollar:
        return KEYCODE_0 + 4;
    case Qt::Key_Percent:
        return KEYCODE_0 + 5;
    case Qt::Key_AsciiCircum:
        return KEYCODE_0 + 6;
    case Qt::Key_Ampersand:
        return KEYCODE_0 + 7;
    case Qt::Key_Asterisk:
        return KEYCODE_STAR;
    case Qt::Key_ParenLeft:
        return KEYCODE_NUMPAD_LEFT_PAREN;
    case Qt::Key_ParenRight:
        return KEYCODE_NUMPAD_RIGHT_PAREN;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return KEYCODE_MINUS;
    case Qt::Key_Equal:
        return KEYCODE_EQUALS;
    case Qt::Key_Plus:
        return KEYCODE_PLUS;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return KEYCODE_LEFT_BRACKET;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return KEYCODE_RIGHT_BRACKET;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return KEYCODE_BACKSLASH;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return KEYCODE_SEMICOLON;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return KEYCODE_APOSTROPHE;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return KEYCODE_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return KEYCODE_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return KEYCODE_SLASH;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return KEYCODE_GRAVE;
    default:
        return 0;
    }
}

} // namespace

InputConvertNormal::InputConvertNormal(Controller *controller)
    : InputConvertBase(controller)
{ }

QPoint InputConvertNormal::mapToFrame(const QPointF &pos, const QSize &frameSize,
                                      const QSize &showSize)
{
    const double x = pos.x() * frameSize.width() / showSize.width();
    const double y = pos.y() * frameSize.height() / showSize.height();
    return QPointF(x, y).toPoint();
}

void InputConvertNormal::mouseEvent(const QMouseEvent *from, const QSize &frameSize,
                                    const QSize &showSize)
{
    if (!from || !sizesUsable(frameSize, showSize))
        return;

    int action = 0;
    switch (from->type()) {
    case QEvent::MouseButtonPress:
        action = ControlMsg::TouchDown;
        break;
    case QEvent::MouseButtonRelease:
        action = ControlMsg::TouchUp;
        break;
    case QEvent::MouseMove:
        if (!(from->buttons() & Qt::LeftButton))
            return;
        action = ControlMsg::TouchMove;
        break;
    default:
        return;
    }

    const QPoint pos = mapToFrame(from->localPos(), frameSize, showSize);
    const int actionButton = androidButtons(from->button());
    auto *msg = new ControlMsg(ControlMsg::InjectTouch);
    msg->setInjectTouchData(kMousePointerId, action, actionButton, androidButtons(from->buttons()),
                            QRect(pos, frameSize),
                            action == ControlMsg::TouchDown ? kPressureDown : kPressureUp);
    sendControlMsg(msg);
}

void InputConvertNormal::wheelEvent(const QWheelEvent *from, const QSize &frameSize,
                                    const QSize &showSize)
{
    if (!from || !sizesUsable(frameSize, showSize))
        return;
    const QPoint delta = from->angleDelta();
    if (delta.x() == 0 && delta.y() == 0)
        return;

    // The message limits the amounts to one unit per axis, whatever the size of the delta.
    const int hScroll = 2 * ((delta.x() > 0) - (delta.x() < 0));
    const int vScroll = 2 * ((delta.y() > 0) - (delta.y() < 0));
    const QPoint pos = mapToFrame(from->position(), frameSize, showSize);
    auto *msg = new ControlMsg(ControlMsg::InjectScroll);
    msg->setInjectScrollData(QRect(pos, frameSize), hScroll, vScroll,
                             androidButtons(from->buttons()));
    sendControlMsg(msg);
}

void InputConvertNormal::keyEvent(const QKeyEvent *from, const QSize &frameSize,
                                  const QSize &showSize)
{
    Q_UNUSED(frameSize)
    Q_UNUSED(showSize)
    if (!from)
        return;

    int action = 0;
    switch (from->type()) {
    case QEvent::KeyPress:
        action = android::ACTION_DOWN;
        break;
    case QEvent::KeyRelease:
        action = android::ACTION_UP;
        break;
    default:
        return;
    }

    const int keycode = convertKeyCode(from->key(), from->modifiers());
    if (keycode == 0)
        return;

    if (from->isAutoRepeat())
        ++m_repeatCount;
    else
        m_repeatCount = 0;

    auto *msg = new ControlMsg(ControlMsg::InjectKeycode);
    msg->setInjectKeycodeData(action, keycode, m_repeatCount, convertMetaState(from->modifiers()));
    sendControlMsg(msg);
}

int InputConvertNormal::convertKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const int control = convertControlKey(qtKey);
    if (control != 0)
        return control;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    return convertCharacterKey(qtKey);
}

int InputConvertNormal::convertMetaState(Qt::KeyboardModifiers modifiers)
{
    int metaState = 0;
    if (modifiers & Qt::ShiftModifier)
        metaState |= android::META_SHIFT_ON;
    if (modifiers & Qt::AltModifier)
        metaState |= android::META_ALT_ON;
    if (modifiers & Qt::ControlModifier)
        metaState |= android::META_CTRL_ON;
    if (modifiers & Qt::MetaModifier)
        metaState |= android::META_META_ON;
    return metaState;
}

} // namespace lmc
