#pragma once

#include "core/session/deviceobserver.h"
#include "widgets/vxwin2.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

class QLabel;
class QTimer;
class QYUVOpenGLWidget;
class ToolForm;
struct VideoFormUi;

namespace lmc {
class IDevice;
}

// The device window: one frameless top-level window that shows one phone's live picture with a
// title bar, the cast tool strip beside (portrait) or below (landscape) the picture, and a
// loading page until the first picture arrives. The program has exactly one; it is re-bound to
// whichever phone is opened and hidden, never closed, when the user closes it.
//
// The window never registers itself with a session: the code that binds it registers its
// observer part and stores the window as the session's user data, and undoes both on
// formClose. Every operation that needs the session looks it up by the bound serial at that
// moment and does nothing without one.
//
// Sizing: the window takes the picture's shape instead of being resized by the user. In
// portrait the picture is formWidth pixels high, in landscape the window is formWidth wide; the
// other side follows the picture's aspect, and every new frame size resizes and re-places the
// window (never while it is enlarged). Its position is remembered once the user has dragged it
// ("independentForm" and "independentForm_userMoved"); until then it is centred.
//
// Input: mouse, wheel, keys and input-method commits go to the bound session with the frame
// size and the video's shown size, positions relative to the video. Presses, moves and wheels
// count only on the picture; a release goes, clamped to the picture's border, when its press
// went to the phone, so a press on the title bar, the tool strip or beside the picture sends
// nothing at all. The middle button is Home and the right button Back unless the session runs
// a key map (their releases go on as mouse releases); a double-click acts as the press it
// stands for. Typed text, key codes and positions go only to the input categories
// (core/control/inputlog.h). Seventeen window shortcuts (Ctrl+H ... Ctrl+W) press phone keys
// or act on the window.
//
// GUI thread only.
class VideoForm : public vxWin2, public lmc::DeviceObserver
{
    Q_OBJECT

public:
    static constexpr int initialWidthPx = 400;
    static constexpr int initialHeightPx = 800;
    static constexpr int initialFormWidthPx = 500;
    static constexpr int minTitleHeightPx = 32;
    static constexpr int portraitMinWidthPx = 256;
    static constexpr int portraitMinExtraHeightPx = 276;
    static constexpr int landscapeMinWidthPx = 260;
    static constexpr int landscapeMinExtraHeightPx = 236;
    static constexpr int clampDelayMs = 150;
    static constexpr int saveDelayMs = 500;
    static constexpr int postConstructionDelayMs = 200;
    static constexpr int clipInsetPx = 10;
    static constexpr int badgeHeightPx = 20;
    static constexpr int badgeMinWidthPx = 24;
    static constexpr int badgePaddingPx = 8;
    static constexpr int keepRatioMinHeightPx = 50;
    // The input method's cursor rectangle: the window's width, this high, from the middle.
    static constexpr int imeCursorHeightPx = 60;
    static constexpr int shortcutCount = 17;
    static const QString placementKey; // "independentForm"
    static const QString userMovedKey; // "independentForm_userMoved"

    explicit VideoForm(QWidget *parent = nullptr);
    ~VideoForm() override;

    QString serial() const { return m_serial; }
    // Binds to a serial, or unbinds with an empty one. Another serial clears the number badge
    // and gives back a cursor confinement this window holds.
    void setSerial(const QString &serial);
    // The number badge: a number of at least 0, shown with two digits at least; anything else
    // hides it.
    void setDeviceIndex(const QString &index);
    // The title: "nickname（serial）", or the serial when the nickname is blank.
    void setDeviceName(const QString &nickname, const QString &serial);
    void setWireless(bool wireless);
    void setMainControl(bool on);
    void setFpsVisible(bool visible);
    // Shows or hides the picture; the loading page shows in both cases until the next frame.
    void setVideoVisible(bool visible);
    void setStaysOnTop(bool onTop);

