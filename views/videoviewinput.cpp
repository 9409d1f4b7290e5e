// The card's input: cursor confinement and held input, drag and drop, mouse, wheel and keys.
#include "core/session/idevice.h"
#include "core/session/settingsstore.h"
#include "platform/keyboardstate.h"
#include "views/inputlog.h"
#include "views/mousetap.h"
#include "views/relocatedinput.h"
#include "views/videopicture.h"
#include "views/videoview.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int captureInsetLeadingPx = 10;
constexpr int captureInsetTotalPx = 20;
constexpr int imeCursorHeight = 60;

bool isSelfOrDescendant(const QWidget *widget, const QWidget *ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

// --- Cursor confinement and held input -----------------------------------------------------

void VideoView::grabCursor(bool grab)
{
    m_cursorGrabWanted = grab;
    CursorCaptureOwner &owner = WinMouseTap::instance()->captureOwner();
    if (!grab) {
        if (owner.isActive() && owner.owner() == this) {
            owner.release();
            emit bindingRetentionChanged();
        }
        return;
    }
    const QWidget *focus = QApplication::focusWidget();
    const bool ready = m_boundSession && !m_connectionLost && isVisible() && isEnabled()
        && isActiveWindow() && m_video && m_video->isVisible() && isSelfOrDescendant(focus, this)
        && lmc::storedSmallWindowControl();
    if (ready && owner.capture(this, cursorCaptureRect())) {
        emit bindingRetentionChanged();
    }
}

QRect VideoView::cursorCaptureRect() const
{
    if (!m_video) {
        return QRect();
    }
    const QRect area(mapToGlobal(m_video->pos()), m_video->size());
    const qreal ratio = devicePixelRatioF();
    auto scaled = [ratio](const QPoint &p) {
        return QPoint(int(std::lround(p.x() * ratio)), int(std::lround(p.y() * ratio)));
    };
    QRect result(scaled(area.topLeft()), scaled(area.bottomRight()));
    result.setLeft(result.left() + captureInsetLeadingPx);
    result.setTop(result.top() + captureInsetLeadingPx);
    result.setWidth(result.width() - captureInsetTotalPx);
    result.setHeight(result.height() - captureInsetTotalPx);
    return result;
}

void VideoView::releaseHeldInput()
{
    bool released = false;
    if (!m_held.isEmpty()) {
        m_held.releaseAll();
        released = true;
    }
    CursorCaptureOwner &owner = WinMouseTap::instance()->captureOwner();
    if (owner.isActive() && owner.owner() == this) {
        owner.release();
        released = true;
    }
    if (released) {
        emit bindingRetentionChanged();
    }
}

bool VideoView::hasActiveInput() const
{
    const CursorCaptureOwner &owner = WinMouseTap::instance()->captureOwner();
    return m_held.buttons() != Qt::NoButton || m_held.holdsKeys()
        || (owner.isActive() && owner.owner() == this) || m_dragRunning
        || isSelfOrDescendant(QApplication::focusWidget(), this)
        || isSelfOrDescendant(QWidget::mouseGrabber(), this);
}

// --- Drag and drop -------------------------------------------------------------------------

void VideoView::cancelDrag()
{
    if (!m_dragRunning || m_dragCancelled) {
        return;
    }
    m_dragCancelled = true;
    QDrag::cancel();
}

void VideoView::startDragIfArmed(const QMouseEvent *event)
{
    if (m_dragStartPosition.isNull() || !event->buttons().testFlag(Qt::LeftButton)
        || (event->pos() - m_dragStartPosition).manhattanLength()
            < QApplication::startDragDistance()
        || m_serial.isEmpty()) {
        return;
    }
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(kDragMimeType, m_serial.toUtf8());
    drag->setMimeData(mime);
    m_dragRunning = true;
    m_dragCancelled = false;
    const QPointer<VideoView> alive(this);
    // A nested event loop until the drop or the cancel; Qt deletes the drag afterwards.
    drag->exec(Qt::MoveAction);
    if (!alive) {
        return;
    }
    m_dragRunning = false;
    m_dragCancelled = false;
    m_dragStartPosition = QPoint();
    emit bindingRetentionChanged();
}

void VideoView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime && (mime->hasFormat(kDragMimeType) || mime->hasUrls())) {
        event->acceptProposedAction();
    }
}

