#include "wall/wallcanvas.h"

#include "core/session/idevicemanage.h"
#include "views/videoview.h"
#include "views/wallpicturesurface.h"
#include "wall/canvaslayoutstate.h"
#include "wall/cardregistry.h"
#include "wall/coalescedintchange.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/guiobjectreaper.h"
#include "widgets/flowlayout.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcWall, "vantu.wall")

constexpr int kCellExtraWidth = 10;
constexpr int kCellExtraHeight = 48;

} // namespace

CanvasViewportWatcher::CanvasViewportWatcher(std::function<void()> callback, QObject *parent)
    : QObject(parent)
    , callback(std::move(callback))
{ }

CanvasViewportWatcher::~CanvasViewportWatcher() = default;

bool CanvasViewportWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && callback)
        callback();
    return QObject::eventFilter(watched, event);
}

CanvasGridMetrics canvasGridMetrics(int cardSize, bool landscape, int canvasWidth,
                                    int horizontalSpacing, int verticalSpacing)
{
    CanvasGridMetrics grid;
    grid.cellSize = landscape ? QSize(2 * cardSize + kCellExtraWidth, cardSize + kCellExtraHeight)
                              : QSize(cardSize + kCellExtraWidth, 2 * cardSize + kCellExtraHeight);
    grid.horizontalSpacing = std::max(0, horizontalSpacing);
    grid.verticalSpacing = std::max(0, verticalSpacing);
    grid.columns = std::max(1,
                            (std::max(0, canvasWidth - 1) + grid.horizontalSpacing)
                                / std::max(1, grid.horizontalSpacing + grid.cellSize.width()));
    return grid;
}

QRect canvasCellRect(const CanvasLayoutState &state, int position)
{
    if (position < 0 || position >= state.canvasSerials.size() || state.cellSize.isEmpty())
        return {};
    const int columns = std::max(1, state.columns);
    return QRect(QPoint((state.cellSize.width() + state.horizontalSpacing) * (position % columns),
                        (state.cellSize.height() + state.verticalSpacing) * (position / columns)),
                 state.cellSize);
}

int canvasBadgeDigits(const QVector<int> &numbers)
{
    int digits = 2;
    for (const int number : numbers)
        digits = std::max(digits, int(QString::number(number).size()));
    return digits;
}

QVector<int> mapCardsToSerials(const QStringList &cardSerials, const QStringList &wanted)
{
    QHash<QString, int> firstCard;
    for (int i = 0; i < cardSerials.size(); ++i) {
        if (!cardSerials.at(i).isEmpty() && !firstCard.contains(cardSerials.at(i)))
            firstCard.insert(cardSerials.at(i), i);
    }
    const int slotCount = std::min(wanted.size(), cardSerials.size());
    QVector<int> result(slotCount, -1);
    QVector<bool> used(cardSerials.size(), false);
    for (int i = 0; i < slotCount; ++i) {
        const auto found = firstCard.constFind(wanted.at(i));
        if (found != firstCard.cend() && !used.at(found.value())) {
            result[i] = found.value();
            used[found.value()] = true;
        }
    }
    int nextFree = 0;
    for (int i = 0; i < slotCount; ++i) {
        if (result.at(i) != -1)
            continue;
        while (used.at(nextFree))
            ++nextFree;
        result[i] = nextFree;
        used[nextFree] = true;
    }
    for (int i = 0; i < cardSerials.size(); ++i) {
        if (!used.at(i))
            result.append(i);
    }
    return result;
}

QPair<int, int> canvasBoundRange(int entryCount, int columns, const QSize &cellSize,
                                 int verticalSpacing, int visibleTop, int visibleHeight)
{
    if (visibleHeight <= 0 || cellSize.isEmpty() || entryCount <= 0)
        return {0, 0};
    const int rowHeight = cellSize.height() + std::max(0, verticalSpacing);
    const int topRow = visibleTop / rowHeight;
    const int bottomRow = (visibleTop + visibleHeight - 1) / rowHeight;
    const int start = std::min(entryCount, std::max(0, topRow - 1) * columns);
    const int end = std::min(entryCount, std::max(0, bottomRow + 2) * columns);
    return {start, end};
}