    // The height of the picture (portrait) or the width of the window (landscape).
    void setFormWidth(int width);
    // Sizes the window to a picture of that size (see the class comment); force sizes it even
    // when nothing changed.
    void fitToVideoSize(const QSize &frameSize, bool force);
    // Fills the screen's height (portrait) or width (landscape), or goes back to the rectangle
    // it had before.
    void toggleEnlarged(bool on);

    bool isPortrait() const { return m_portrait; }
    bool isEnlarged() const { return m_enlarged; }
    bool isUserPlaced() const { return m_userPlaced; }
    int formWidth() const { return m_formWidth; }
    float videoAspect() const { return m_videoAspect; }
    QSize lastFrameSize() const { return m_lastFrameSize; }
    // The raw title (nickname and serial) and the text the title bar shows.
    QString title() const { return m_title; }
    ToolForm *toolForm() const;
    QWidget *loadingPage() const;
    QYUVOpenGLWidget *videoWidget() const;
    QLabel *fpsLabel() const;
    QLabel *deviceIndexBadge() const { return m_badge; }
    QWidget *keepRatioFrame() const;
    // The picture's rectangle in global device pixels, inset 10 px on the left and top and 20 px
    // on the right and bottom: where the cursor is confined.
    QRect videoClipRect() const;
    // The title height the sizing uses: the title bar's height, at least minTitleHeightPx.
    int titleHeight() const;

    // lmc::DeviceObserver
    bool acceptsFrames() const override;
    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                      int linesizeY, int linesizeU, int linesizeV) override;
    void updateFps(uint fps) override;
    void grabCursor(bool grab) override;
    // The mirror of the session's wheel action keeps the observer's default; the widget's own
    // wheelEvent (below) is the Qt event handler of the same name.
    using lmc::DeviceObserver::wheelEvent;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

Q_SIGNALS:
    void formClose(const QString &serial);
    void dropFiles(const QList<QUrl> &urls);
    void mainControlRequested(const QString &serial);
    void mainControlCancelled(const QString &serial);
    void nextDevice(const QString &serialCurrent);
    void preDevice(const QString &serialCurrent);
    void hvChange(bool isVertical);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    lmc::IDevice *session() const;
    void installShortcuts();
    // A press, or the press a double-click stands for (type MouseButtonPress); true when it
    // went to the session as a mouse press.
    bool handlePress(const QMouseEvent *press);
    // The window position in the video's coordinates, and whether it lies on the shown picture.
    QPoint toVideo(const QPointF &windowPosition) const;
    bool isInsideVideo(const QPointF &windowPosition) const;
    QSize videoFrameSize() const;
    QSize videoShownSize() const;
    void buildBadge();
    void buildVideo();
    void buildLoadingPage();
    void connectToolForm();
    void refreshTitle();
    void releaseOwnedCapture();
    void placeToolStrip(bool portrait);
    QRect availableRect() const;
    QRect nativeScreenRect() const;
    void restorePosition();
    void centerOnScreen();
    void clampToScreen();
    void moveProgrammatically(const QPoint &position);
    void postConstruction();

    std::unique_ptr<VideoFormUi> ui;
    QPointer<ToolForm> m_toolForm;
    QPointer<QWidget> m_loading;
    QPointer<QYUVOpenGLWidget> m_video;
    QPointer<QLabel> m_fpsLabel;
    QSize m_lastFrameSize;
    float m_videoAspect = 0.5f;
    QString m_serial;
    bool m_cursorGrabWanted = false;
    int m_formWidth = initialFormWidthPx;
    bool m_wireless = false;
    bool m_portrait = false;
    bool m_sizedOnce = false;
    bool m_enlarged = false;
    // The buttons whose press went to the phone and whose release is still due.
    Qt::MouseButtons m_releasesDue;
    QRect m_rectBeforeEnlarging;
    QSize m_frameSizeBeforeEnlarging;
    QString m_title;
    QLabel *m_badge = nullptr;
    bool m_positionInitialised = false;
    bool m_userPlaced = false;
    bool m_movingProgrammatically = false;
    bool m_widthChangeInProgress = false;
    QTimer *m_clampTimer = nullptr;
    QTimer *m_saveTimer = nullptr;
};
