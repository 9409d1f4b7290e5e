#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>

class QMouseEvent;
class QWidget;

// What a native frame would give a frameless top-level window (the target): the left button
// drags it, its four edges and four corners resize it, and hovering over them shows the resize
// cursors. Presses on interactive controls (buttons, scroll areas, sliders, spin boxes, line
// edits, combo boxes, tab bars, menu bars, and anything inside them) are left to the control.
//
// Drag mode 0 drags from anywhere inside the resize bands; mode 1 only from a top strip of
// topStripHeight pixels. While the target is maximised it is neither dragged nor resized;
// restoring it returns to what setResizeDisabled last said.
//
// The controller is a child of its target and its event filter. GUI thread only.
class vxWinControl : public QObject
{
    Q_OBJECT

public:
    enum Edge {
        NoEdge = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        TopLeft = 16,
        TopRight = 32,
        BottomLeft = 64,
        BottomRight = 128,
    };

    static constexpr int marginPx = 5;
    static constexpr int fallbackMinWidth = 600;
    static constexpr int fallbackMinHeight = 300;
    static constexpr int followIntervalMs = 4;
    static constexpr int defaultTopStripHeight = 15;

    // Makes the target frameless, hover-tracked and drop-accepting, and filters its events.
    explicit vxWinControl(QWidget *target);
    ~vxWinControl() override;

    void setResizeDisabled(bool disabled);
    bool isResizeDisabled() const { return m_resizeDisabled; }
    // 0: the whole window inside the resize bands drags; 1: only the top strip.
    void setDragMode(int mode);
    int dragMode() const { return m_dragMode; }

    // The height of the drag area in mode 1; the owner writes it.
    int topStripHeight = defaultTopStripHeight;

    // The edge at a global point of the rectangle r (the target's frame geometry), NoEdge when
    // none or while resizing is blocked.
    Edge edgesAt(const QPoint &globalPos, const QRect &r) const;
    bool isInDragArea(const QPoint &localPos) const;
    static bool isInteractiveControl(const QWidget *widget);

    bool isPressed() const { return m_pressed; }
    bool isDragging() const { return m_dragging; }
    Edge pressEdges() const { return m_pressEdges; }
    bool isFollowing() const { return m_followTimer.isActive(); }

    // Where the cursor is (QCursor::pos by default); tests drive it.
    void setCursorSource(std::function<QPoint()> source);

public Q_SLOTS:
    // One step of a drag: the target follows the cursor while it is on a screen.
    void followTick();

Q_SIGNALS:
    void bottomReSize();
    void allReSize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handlePress(QMouseEvent *event);
    void handleRelease();
    void handleMouseMove(QMouseEvent *event);
    void updateHoverCursor(const QPoint &globalPos);
    void unsetTargetCursor();
    bool pressIsOnControl(QMouseEvent *event) const;
    bool resizeBlocked() const { return m_resizeDisabled || m_maximized; }

    QPointer<QWidget> m_target;
    QRect m_resizeRect;
    bool m_cursorSet = false;
    bool m_pressed = false;
    Edge m_pressEdges = NoEdge;
    Edge m_hoverEdges = NoEdge;
    QPoint m_pressCursor;
    bool m_dragging = false;
    int m_dragMode = 0;
    QTimer m_followTimer;
    bool m_moving = false;
    bool m_resizeDisabled = false;
    bool m_maximized = false;
    QPoint m_pressTopLeft;
    std::function<QPoint()> m_cursorSource;
};