WallCanvas::WallCanvas(DeviceWall *wall, CardRegistry *cards, QScrollArea *scrollArea,
                       QWidget *canvas, FlowLayout *layout, lmc::IDeviceManage *sessions,
                       int cardSize, QObject *parent)
    : QObject(parent)
    , wall(wall)
    , cards(cards)
    , scrollArea(scrollArea)
    , canvas(canvas)
    , layout(layout)
    , sessions(sessions)
    , size(clampCardSize(cardSize))
    , requestedSize(size)
{ }

WallCanvas::~WallCanvas() = default;

int WallCanvas::clampCardSize(int value)
{
    return std::clamp(value, kMinCardSize, kMaxCardSize);
}

void WallCanvas::installViewportWatcher()
{
    if (scrollArea)
        scrollArea->viewport()->installEventFilter(
            new CanvasViewportWatcher([this] { scheduleCanvasLayout(); }, this));
}

void WallCanvas::setRequested(bool on)
{
    QMutexLocker lock(&requestMutex);
    requested = on;
}

bool WallCanvas::isRelayoutRequested() const
{
    QMutexLocker lock(&requestMutex);
    return requested;
}

void WallCanvas::scheduleCanvasLayout()
{
    if (closing)
        return;
    setRequested(true);
    if (queued)
        return;
    queued = true;
    QTimer::singleShot(0, this, [this] {
        queued = false;
        if (isRelayoutRequested())
            applyCanvasLayout();
    });
}

void WallCanvas::updateCanvasGridMetrics()
{
    if (!wall || !layout || !canvas)
        return;
    const CanvasGridMetrics grid =
        canvasGridMetrics(size, landscapeCards, canvas->width(), layout->horizontalSpacing(),
                          layout->verticalSpacing());
    CanvasLayoutState &state = wall->canvas();
    state.cellSize = grid.cellSize;
    state.columns = grid.columns;
    state.horizontalSpacing = grid.horizontalSpacing;
    state.verticalSpacing = grid.verticalSpacing;
}