void VideoView::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime) {
        return;
    }
    if (mime->hasFormat(kDragMimeType)) {
        const QString source = QString::fromUtf8(mime->data(kDragMimeType));
        if (!source.isEmpty() && source != m_serial) {
            emit reorderRequested(source, m_serial);
        }
        event->acceptProposedAction();
        return;
    }
    if (sessionExists()) {
        emit dropFiles(mime->urls());
    }
}

// --- Input ---------------------------------------------------------------------------------

lmc::IDevice *VideoView::boundTarget(lmc::IDevice *device) const
{
    return isBoundTo(device) ? device : nullptr;
}

QSize VideoView::videoFrameSize() const
{
    return m_video ? m_picture->frameSize() : QSize();
}

QSize VideoView::videoShownSize() const
{
    return m_video ? m_video->size() : QSize();
}

QPoint VideoView::toVideo(const QPointF &cardPosition) const
{
    return m_video ? m_video->mapFrom(this, cardPosition.toPoint()) : cardPosition.toPoint();
}

bool VideoView::isOnVideo(const QPoint &position) const
{
    // A hidden video keeps its last geometry, where the placeholder lies now.
    return m_video && m_video->isVisible() && m_video->geometry().contains(position);
}

bool VideoView::isInsideVideo(const QPoint &position) const
{
    return lmc::storedSmallWindowControl() && isOnVideo(position);
}

Qt::KeyboardModifiers VideoView::leftPressModifiers(const QMouseEvent *event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (KeyboardState::isControlHeld()) {
        modifiers |= Qt::ControlModifier;
    }
    if (KeyboardState::isShiftHeld()) {
        modifiers |= Qt::ShiftModifier;
    }
    return modifiers;
}

bool VideoView::filterVideoPress(QMouseEvent *event)
{
    const Qt::KeyboardModifiers modifiers = leftPressModifiers(event);
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier) || !lmc::storedSmallWindowControl()) {
        emit canvasSelectRequested(m_serial, modifiers);
        event->accept();
        return true;
    }
    emit controlRequested(m_serial);
    setFocus(Qt::MouseFocusReason);
    // The video does not take presses: the card's own press handler runs next.
    return false;
}

bool VideoView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_header && mouse->button() == Qt::RightButton) {
            // The header's menu comes from its context-menu request; no Back for it.
            mouse->accept();
            return true;
        }
        if (watched == m_video && mouse->button() == Qt::LeftButton) {
            return filterVideoPress(mouse);
        }
    } else if (event->type() == QEvent::Wheel && watched == m_video) {
        // Handled here rather than left to propagate: a wheel on the picture is the phone's
        // and must never reach the wall's scroll area.
        auto *wheel = static_cast<QWheelEvent *>(event);
        QWheelEvent onCard(wheel->position() + QPointF(m_video->pos()), wheel->globalPosition(),
                           wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                           wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        wheelEvent(&onCard);
        wheel->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VideoView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const QPointer<lmc::IDevice> device = session();
    const bool control = lmc::storedSmallWindowControl();
    switch (event->button()) {
    case Qt::LeftButton: {
        const Qt::KeyboardModifiers modifiers = leftPressModifiers(event);
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) {
            emit canvasSelectRequested(m_serial, modifiers);
            return;
        }
        if (!control) {
            emit canvasSelectRequested(m_serial, modifiers);
        }
        if (m_connectionLost || !device) {
            emit reconnectRequested(m_serial);
            return;
        }
        if (control) {
            emit controlRequested(m_serial);
        }
        setFocus(Qt::MouseFocusReason);
        break;
    }
    case Qt::RightButton:
        if (device && !device->isCustomKeymapMode()) {
            device->sendBackKey();
            return;
        }
        break;
    case Qt::MiddleButton:
        if (control && device && !device->isCustomKeymapMode()) {
            device->sendHomeKey();
            return;
        }
        break;
    default:
        break;
    }

    if (isInsideVideo(event->pos())) {
        if (!device) {
            return;
        }
        const QPoint mapped = toVideo(event->localPos());
        const QMouseEvent forwarded = mouseEventAt(event, mapped);
        m_held.forwardMouse(boundTarget(device), &forwarded, videoFrameSize(), videoShownSize());
        if (event->button() == Qt::LeftButton && m_video && m_video->width() > 0
            && m_video->height() > 0) {
            const double x = double(mapped.x()) / m_video->width();
            const double y = double(mapped.y()) / m_video->height();
            qCInfo(lcInputPosition).noquote()
                << QStringLiteral("\"pos\": {\"x\": %1, \"y\": %2}")
                       .arg(QString::number(x, 'g', QLocale::FloatingPointShortest),
                            QString::number(y, 'g', QLocale::FloatingPointShortest));
        }
    } else if (event->button() == Qt::LeftButton) {
        m_dragStartPosition = event->pos();
    }
}

