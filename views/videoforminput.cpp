// The device window's input: mouse, wheel, keys and input-method commits for the bound phone,
// and the window's shortcuts.
#include "core/session/idevice.h"
#include "views/inputlog.h"
#include "views/qyuvopenglwidget.h"
#include "views/relocatedinput.h"
#include "views/toolform.h"
#include "views/videoform.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <iterator>

QSize VideoForm::videoFrameSize() const
{
    return m_video ? m_video->frameSize() : QSize();
}

QSize VideoForm::videoShownSize() const
{
    return m_video ? m_video->size() : QSize();
}

QPoint VideoForm::toVideo(const QPointF &windowPosition) const
{
    const QPoint position = windowPosition.toPoint();
    return m_video ? m_video->mapFrom(this, position) : position;
}

// The loading page stands where a hidden video would be: only a shown picture counts.
bool VideoForm::isInsideVideo(const QPointF &windowPosition) const
{
    return m_video && m_video->isVisible()
        && QRect(QPoint(0, 0), m_video->size()).contains(toVideo(windowPosition));
}

// ---- mouse and wheel -------------------------------------------------------------------------

bool VideoForm::handlePress(const QMouseEvent *press)
{
    lmc::IDevice *device = session();
    if (!device) {
        return false;
    }
    const Qt::MouseButton button = press->button();
    if ((button == Qt::MiddleButton || button == Qt::RightButton)
        && !device->isCustomKeymapMode()) {
        if (button == Qt::MiddleButton) {
            device->sendHomeKey();
        } else {
            device->sendBackKey();
        }
        m_releasesDue |= button;
        return false;
    }
    if (!isInsideVideo(press->localPos())) {
        return false;
    }
    const QPoint onVideo = toVideo(press->localPos());
    const QSize shown = videoShownSize();
    const QMouseEvent forwarded = mouseEventAt(press, QEvent::MouseButtonPress, onVideo);
    device->mouseEvent(&forwarded, videoFrameSize(), shown);
    m_releasesDue |= button;
    if (button == Qt::LeftButton) {
        logPressPosition(onVideo, shown);
    }
    return true;
}

void VideoForm::mousePressEvent(QMouseEvent *event)
{
    if (handlePress(event)) {
        event->ignore();
    }
}

// The second press of a double-click arrives only as this event, which the session's input
// converter does not take: it is handled as the press it stands for, so a double tap reaches
// the phone as two taps and every right click is one Back.
void VideoForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QMouseEvent press = mouseEventAt(event, QEvent::MouseButtonPress, event->localPos());
    handlePress(&press);
}

// A drag whose press did not go to the phone (title bar, tool strip) sends no move either.
void VideoForm::mouseMoveEvent(QMouseEvent *event)
{
    if (!isInsideVideo(event->localPos()) || (event->buttons() & ~m_releasesDue)) {
        return;
    }
    if (lmc::IDevice *device = session()) {
        const QMouseEvent forwarded = mouseEventAt(event, toVideo(event->localPos()));
        device->mouseEvent(&forwarded, videoFrameSize(), videoShownSize());
    }
}

// The release of a press that went to the phone goes, on the picture's border at the farthest:
// a drag from the picture ends on the phone wherever the pointer is let go. Any other release
// (a drag of the title bar, a press on the tool strip or beside the picture) sends nothing.
void VideoForm::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (!(m_releasesDue & button)) {
        return;
    }
    m_releasesDue &= ~Qt::MouseButtons(button);
    lmc::IDevice *device = session();
    if (!device) {
        return;
    }
    const QSize shown = videoShownSize();
    QPoint onVideo = toVideo(event->localPos());
    onVideo.setX(std::clamp(onVideo.x(), 0, std::max(0, shown.width())));
    onVideo.setY(std::clamp(onVideo.y(), 0, std::max(0, shown.height())));
    const QMouseEvent forwarded = mouseEventAt(event, onVideo);
    device->mouseEvent(&forwarded, videoFrameSize(), shown);
}