void WallCanvas::applyCanvasLayout()
{
    if (closing || running || !wall || !layout || !canvas || !scrollArea)
        return;
    running = true;
    setRequested(false);
    ++passes;
    QElapsedTimer passClock;
    passClock.start();
    wall->syncCanvasModel();
    CanvasLayoutState &state = wall->canvas();

    // No pass while a card is dragged; the drag's end asks for a new one.
    for (const CardRegistry::Card &card : cards->cards()) {
        if (!card || !card->isDragRunning())
            continue;
        lmc::IDevice *session = sessions ? sessions->device(card->serial()).data() : nullptr;
        if (!state.positionIndex.contains(card->serial()) || !card->isBoundTo(session))
            card->cancelDrag();
        running = false;
        return;
    }

    updateCanvasGridMetrics();
    const QVector<CanvasEntry> entries = state.entries;
    const int n = entries.size();
    QVector<int> numbers;
    numbers.reserve(n);
    for (const CanvasEntry &entry : entries)
        numbers.append(entry.number);
    const int badgeDigits = canvasBadgeDigits(numbers);

    layout->setCellMap(n, state.cellSize, {});
    canvas->updateGeometry();

    // Scroll clamp and the visible part of the canvas.
    QWidget *viewport = scrollArea->viewport();
    const int contentHeight = n > 0 ? canvasCellRect(state, n - 1).bottom() + 1 : 0;
    const int maxScroll = std::max(0, contentHeight - viewport->height());
    const QPoint mapped = canvas->mapFrom(viewport, QPoint(0, 0));
    const int visibleTop = std::clamp(mapped.y(), 0, maxScroll);
    QScrollBar *bar = scrollArea->verticalScrollBar();
    if (bar->value() > maxScroll)
        bar->setValue(maxScroll);
    const QRect visible(QPoint(mapped.x(), visibleTop), viewport->size());

    lastRange =
        canvasBoundRange(n, std::max(1, state.columns), state.cellSize, state.verticalSpacing,
                         visible.top(), visible.isEmpty() ? 0 : visible.height());

    QVector<BindItem> bindList;
    QSet<QString> inList;
    for (int i = lastRange.first; i < lastRange.second; ++i) {
        bindList.append({entries.at(i).serial, entries.at(i).number, entries.at(i).casting});
        inList.insert(entries.at(i).serial);
    }
    for (const CardRegistry::Card &card : cards->cards()) {
        if (!card || !card->hasActiveInput() || inList.contains(card->serial()))
            continue;
        const auto position = state.positionIndex.constFind(card->serial());
        if (position == state.positionIndex.cend())
            continue;
        const CanvasEntry &entry = entries.at(position.value());
        bindList.append({entry.serial, entry.number, entry.casting});
        inList.insert(entry.serial);
    }
    std::sort(bindList.begin(), bindList.end(), [&state](const BindItem &a, const BindItem &b) {
        return state.positionIndex.value(a.serial) < state.positionIndex.value(b.serial);
    });

    ensureCanvasCards(bindList.size());

    // Cards that already show a wanted phone keep it.
    const QList<CardRegistry::Card> registered = cards->cards();
    QStringList cardSerials;
    for (const CardRegistry::Card &card : registered)
        cardSerials.append(card ? card->serial() : QString());
    QStringList wanted;
    for (const BindItem &item : qAsConst(bindList))
        wanted.append(item.serial);
    const QVector<int> order = mapCardsToSerials(cardSerials, wanted);
    QList<CardRegistry::Card> reordered;
    QList<QWidget *> widgets;
    bool allExist = true;
    for (const int index : order) {
        reordered.append(registered.at(index));
        widgets.append(registered.at(index).data());
        allExist = allExist && registered.at(index);
    }
    if (allExist && layout->reorderWidgets(widgets))
        cards->replaceOrder(reordered);

    layout->setBatchUpdate(true);
    const QList<CardRegistry::Card> bound = cards->cards();
    const int k = std::min(int(bound.size()), int(bindList.size()));
    QHash<QWidget *, int> cellMap;
    for (int i = 0; i < k; ++i) {
        VideoView *card = bound.at(i).data();
        if (!card)
            continue;
        bindCard(card, bindList.at(i), badgeDigits);
        cellMap.insert(card, state.positionIndex.value(bindList.at(i).serial, -1));
    }
    if (pool)
        pool->setCapacity(k, n);
    dropSurplusCards(bindList.size());

    layout->setCellMap(n, state.cellSize, cellMap);
    layout->setBatchUpdate(false);
    layout->invalidate();
    canvas->updateGeometry();
    layout->activate();
    emit layoutPassApplied();

    passNs = passClock.nsecsElapsed();
    passBound = k;
    running = false;
    if (isRelayoutRequested())
        scheduleCanvasLayout();
}

void WallCanvas::bindCard(VideoView *card, const BindItem &item, int badgeDigits)
{
    card->setNumberBadgeDigits(badgeDigits);
    lmc::IDevice *session =
        item.casting && sessions ? sessions->device(item.serial).data() : nullptr;
    const bool kept = card->serial() == item.serial && session && card->isBoundTo(session);
    if (!kept) {
        card->unbindDevice();
        card->setSelectionOrder(false, 0);
        card->setSerial(item.serial);
    }
    card->setGeometry(
        canvasCellRect(wall->canvas(), wall->canvas().positionIndex.value(item.serial, -1)));
    card->setDeviceTitle(item.serial, QString::number(item.number));
    if (session && !kept) {
        card->setConnectionLost(false, item.serial);
        card->bindDevice(session);
    } else if (!session) {
        card->setMirroring(false);
    }
    card->setControlFocus(item.serial == controlSerial);
    // Shown last: a card that has never been shown takes its look's style sheets at the show,
    // once, where a shown one restyles itself and all its children at every change.
    card->show();
}

