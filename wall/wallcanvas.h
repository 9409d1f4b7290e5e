#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

#include "wall/coalescedintchange.h"
#include "wall/idlecanvaspool.h"

class CardRegistry;
class DeviceWall;
class FlowLayout;
class QScrollArea;
class QWidget;
class VideoView;
class WallPictureSurface;
struct CanvasLayoutState;

namespace lmc {
class IDeviceManage;
} // namespace lmc

// Calls its callback whenever the watched widget (the wall scroll area's viewport) is resized.
// Consumes no event.
class CanvasViewportWatcher : public QObject
{
public:
    CanvasViewportWatcher(std::function<void()> callback, QObject *parent = nullptr);
    ~CanvasViewportWatcher() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> callback;
};

// The grid of a wall of cards of that size: cell size, columns for the canvas width, spacings.
struct CanvasGridMetrics
{
    QSize cellSize;
    int columns = 1;
    int horizontalSpacing = 0;
    int verticalSpacing = 0;
};
CanvasGridMetrics canvasGridMetrics(int cardSize, bool landscape, int canvasWidth,
                                    int horizontalSpacing, int verticalSpacing);
// The cell of a wall position in canvas coordinates; a null rectangle outside the wall or before
// the grid has a cell size.
QRect canvasCellRect(const CanvasLayoutState &state, int position);
// The decimal width of the largest entry number, at least 2.
int canvasBadgeDigits(const QVector<int> &numbers);
// Which registered card takes each wanted serial: a card already showing a wanted serial keeps
// it, free cards fill the rest in order, and the unused card indexes follow in ascending order.
// Empty card serials stand for cards that are gone.
QVector<int> mapCardsToSerials(const QStringList &cardSerials, const QStringList &wanted);
// The wall positions bound for a view: the rows in view plus one above and one below, as
// [start, end). Empty for an empty view, an empty cell size or an empty wall.
QPair<int, int> canvasBoundRange(int entryCount, int columns, const QSize &cellSize,
                                 int verticalSpacing, int visibleTop, int visibleHeight);