void VideoForm::wheelEvent(QWheelEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!isInsideVideo(at)) {
        return;
    }
    lmc::IDevice *device = session();
    if (!device) {
        return;
    }
    const QWheelEvent forwarded = wheelEventAt(event, QPointF(toVideo(at)));
    device->wheelEvent(&forwarded, videoFrameSize(), videoShownSize());
}

// ---- keys and the input method ---------------------------------------------------------------

// Typed text and key codes go only to the input categories: they would give passwords away.
void VideoForm::keyPressEvent(QKeyEvent *event)
{
    if (m_enlarged && event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        toggleEnlarged(false);
        event->accept();
        return;
    }
    if (!event->text().isEmpty()) {
        qCDebug(lcInputText) << "键盘输入:" << event->text();
    }
    qCDebug(lcInputKeys) << event->key();
    if (lmc::IDevice *device = session()) {
        device->keyEvent(event, videoFrameSize(), videoShownSize());
    }
}

// No release is held back, the one of an Escape that restored the window included.
void VideoForm::keyReleaseEvent(QKeyEvent *event)
{
    if (lmc::IDevice *device = session()) {
        device->keyEvent(event, videoFrameSize(), videoShownSize());
    }
}

// A commit is pasted on the phone once; preedit text stays on this side. Both are logged only
// to the input category of text.
void VideoForm::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        qCDebug(lcInputText) << "确认输入:" << commit;
        lmc::IDevice *device = session();
        if (!device) {
            return;
        }
        device->pasteText(commit);
    }
    if (!event->preeditString().isEmpty()) {
        qCDebug(lcInputText) << "预编辑:" << event->preeditString();
    }
}

// The candidate window opens near the middle of the window.
QVariant VideoForm::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRect(0, height() / 2, width(), imeCursorHeightPx);
    default:
        return vxWin2::inputMethodQuery(query);
    }
}

// ---- shortcuts -------------------------------------------------------------------------------

void VideoForm::installShortcuts()
{
    using SessionCall = std::function<void(lmc::IDevice *)>;
    const auto onSession = [this](SessionCall call) {
        return [this, call] {
            if (lmc::IDevice *device = session()) {
                call(device);
            }
        };
    };
    struct Entry
    {
        const char *keys; // portable text
        bool repeats;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"Ctrl+h", false, onSession(&lmc::IDevice::sendHomeKey)},
        {"Ctrl+b", false, onSession(&lmc::IDevice::sendBackKey)},
        {"Ctrl+m", false, onSession(&lmc::IDevice::sendAppSwitchKey)},
        {"Ctrl+Shift+m", false, onSession(&lmc::IDevice::sendMenuKey)},
        {"Ctrl+up", true, onSession(&lmc::IDevice::sendVolumeUpKey)},
        {"Ctrl+down", true, onSession(&lmc::IDevice::sendVolumeDownKey)},
        {"Ctrl+p", false, onSession(&lmc::IDevice::sendPowerKey)},
        {"Ctrl+o", false, onSession([](lmc::IDevice *d) { d->setScreenPowerMode(false); })},
        {"Ctrl+n", false, onSession(&lmc::IDevice::expandNotificationPanel)},
        {"Ctrl+Shift+n", false, onSession(&lmc::IDevice::collapsePanels)},
        {"Ctrl+c", false, onSession(&lmc::IDevice::sendCopyKey)},
        {"Ctrl+x", false, onSession(&lmc::IDevice::sendCutKey)},
        {"Ctrl+v", false, onSession([](lmc::IDevice *d) { d->sendClipboard(true); })},
        {"Ctrl+Shift+v", false, onSession(&lmc::IDevice::pasteClipboard)},
        {"Ctrl+f", false, [this] { toggleEnlarged(!m_enlarged); }},
        {"Ctrl+s", false,
         [this] {
             if (m_toolForm) {
                 m_toolForm->takeScreenshot();
             }
         }},
        {"Ctrl+w", false, [this] { close(); }},
    };
    static_assert(std::size(entries) == shortcutCount, "one entry per window shortcut");
    for (const Entry &entry : entries) {
        auto *shortcut = new QShortcut(
            QKeySequence(QString::fromLatin1(entry.keys), QKeySequence::PortableText), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(entry.repeats);
        connect(shortcut, &QShortcut::activated, this, entry.action);
    }
}