void WallCanvas::dropSurplusCards(int wanted)
{
    QList<QPointer<QObject>> doomed;
    while (cards->size() > wanted) {
        const CardRegistry::Card card = cards->takeLast();
        if (!card)
            continue;
        card->hide();
        card->unbindDevice();
        layout->removeWidget(card);
        card->setSerial(QString());
        card->setSelectionOrder(false, 0);
        card->setControlFocus(false);
        if (pool && !card->hasActiveInput()) {
            pool->evictExpired();
            if (pool->parkedCount() < pool->capacity() && !pool->isParked(card)) {
                pool->park(card);
                continue;
            }
        }
        doomed.append(card.data());
    }
    if (!doomed.isEmpty())
        reap(doomed);
}

void WallCanvas::reap(const QList<QPointer<QObject>> &objects)
{
    QObject *owner = parent() ? parent() : this;
    new GuiObjectReaper(
        objects, {}, [] {}, owner);
}

void WallCanvas::ensureCanvasCards(int needed)
{
    if (!layout || !canvas)
        return;
    if (!pool) {
        pool = new IdleCanvasPool(
            this,
            [this](const QList<QPointer<VideoView>> &evicted) {
                QList<QPointer<QObject>> objects;
                for (const QPointer<VideoView> &card : evicted)
                    objects.append(card.data());
                reap(objects);
            },
            idleMs);
    }
    int want = std::max(0, needed);
    const int limit = cards->size() + kCardsPerPass;
    if (want > limit) {
        setRequested(true);
        want = limit;
    }
    while (cards->size() < want) {
        VideoView *card = obtainCard();
        card->setLandscape(landscapeCards);
        card->setCardWidth(size);
        cards->append(card);
        layout->addWidget(card);
        card->hide();
    }
}

VideoView *WallCanvas::obtainCard()
{
    pool->evictExpired();
    while (pool->parkedCount() > 0) {
        if (VideoView *card = pool->takeNewest().data())
            return card;
    }
    auto *card = new VideoView(canvas);
    if (WallPictureSurface *shared = pictureSurface())
        card->usePictureSurface(shared);
    connectCard(card);
    return card;
}

WallPictureSurface *WallCanvas::pictureSurface()
{
    // Only a canvas scrolled in the area's viewport lies over a surface there.
    if (!surface && scrollArea && canvas && scrollArea->widget() == canvas)
        surface = new WallPictureSurface(scrollArea);
    return surface;
}

void WallCanvas::connectCard(VideoView *card)
{
    connect(card, &VideoView::dropFiles, this, &WallCanvas::filesDropped);
    connect(card, &VideoView::bindingRetentionChanged, this, &WallCanvas::scheduleCanvasLayout);
    connect(card, &VideoView::openForm, this, &WallCanvas::openFormRequested);
    connect(card, &VideoView::orientationChangeRequested, this,
            &WallCanvas::orientationToggleRequested);
    connect(card, &VideoView::removeRequested, this, &WallCanvas::removeRequested);
    connect(card, &VideoView::canvasSelectRequested, this, &WallCanvas::canvasSelectRequested);
    connect(card, &VideoView::controlRequested, this, &WallCanvas::controlRequested);
    connect(card, &VideoView::mainControlRequested, this, &WallCanvas::mainControlRequested);
    connect(card, &VideoView::reorderRequested, this, &WallCanvas::onCardReorderRequested);
    connect(card, &VideoView::reconnectRequested, this, [this](const QString &serial) {
        if (wall)
            wall->queueCastStart(serial);
    });
}

void WallCanvas::onCardReorderRequested(const QString &source, const QString &target)
{
    if (closing || !wall || !wall->canvas().move(source, target))
        return;
    VideoView *sourceCard = nullptr;
    VideoView *targetCard = nullptr;
    cards->forEach([&](const CardRegistry::Card &card) {
        if (!card->isVisible())
            return;
        if (card->serial() == source)
            sourceCard = card;
        if (card->serial() == target)
            targetCard = card;
    });
    if (sourceCard && targetCard && layout && layout->moveWidgetBefore(sourceCard, targetCard)) {
        QList<CardRegistry::Card> list = cards->cards();
        const int b = list.indexOf(sourceCard);
        const int a = list.indexOf(targetCard);
        if (a >= 0 && b >= 0) {
            list.move(b, b < a ? a - 1 : a);
            cards->replaceOrder(list);
        }
        canvas->updateGeometry();
        canvas->update();
    }
    emit wallReordered();
    applyCanvasLayout();
}

