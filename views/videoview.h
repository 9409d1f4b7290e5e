#pragma once

#include "core/session/deviceobserver.h"
#include "views/heldinput.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QLabel;
class QToolButton;
class VideoPicture;
class WallPictureSurface;

namespace lmc {
class BoundDeviceObserver;
class IDevice;
} // namespace lmc

// The strip above a card's picture: number badge, focus badge and the action buttons.
class VideoCardHeader : public QWidget
{
    Q_OBJECT
public:
    explicit VideoCardHeader(QWidget *parent = nullptr);

    QColor fillColour;
    QColor bottomLineColour;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One card of the device wall: a 30 px header above a phone's live picture.
//
// The wall re-uses cards for different phones: it points a card at a serial (setSerial), binds
// it to that serial's running session (bindDevice) and unbinds it again. The card never owns a
// session: it keeps guarded pointers to the session and to the lmc::BoundDeviceObserver it
// registered for the binding, plus a binding generation that every unbind increases, so that a
// frame or cursor request of an old binding never reaches the card. It takes frames only while
// some part of it is on screen, at most one per 100 ms, and frees its textures when the session
// stops feeding it. On a wall its picture is drawn by the wall's shared surface
// (usePictureSurface) instead of its own renderer. It reports what the user wants by its signals
// and never acts on the wall.
// GUI thread only.
class VideoView : public QWidget, public lmc::DeviceObserver
{
    Q_OBJECT
public:
    static constexpr int kFrameIntervalMs = 100;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kInitialCardWidth = 190;
    // How long a card keeps its textures after its session stopped feeding it: a card scrolled
    // out and back, or re-pointed at a phone scrolling in, needs no new ones.
    static constexpr int kTextureReleaseDelayMs = 1000;

    explicit VideoView(QWidget *parent = nullptr);
    ~VideoView() override;

    // The card's picture is drawn by the wall's shared surface from now on instead of the
    // card's own OpenGL widget: the video area becomes a plain widget of the same place. Call
    // before the card is first shown; nothing for a null surface or a second call.
    void usePictureSurface(WallPictureSurface *surface);
    // Where the card's pictures go (its own renderer or its area of a wall surface), and that
    // object as the widget of the video area.
    VideoPicture *picture() const;
    QWidget *videoArea() const { return m_video; }

    // Points the card at a serial (unbinding it first); nothing for the current serial.
    void setSerial(const QString &serial);
    const QString &serial() const { return m_serial; }
    // Binds the card to a running session of its serial; a no-op for a null session, one of
    // another serial, or the current binding (the main-control mark is refreshed still).
    void bindDevice(lmc::IDevice *device);
    // Releases held input, ends the binding and shows the placeholder.
    void unbindDevice();
    // The session given is the bound one and the binding's observer is alive.
    bool isBoundTo(lmc::IDevice *device) const;
    // The current binding generation (0 at construction, +1 per unbind).
    quint64 bindingGeneration() const { return m_generation; }

    // A drag of this card runs (QDrag's nested loop); the wall postpones its relayout then.
    bool isDragRunning() const { return m_dragRunning; }
    void setMirroring(bool mirroring);
    // Lost: shows the text (or "连接中断 · 点击重连") and releases held input.
    void setConnectionLost(bool lost, const QString &text);
    bool isConnectionLost() const { return m_connectionLost; }
    // The badge shows the number as at least two digits when it is decimal.
    void setDeviceTitle(const QString &name, const QString &number);
    void setSelectionOrder(bool selected, int position);
    void setControlFocus(bool on);
    void setMainControl(bool on);
    void setMainControlAvailable(bool available);
    void setNumberBadgeDigits(int digits);
    void setLandscape(bool landscape);
    void setCardWidth(int width);
    void setGroupMember(bool member) { m_groupMember = member; }
    // Sends releases for held input and gives the cursor confinement back when this card owns
    // it; bindingRetentionChanged() when anything was released.
    void releaseHeldInput();
    // Whether the wall must keep this card bound: buttons or keys held, the cursor confined
    // for it, a drag running, or the keyboard focus or mouse grab in the card.
    bool hasActiveInput() const;
    // Cancels a running card drag, once per drag; nothing when none runs.
    void cancelDrag();
    // What the card holds down on a phone now.
    const HeldInput &heldInput() const { return m_held; }
    // A left press recorded where a card drag may start.
    bool isDragArmed() const { return !m_dragStartPosition.isNull(); }
    // Small-window control is on and the position (card coordinates) lies on the video.
    bool isInsideVideo(const QPoint &position) const;

    // The MIME type of a dragged card; its payload is the card's serial in UTF-8.
    static const QString kDragMimeType;

    // The rectangle the cursor is confined to: the video area in global device pixels, inset
    // 10 px on the left and top and 20 px on the right and bottom.
    QRect cursorCaptureRect() const;