// The virtualised device wall on its canvas: every phone on the wall owns a grid cell, but only
// the rows in view, one above and one below (and cards with active input) get a card bound to the
// phone's session. Cards are reused as the user scrolls; surplus cards are parked in the idle
// pool or deleted in slices. Relayout requests coalesce into one pass per event-loop turn, and a
// pass makes at most kCardsPerPass new cards. What the wall cannot do itself it re-emits as
// signals for the main window. GUI thread only.
class WallCanvas : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCardsPerPass = 12;
    static constexpr int kMinCardSize = 84;
    static constexpr int kMaxCardSize = 260;

    // The wall's model and registry, and the scroll area whose widget is the canvas holding the
    // flow layout. The session manager is the one the cards reach (lmc::IDeviceManage::instance).
    WallCanvas(DeviceWall *wall, CardRegistry *cards, QScrollArea *scrollArea, QWidget *canvas,
               FlowLayout *layout, lmc::IDeviceManage *sessions, int cardSize,
               QObject *parent = nullptr);
    ~WallCanvas() override;

    // Installs the viewport watcher on the scroll area's viewport.
    void installViewportWatcher();

    // Asks for a pass; requests coalesce into one 0 ms single shot.
    void scheduleCanvasLayout();
    // One relayout pass.
    void applyCanvasLayout();
    // Recomputes the grid of the layout state.
    void updateCanvasGridMetrics();
    // Makes the registered cards number at least min(needed, current + kCardsPerPass).
    void ensureCanvasCards(int needed);
    // The relayout-requested flag (the UI tick runs a pass while it is set).
    bool isRelayoutRequested() const;

    // A card was dropped on another: the wall's order moves and the pass runs at once.
    void onCardReorderRequested(const QString &source, const QString &target);
    // The card-size apply: resizes every card in one batch and asks for a pass.
    void applyCardSize(int size);
    int cardSize() const { return size; }
    // The slider's value: bounded to the card sizes and handed to the card-size coalescer, whose
    // apply function is applyCardSize. Nothing while closing or without a coalescer.
    void setCanvasCardSize(int value);
    void setCardSizeChange(CoalescedIntChange *change) { sizeChange = change; }
    int requestedCardSize() const { return requestedSize; }
    static int clampCardSize(int size);
    // The card orientation: on a change every card takes it in one batch and a pass is asked
    // for, since the grid's cells follow it.
    void setLandscape(bool landscape);
    bool isLandscape() const { return landscapeCards; }

    // Per-card updates. A phone's session ended: its card shows the text (empty: the card's own
    // "connection lost" text), loses the focus badge and is shown.
    void onSessionEnded(const QString &serial, const QString &lostText = QString());
    // The current-control phone (empty: none): only its card shows the focus badge, now and
    // whenever a pass binds it.
    void setCurrentControlSerial(const QString &serial);
    // The same two updates over any registry of cards, for a host without a canvas.
    static void markSessionEnded(const CardRegistry &cards, const QString &serial,
                                 const QString &lostText);
    static void markControlFocus(const CardRegistry &cards, const QString &serial);
    QString currentControlSerial() const { return controlSerial; }
    void applySmallWindowControl(bool on);

    // The closing steps: nothing runs afterwards, the pool is emptied, the input held on every
    // card below the canvas released and their drags cancelled, and the card-size coalescer
    // flushed.
    void close();
    bool isClosing() const { return closing; }
    // Progress of the clean-up: objects left, ms since it began, the longest slice so far.
    using CleanupProgress = std::function<void(int remaining, qint64 elapsedMs, qint64 maxSliceMs)>;
    // The clean-up of all cards (and the device window) once the session manager has finished;
    // refused with a warning before. progress (may be empty) is called at most every 250 ms and
    // once with 0 at the end; done is called exactly once, after the last deletion.
    bool startUiCleanup(QWidget *deviceWindow, std::function<void()> done,
                        CleanupProgress progress = {});

    // The idle time of parked cards; takes effect when the pool is created (first card).
    void setIdleCardMs(int ms) { idleMs = ms; }
    IdleCanvasPool *idlePool() const { return pool.data(); }
    // How many passes ran (tests and the benchmark).
    int passCount() const { return passes; }
    // The surface that draws the cards' pictures, made with the first card; null without a
    // scroll area holding the canvas (the cards then draw their own).
    WallPictureSurface *pictureSurface();
    // The bound range of the last pass.
    QPair<int, int> boundRange() const { return lastRange; }
    // The duration of the last full pass and the cards it bound.
    qint64 lastPassNs() const { return passNs; }
    int lastBoundCount() const { return passBound; }

signals:
    void filesDropped(QList<QUrl> urls);
    void openFormRequested(QString serial);
    void orientationToggleRequested();
    void removeRequested(QString serial);
    void canvasSelectRequested(QString serial, Qt::KeyboardModifiers modifiers);
    void controlRequested(QString serial);
    void mainControlRequested(QString serial);
    // After a successful reorder, before the pass (the main window refreshes its view list).
    void wallReordered();
    // A pass has bound and placed the cards; the selection marks follow (rebound cards show
    // none). A relayout asked for here runs after the pass.
    void layoutPassApplied();

private:
    struct BindItem
    {
        QString serial;
        int number = 0;
        bool casting = false;
    };

    VideoView *obtainCard();
    void connectCard(VideoView *card);
    void bindCard(VideoView *card, const BindItem &item, int badgeDigits);
    void dropSurplusCards(int wanted);
    // Changes every card with the canvas's updates and the layout's passes held, then lays the
    // canvas out once and asks for a pass.
    void reshapeCards(const std::function<void(VideoView *)> &reshape);
    void setRequested(bool on);
    void reap(const QList<QPointer<QObject>> &objects);

    QPointer<DeviceWall> wall;
    CardRegistry *cards;
    QPointer<QScrollArea> scrollArea;
    QPointer<QWidget> canvas;
    QPointer<FlowLayout> layout;
    lmc::IDeviceManage *sessions;
    QPointer<IdleCanvasPool> pool;
    QPointer<WallPictureSurface> surface;
    mutable QMutex requestMutex; // guards requested only
    bool requested = false;
    bool queued = false;
    bool running = false;
    bool closing = false;
    bool landscapeCards = false;
    bool smallWindowControl = false;
    int size;
    int requestedSize;
    QPointer<CoalescedIntChange> sizeChange;
    int idleMs = kWallCardIdleMs;
    QString controlSerial;
    int passes = 0;
    qint64 passNs = 0;
    int passBound = 0;
    QPair<int, int> lastRange;
};
