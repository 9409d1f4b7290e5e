#include "widgets/vxwincontrol.h"

#include "widgets/vxsurface.h"
#include "widgets/widgetslog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace {

bool onAnyScreen(const QPoint &globalPos)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->availableGeometry().contains(globalPos)) {
            return true;
        }
    }
    return false;
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

vxWinControl::vxWinControl(QWidget *target)
    : QObject(target)
    , m_target(target)
    , m_cursorSource([] { return QCursor::pos(); })
{
    m_followTimer.setInterval(followIntervalMs);
    connect(&m_followTimer, &QTimer::timeout, this, &vxWinControl::followTick);
    if (!target) {
        return;
    }
    target->setWindowIcon(QIcon(QStringLiteral(":/res2/app/logo.ico")));
    target->setMouseTracking(true);
    target->setAttribute(Qt::WA_Hover);
    applyTranslucentBackground(target, true);
    target->setAcceptDrops(true);
    target->setWindowFlags(target->windowFlags() | Qt::FramelessWindowHint);
    target->installEventFilter(this);
}

vxWinControl::~vxWinControl() = default;

void vxWinControl::setResizeDisabled(bool disabled)
{
    m_resizeDisabled = disabled;
}

void vxWinControl::setDragMode(int mode)
{
    m_dragMode = mode;
}

void vxWinControl::setCursorSource(std::function<QPoint()> source)
{
    if (source) {
        m_cursorSource = std::move(source);
    }
}

vxWinControl::Edge vxWinControl::edgesAt(const QPoint &p, const QRect &r) const
{
    if (resizeBlocked()) {
        return NoEdge;
    }
    const int m = marginPx;
    const int x = p.x();
    const int y = p.y();
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    const bool midY = inRange(y, r.y() + m, bottom - m);
    const bool midX = inRange(x, r.x() + m, right - m);
    const bool leftBand = inRange(x, r.x(), r.x() + m);
    const bool rightBand = inRange(x, right - m, right);
    const bool topBand = inRange(y, r.y(), r.y() + m);
    const bool bottomBand = inRange(y, bottom - m, bottom);
    if (inRange(x, r.x() - m, r.x() + m) && midY) {
        return Left;
    }
    if (rightBand && midY) {
        return Right;
    }
    if (midX && bottomBand) {
        return Bottom;
    }
    if (midX && topBand) {
        return Top;
    }
    if (leftBand && bottomBand) {
        return BottomLeft;
    }
    if (rightBand && bottomBand) {
        return BottomRight;
    }
    if (rightBand && topBand) {
        return TopRight;
    }
    if (leftBand && topBand) {
        return TopLeft;
    }
    return NoEdge;
}

bool vxWinControl::isInDragArea(const QPoint &localPos) const
{
    if (!m_target) {
        return false;
    }
    if (m_dragMode == 1) {
        return localPos.y() <= topStripHeight;
    }
    return m_target->rect()
        .marginsRemoved(QMargins(marginPx, marginPx, marginPx, marginPx))
        .contains(localPos);
}

bool vxWinControl::isInteractiveControl(const QWidget *widget)
{
    return widget
        && (qobject_cast<const QAbstractButton *>(widget)
            || qobject_cast<const QAbstractScrollArea *>(widget)
            || qobject_cast<const QAbstractSlider *>(widget)
            || qobject_cast<const QAbstractSpinBox *>(widget)
            || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
            || qobject_cast<const QTabBar *>(widget) || qobject_cast<const QMenuBar *>(widget));
}

bool vxWinControl::pressIsOnControl(QMouseEvent *event) const
{
    // The widget under the press, or one of its ancestors below the target, is a control: a
    // press on a scroll area's content or a spin box's line edit belongs to the control too.
    const auto controlAt = [this](QWidget *widget) {
        for (; widget && widget != m_target; widget = widget->parentWidget()) {
            if (isInteractiveControl(widget)) {
                return true;
            }
        }
        return false;
    };
    if (controlAt(m_target->childAt(event->pos()))) {
        return true;
    }
    QWidget *under = QApplication::widgetAt(event->globalPos());
    return under && under != m_target && m_target->isAncestorOf(under) && controlAt(under);
}

void vxWinControl::handlePress(QMouseEvent *event)
{
    if (pressIsOnControl(event)) {
        return;
    }
    m_pressed = true;
    m_target->grabMouse();
    m_pressEdges = edgesAt(event->globalPos(), m_target->frameGeometry());
    if (m_pressEdges != NoEdge) {
        m_resizeRect = m_target->frameGeometry();
    }
    if (isInDragArea(event->pos())) {
        if (!m_maximized) {
            m_dragging = true;
            m_followTimer.start();
        }
        m_pressCursor = m_cursorSource();
        m_pressTopLeft = m_target->geometry().topLeft();
    }
}