    // The input method is on; its window opens over the lower half of the card.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // State read by the wall and by tests.
    bool isMainControl() const { return m_mainControl; }
    bool isSelected() const { return m_selected; }
    int selectionPosition() const { return m_selectionPosition; }
    bool isLandscape() const { return m_landscape; }
    float aspect() const { return m_aspect; }
    int cardWidth() const { return m_cardWidth; }
    bool isGroupMember() const { return m_groupMember; }
    bool hasControlFocus() const { return m_controlFocus; }
    QString numberText() const { return m_numberText; }
    QString titleText() const;
    QString titleToolTip() const;
    QSize lastFrameSize() const { return m_lastFrameSize; }
    int numberBadgeDigits() const { return m_badgeDigits; }
    // The colours and border width the card paints with now.
    QColor cardFillColour() const { return m_cardFill; }
    QColor cardBorderColour() const { return m_cardBorder; }
    int borderWidth() const { return m_borderWidth; }
    // How much the header shows: 3 everything, 2 no rotate and an icon-only main-control
    // button, 1 no open either, 0 only the remove button.
    int headerMode() const { return m_headerMode; }
    // The textures were freed because the session stopped feeding the card (kTextureReleaseDelayMs
    // after it did).
    bool areTexturesReleased() const { return m_texturesReleased; }

    // lmc::DeviceObserver, reached through the binding's observer.
    bool acceptsFrames() const override;
    int frameIntervalMs() const override { return kFrameIntervalMs; }
    void setRenderActive(bool active) override;
    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                      int linesizeY, int linesizeU, int linesizeV) override;
    void updateFps(uint fps) override;
    void grabCursor(bool grab) override;
    // The mirror of the session's wheel action keeps the observer's default; the widget's own
    // wheelEvent (below) is the Qt event handler of the same name.
    using lmc::DeviceObserver::wheelEvent;

signals:
    void bindingRetentionChanged();
    void dropFiles(QList<QUrl> urls);
    void orientationChangeRequested();
    void controlRequested(QString serial);
    void mainControlRequested(QString serial);
    void reorderRequested(QString sourceSerial, QString targetSerial);
    void reconnectRequested(QString serial);
    void removeRequested(QString serial);
    void canvasSelectRequested(QString serial, Qt::KeyboardModifiers modifiers);
    void openForm(QString serial);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The serial's running session now, or null.
    lmc::IDevice *session() const;
    bool sessionExists() const { return session() != nullptr; }
    void buildHeader();
    void buildPlaceholder();
    void buildLegacyRow();
    void updateCardSize();
    void refreshHeaderActions();
    void showHeaderMenu(const QPoint &position);
    static bool isDarkTheme();
    // Recolours the card for the theme and its state; changes nothing that is already so.
    void applyTheme();
    // Fits the header's buttons into the card's width.
    void layoutHeader();
    void updateBadge();
    void releaseUnfedTextures();

    // The session when the card is bound to it, else null.
    lmc::IDevice *boundTarget(lmc::IDevice *device) const;
    // The position (card coordinates) lies on the shown video.
    bool isOnVideo(const QPoint &position) const;
    QSize videoFrameSize() const;
    QSize videoShownSize() const;
    QPoint toVideo(const QPointF &cardPosition) const;
    // The event's modifiers plus Control and Shift when they are physically held.
    static Qt::KeyboardModifiers leftPressModifiers(const QMouseEvent *event);
    bool filterVideoPress(QMouseEvent *event);
    void startDragIfArmed(const QMouseEvent *event);

    void onMainControlClicked();
    void onRotateClicked();
    void onOpenClicked();
    void onRemoveClicked();

    QString m_serial;
    QToolButton *m_mainControlButton = nullptr;
    QLabel *m_numberLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPointer<QLabel> m_fpsLabel;
    QPointer<lmc::IDevice> m_boundSession;
    QPointer<lmc::BoundDeviceObserver> m_boundObserver;
    quint64 m_generation = 0;
    bool m_dragRunning = false;
    bool m_dragCancelled = false;
    HeldInput m_held;
    bool m_cursorGrabWanted = false;
    QSize m_lastFrameSize;
    QPoint m_dragStartPosition;
    float m_aspect = 0.5f;
    bool m_landscape = false;
    int m_cardWidth = kInitialCardWidth;
    QPointer<QWidget> m_placeholder;
    // The video area: the card's own renderer, or its area of the wall's surface; m_picture is
    // the same object.
    QPointer<QWidget> m_video;
    VideoPicture *m_picture = nullptr;
    QPointer<VideoCardHeader> m_header;
    QPointer<QToolButton> m_removeButton;
    QPointer<QToolButton> m_rotateButton;
    QPointer<QToolButton> m_openButton;
    QPointer<QLabel> m_statusDot;
    QPointer<QLabel> m_titleLabel;
    bool m_groupMember = false;
    bool m_selected = false;
    int m_selectionPosition = 0;
    QString m_numberText;
    QLabel *m_numberBadge = nullptr;
    QLabel *m_controlFocusBadge = nullptr;
    bool m_controlFocus = false;
    bool m_mainControl = false;
    bool m_connectionLost = false;
    QColor m_cardFill;
    QColor m_cardBorder;
    int m_borderWidth = 1;
    int m_badgeDigits = 0;
    int m_headerMode = 3;
    // The session stopped feeding the card (render-active false): the next render-active true
    // asks it for the current picture. The textures go kTextureReleaseDelayMs later.
    bool m_renderInactive = false;
    bool m_texturesReleased = false;
    QTimer m_textureRelease;
};
