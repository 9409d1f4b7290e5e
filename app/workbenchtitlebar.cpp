#include "app/workbenchtitlebar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

constexpr int colourShiftFactor = 110;
constexpr qreal focusPenWidth = 1.5;
const QRectF trackRect(3, 5, 38, 22);
constexpr qreal trackRadius = 11;
constexpr int knobSize = 18;
constexpr int knobY = 7;
const QRectF focusRect(1, 2, 42, 28);
constexpr qreal focusRadius = 14;

} // namespace

WorkbenchTitleBar::WorkbenchTitleBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workbenchTitleBar"));
    setAttribute(Qt::WA_StyledBackground, true);
}

WorkbenchTitleBar::~WorkbenchTitleBar() = default;

bool WorkbenchTitleBar::isOverButton(const QPoint &local) const
{
    for (QWidget *child = childAt(local); child && child != this; child = child->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(child)) {
            return true;
        }
    }
    return false;
}

int WorkbenchTitleBar::restoredGrabX(int grabX, int maximisedWidth, int restoredWidth)
{
    const qreal width = maximisedWidth < 2 ? 1.0 : qreal(maximisedWidth);
    const qreal ratio = std::clamp(qreal(grabX) / width, 0.0, 1.0);
    return int(std::lround(restoredWidth * ratio));
}

void WorkbenchTitleBar::endDrag()
{
    m_dragArmed = false;
    m_manualMove = false;
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

bool WorkbenchTitleBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        endDrag();
        break;
    case QEvent::UngrabMouse:
        m_dragArmed = false;
        m_manualMove = false;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WorkbenchTitleBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || isOverButton(event->pos())) {
        return;
    }
    m_dragArmed = true;
    m_manualMove = false;
    m_pressPoint = event->globalPos();
    m_grabOffset = m_pressPoint - window()->frameGeometry().topLeft();
}

void WorkbenchTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    QWidget *win = window();
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton)) {
        endDrag();
        return;
    }
    if (win->isFullScreen()) {
        return;
    }
    const QPoint global = event->globalPos();
    if (!m_manualMove) {
        if ((global - m_pressPoint).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        if (win->isMaximized()) {
            const int grabX = m_grabOffset.x();
            const int maximisedWidth = win->width();
            const int barHeight = height();
            const int grabY = m_grabOffset.y();
            win->showNormal();
            m_grabOffset = QPoint(restoredGrabX(grabX, maximisedWidth, win->width()),
                                  std::clamp(grabY, 0, std::max(0, barHeight - 1)));
            win->move(global - m_grabOffset);
        }
        endDrag();
        QWindow *handle = win->windowHandle();
        if (handle && handle->startSystemMove()) {
            return;
        }
        m_dragArmed = true;
        m_manualMove = true;
        grabMouse();
    }
    win->move(global - m_grabOffset);
}

void WorkbenchTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        endDrag();
    }
}

void WorkbenchTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    endDrag();
    QWidget *win = window();
    if (event->button() != Qt::LeftButton || isOverButton(event->pos()) || win->isFullScreen()) {
        return;
    }
    if (win->isMaximized()) {
        win->showNormal();
    } else {
        win->showMaximized();
    }
}

SidebarToggleButton::SidebarToggleButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("sidebarVisibilityToggle"));
    setCheckable(true);
    setChecked(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(widthPx, heightPx);
    setAccessibleName(QCoreApplication::translate("WorkbenchToolPanels", "显示左侧栏"));
    setAccessibleDescription(QCoreApplication::translate(
        "WorkbenchToolPanels", "控制批量任务和设备列表的显示；折叠不会停止投屏或清空选择。"));
}

SidebarToggleButton::~SidebarToggleButton() = default;

void SidebarToggleButton::setExpanded(bool expanded)
{
    const bool wasBlocked = blockSignals(true);
    setChecked(expanded);
    blockSignals(wasBlocked);
    setToolTip(expanded ? QCoreApplication::translate("WorkbenchToolPanels", "折叠左侧栏")
                        : QCoreApplication::translate("WorkbenchToolPanels", "展开左侧栏"));
}

void SidebarToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPalette pal = palette();
    QColor track = isChecked() ? pal.color(QPalette::Highlight)
                               : pal.color(QPalette::Disabled, QPalette::ButtonText);
    if (underMouse()) {
        track = track.lighter(colourShiftFactor);
    }
    if (isDown()) {
        track = track.darker(colourShiftFactor);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(trackRect, trackRadius, trackRadius);
    painter.setBrush(pal.color(QPalette::HighlightedText));
    painter.drawEllipse(QRect(isChecked() ? knobOnX : knobOffX, knobY, knobSize, knobSize));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(pal.color(QPalette::Highlight), focusPenWidth, Qt::SolidLine));
        painter.drawRoundedRect(focusRect, focusRadius, focusRadius);
    }
}