void vxWinControl::handleRelease()
{
    m_pressed = false;
    m_dragging = false;
    m_followTimer.stop();
    m_target->releaseMouse();
}

void vxWinControl::handleMouseMove(QMouseEvent *event)
{
    if (!m_pressed) {
        updateHoverCursor(event->globalPos());
        return;
    }
    if (QWidget::mouseGrabber() != m_target) {
        m_target->grabMouse();
    }
    if (m_dragging) {
        if (onAnyScreen(event->globalPos())) {
            m_moving = true;
        }
        return;
    }
    if (m_pressEdges == NoEdge) {
        return;
    }
    int left = m_resizeRect.left();
    int top = m_resizeRect.top();
    int right = m_resizeRect.right();
    int bottom = m_resizeRect.bottom();
    const QPoint cursor = event->globalPos();
    switch (m_pressEdges) {
    case Left:
        left = cursor.x();
        break;
    case Right:
        right = cursor.x();
        break;
    case Top:
        top = cursor.y();
        break;
    case Bottom:
        bottom = cursor.y();
        break;
    case TopLeft:
        left = cursor.x(), top = cursor.y();
        break;
    case TopRight:
        right = cursor.x(), top = cursor.y();
        break;
    case BottomLeft:
        left = cursor.x(), bottom = cursor.y();
        break;
    case BottomRight:
        right = cursor.x(), bottom = cursor.y();
        break;
    case NoEdge:
        break;
    }
    QRect rect(QPoint(left, top), QPoint(right, bottom));
    const QRect frame = m_target->frameGeometry();
    if (rect.width() < m_target->minimumWidth()) {
        rect.setLeft(frame.x());
        rect.setWidth(fallbackMinWidth);
    } else if (rect.height() < m_target->minimumHeight()) {
        rect.setTop(frame.y());
        rect.setHeight(fallbackMinHeight);
    }
    m_target->setGeometry(rect);
    m_resizeRect = rect;
}

void vxWinControl::followTick()
{
    if (!m_target || !m_moving || !m_dragging) {
        return;
    }
    const QPoint cursor = m_cursorSource();
    if (!onAnyScreen(cursor) || cursor == m_pressCursor) {
        return;
    }
    m_target->move(m_pressTopLeft + (cursor - m_pressCursor));
}

void vxWinControl::unsetTargetCursor()
{
    m_target->unsetCursor();
    m_cursorSet = false;
}

void vxWinControl::updateHoverCursor(const QPoint &globalPos)
{
    if (m_target->isFullScreen() || m_target->isMaximized() || resizeBlocked()) {
        if (m_cursorSet) {
            unsetTargetCursor();
        }
        return;
    }
    if (m_pressed) {
        return;
    }
    if (isInDragArea(m_target->mapFromGlobal(globalPos))) {
        unsetTargetCursor();
        return;
    }
    m_hoverEdges = edgesAt(globalPos, m_target->frameGeometry());
    m_cursorSet = true;
    switch (m_hoverEdges) {
    case Top:
    case Bottom:
        m_target->setCursor(Qt::SizeVerCursor);
        break;
    case Left:
    case Right:
        m_target->setCursor(Qt::SizeHorCursor);
        break;
    case TopLeft:
    case BottomRight:
        m_target->setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        m_target->setCursor(Qt::SizeBDiagCursor);
        break;
    case NoEdge:
        unsetTargetCursor();
        break;
    }
}

bool vxWinControl::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_target || watched != m_target) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            handlePress(mouse);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            handleRelease();
        }
        break;
    case QEvent::MouseMove:
        handleMouseMove(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::HoverMove:
        updateHoverCursor(m_target->mapToGlobal(static_cast<QHoverEvent *>(event)->pos()));
        break;
    case QEvent::Leave:
        if (!m_pressed) {
            m_target->unsetCursor();
        }
        break;
    case QEvent::WindowStateChange: {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        if (m_target->isMaximized()) {
            qCDebug(lcWidgets) << "窗口被最大化";
            m_maximized = true;
        } else if (change->oldState().testFlag(Qt::WindowMaximized)) {
            qCDebug(lcWidgets) << "窗口从最大化恢复";
            m_maximized = false;
        }
        break;
    }
    default:
        break;
    }
    // The target's own filter answers, as a filter installed on itself would.
    QObject *target = m_target;
    return target->eventFilter(m_target, event);
}