void VideoView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons.testFlag(Qt::RightButton) && !buttons.testFlag(Qt::LeftButton)
        && !m_held.buttons().testFlag(Qt::RightButton)) {
        // A right drag that began as Back.
        return;
    }
    if (m_held.buttons() != Qt::NoButton || isInsideVideo(event->pos())) {
        const QPointer<lmc::IDevice> device = session();
        if (device) {
            const QMouseEvent forwarded = mouseEventAt(event, toVideo(event->localPos()));
            m_held.forwardMouse(boundTarget(device), &forwarded, videoFrameSize(),
                                videoShownSize());
        }
        return;
    }
    startDragIfArmed(event);
}

void VideoView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit bindingRetentionChanged();
    const bool buttonHeld =
        event->button() != Qt::NoButton && m_held.buttons().testFlag(event->button());
    if (event->button() == Qt::RightButton && !buttonHeld) {
        return;
    }
    if (!m_dragStartPosition.isNull()) {
        m_dragStartPosition = QPoint();
        // A button still held on the phone is finished all the same.
        if (!buttonHeld) {
            return;
        }
    }
    QPoint mapped = toVideo(event->localPos());
    const QSize shown = videoShownSize();
    mapped.setX(std::clamp(mapped.x(), 0, std::max(0, shown.width())));
    mapped.setY(std::clamp(mapped.y(), 0, std::max(0, shown.height())));
    const QMouseEvent forwarded = mouseEventAt(event, mapped);
    m_held.forwardMouse(nullptr, &forwarded, videoFrameSize(), shown);
}

void VideoView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && !m_serial.isEmpty()) {
        emit openForm(m_serial);
        return;
    }
    if (!isInsideVideo(event->pos())) {
        return;
    }
    if (lmc::IDevice *device = session()) {
        const QMouseEvent forwarded = mouseEventAt(event, toVideo(event->localPos()));
        device->mouseEvent(&forwarded, videoFrameSize(), videoShownSize());
    }
}

void VideoView::wheelEvent(QWheelEvent *event)
{
    // Wheels on a card never scroll the wall.
    event->accept();
    const QPoint at = event->position().toPoint();
    if (!isOnVideo(at)) {
        return;
    }
    lmc::IDevice *device = session();
    if (!device) {
        return;
    }
    const QWheelEvent forwarded = wheelEventAt(event, QPointF(m_video->mapFrom(this, at)));
    device->wheelEvent(&forwarded, videoFrameSize(), videoShownSize());
}

void VideoView::keyPressEvent(QKeyEvent *event)
{
    // Typed text and key codes go only to the input categories. Escape goes on to the window as
    // well (it closes the main window's drawers); every other key stays with the card, so the
    // wall's scroll area does not act on arrows or Page Up/Down typed for the phone.
    if (!event->text().isEmpty()) {
        qCDebug(lcInputText) << "键盘输入:" << event->text();
    }
    qCDebug(lcInputKeys) << event->key();
    const bool passOn = event->key() == Qt::Key_Escape;
    lmc::IDevice *device = session();
    if (lmc::storedSmallWindowControl() && device) {
        m_held.forwardKey(boundTarget(device), event, videoFrameSize(), videoShownSize());
    }
    event->setAccepted(!passOn);
}

void VideoView::keyReleaseEvent(QKeyEvent *event)
{
    m_held.forwardKey(nullptr, event, videoFrameSize(), videoShownSize());
    event->setAccepted(event->key() != Qt::Key_Escape);
    emit bindingRetentionChanged();
}

void VideoView::inputMethodEvent(QInputMethodEvent *event)
{
    // The commit and the preedit text are logged only to the input category of text; only a
    // commit goes to the phone.
    event->accept();
    const QString commit = event->commitString();
    if (!commit.isEmpty()) {
        qCDebug(lcInputText) << "确认输入:" << commit;
        if (!lmc::storedSmallWindowControl()) {
            return;
        }
        if (lmc::IDevice *device = session()) {
            device->pasteText(commit);
        }
    }
    if (!event->preeditString().isEmpty()) {
        qCDebug(lcInputText) << "预编辑:" << event->preeditString();
    }
}

QVariant VideoView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRect(0, height() / 2, width(), imeCursorHeight);
    default:
        return QWidget::inputMethodQuery(query);
    }
}
