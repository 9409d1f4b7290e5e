#pragma once

#include <QPoint>
#include <QToolButton>
#include <QWidget>

// The workbench title bar: a left press on an empty spot and a drag move the top-level window
// (through the platform's own move when it accepts, by hand otherwise); dragging a maximised
// window first restores it under the pointer; a double click toggles maximised. Presses on
// buttons inside the bar never start a move, and a full-screen window is left alone.
class WorkbenchTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit WorkbenchTitleBar(QWidget *parent = nullptr);
    ~WorkbenchTitleBar() override;

    // True when the child at the local point, or one of its parents below the bar, is a button.
    bool isOverButton(const QPoint &local) const;

    // The grab offset x on the restored window that keeps the pointer at the same share of the
    // width it had on the maximised one (a maximised width below 2 counts as 1).
    static int restoredGrabX(int grabX, int maximisedWidth, int restoredWidth);

    bool isDragArmed() const { return m_dragArmed; }
    bool isManualMove() const { return m_manualMove; }

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void endDrag();

    bool m_dragArmed = false;
    bool m_manualMove = false;
    QPoint m_pressPoint;
    QPoint m_grabOffset;
};

// The switch that shows or hides the main window's sidebar: a rounded track with a round knob,
// checked while the sidebar is shown.
class SidebarToggleButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int widthPx = 44;
    static constexpr int heightPx = 32;
    static constexpr int knobOnX = 21;
    static constexpr int knobOffX = 5;

    explicit SidebarToggleButton(QWidget *parent = nullptr);
    ~SidebarToggleButton() override;

    // Sets the checked state without emitting toggled and the tool tip that tells what a click
    // does next.
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;
};
