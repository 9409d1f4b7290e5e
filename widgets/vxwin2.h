#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class vxWinControl;
class WinButtons;

// The base of the large frameless top-level windows (the main window and the device window):
// a move and resize controller, a geometry saved under the window's name when it closes and
// restored when it is set up, the remembered maximised state, and a background that follows
// the theme (workbench windows) or the background colour.
//
// Settings, through the settings hook: the window rectangle under the name and the bool
// "windowMaximized/" + name of the group "newsetting". A window with an empty name saves and
// restores nothing.
class vxWin2 : public QWidget
{
    Q_OBJECT

public:
    // Where a window goes in the available area A: the rectangle and its minimum size.
    struct Placement
    {
        QRect rect;
        QSize minimum;
    };

    static constexpr int minimumWidthCap = 639;
    static constexpr int minimumHeightCap = 300;
    static constexpr qreal maximumShare = 0.72;
    static constexpr int minimumVisiblePx = 96;
    static constexpr int fallbackAreaWidth = 800;
    static constexpr int fallbackAreaHeight = 600;

    explicit vxWin2(QWidget *parent = nullptr);

    // The saved rectangle, clamped to 0.72 of A and kept on it (centred when too little of it
    // would be visible); an invalid or too small one gives the default size centred.
    static Placement placementFor(const QRect &saved, const QRect &available, int defaultWidth,
                                  int defaultHeight);

    // Stores the title bar (when given); for a non-empty trimmed name marks the window as a
    // workbench tool window (unless the name is "mainwinxx") and restores its geometry; stores
    // the side-panel flag and repaints.
    void initWindow(WinButtons *titleBar, const QString &windowName, bool sidePanelFlag,
                    int defaultWidth, int defaultHeight);

    // Restores the rectangle saved under the trimmed name on the primary screen's available
    // area and loads the maximised flag. An empty name only clears the window name.
    void restoreGeometry(const QString &windowName, int defaultWidth, int defaultHeight);

    WinButtons *titleBar() const { return m_titleBar; }
    vxWinControl *winControl() const { return m_control; }
    QString windowName() const { return m_windowName; }
    // The maximised state loaded by restoreGeometry; showing it is up to the derived window.
    bool restoredMaximized() const { return m_maximized; }
    QColor backgroundColor() const { return m_backgroundColour; }
    void setBackgroundColor(const QColor &colour);

protected:
    // Saves the maximised state and, when not maximised, the rectangle under the name; leaves
    // the event accepted.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_sidePanelFlag = false;
    WinButtons *m_titleBar = nullptr;
    bool m_maximized = false;
    vxWinControl *m_control = nullptr;
    QColor m_backgroundColour;
    QString m_windowName;
};