void WallCanvas::setCanvasCardSize(int value)
{
    if (closing || !sizeChange)
        return;
    requestedSize = clampCardSize(value);
    sizeChange->setValue(requestedSize);
}

void WallCanvas::applyCardSize(int value)
{
    if (closing || value == size)
        return;
    size = value;
    reshapeCards([value](VideoView *card) { card->setCardWidth(value); });
}

void WallCanvas::setLandscape(bool landscape)
{
    if (landscape == landscapeCards)
        return;
    landscapeCards = landscape;
    reshapeCards([landscape](VideoView *card) { card->setLandscape(landscape); });
}

void WallCanvas::reshapeCards(const std::function<void(VideoView *)> &reshape)
{
    if (canvas)
        canvas->setUpdatesEnabled(false);
    if (layout)
        layout->setBatchUpdate(true);
    cards->forEach([&reshape](const CardRegistry::Card &card) { reshape(card.data()); });
    if (layout) {
        layout->setBatchUpdate(false);
        layout->invalidate();
    }
    if (canvas) {
        canvas->setUpdatesEnabled(true);
        canvas->updateGeometry();
        canvas->update();
    }
    // The grid's cells follow the card shape, so the cards are placed again.
    scheduleCanvasLayout();
}

void WallCanvas::markSessionEnded(const CardRegistry &cards, const QString &serial,
                                  const QString &lostText)
{
    cards.forEach([&](const CardRegistry::Card &card) {
        if (card->serial() != serial)
            return;
        card->setConnectionLost(true, lostText);
        card->setControlFocus(false);
        card->show();
    });
}

void WallCanvas::markControlFocus(const CardRegistry &cards, const QString &serial)
{
    cards.forEach([&serial](const CardRegistry::Card &card) {
        card->setControlFocus(!serial.isEmpty() && card->serial() == serial);
    });
}

void WallCanvas::onSessionEnded(const QString &serial, const QString &lostText)
{
    markSessionEnded(*cards, serial, lostText);
}

void WallCanvas::setCurrentControlSerial(const QString &serial)
{
    controlSerial = serial;
    markControlFocus(*cards, serial);
}

void WallCanvas::applySmallWindowControl(bool on)
{
    smallWindowControl = on;
    cards->forEach([this, on](const CardRegistry::Card &card) {
        card->setControlFocus(!controlSerial.isEmpty() && card->serial() == controlSerial);
        card->setMainControlAvailable(on);
    });
}

void WallCanvas::close()
{
    closing = true;
    if (pool)
        pool->clear();
    // Parked and unregistered cards too: any card may still hold a button or run a drag.
    if (canvas) {
        for (VideoView *card : canvas->findChildren<VideoView *>()) {
            card->releaseHeldInput();
            card->cancelDrag();
        }
    }
    if (sizeChange)
        sizeChange->flush();
}

bool WallCanvas::startUiCleanup(QWidget *deviceWindow, std::function<void()> done,
                                CleanupProgress progress)
{
    if (sessions && !sessions->isShutdownFinished()) {
        qCWarning(lcWall) << "Refusing UI cleanup before device shutdown completed";
        return false;
    }
    QList<QPointer<QObject>> objects;
    if (canvas) {
        for (VideoView *card : canvas->findChildren<VideoView *>())
            objects.append(card);
    }
    cards->clear();
    if (deviceWindow)
        objects.append(deviceWindow);
    if (canvas)
        canvas->setUpdatesEnabled(false);
    if (layout) {
        layout->setBatchUpdate(true);
        while (QLayoutItem *item = layout->takeAt(0))
            delete item;
    }
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    QObject *owner = parent() ? parent() : this;
    new GuiObjectReaper(
        objects, std::move(progress),
        [once] {
            if (*once) {
                auto call = std::move(*once);
                *once = nullptr;
                call();
            }
        },
        owner,
        [](QObject *object) {
            auto *card = qobject_cast<VideoView *>(object);
            if (card && card->isDragRunning()) {
                card->cancelDrag();
                return false;
            }
            return true;
        });
    return true;
}
