// The wall's binding and relayout: grid metrics, the bound range, card mapping, binding in
// passes, scrolling, focus, reorder, card reuse, card size and the clean-up, over fake sessions.
#include "roster/castingcontrol.h"
#include "roster/rosterflags.h"
#include "views/videoview.h"
#include "wall/cardregistry.h"
#include "wall/castingwalladapter.h"
#include "wall/coalescedintchange.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "widgets/flowlayout.h"

#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "settingssandbox.h"
#include "support/steprunner.h"
#include "support/xtestinput.h"
#include "wallrig.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kDragTimeoutMs = 10000;

// A point of the card's header, just right of its number badge, on the screen.
QPoint headerPoint(VideoView *card)
{
    auto *badge = card->findChild<QWidget *>(QStringLiteral("videoCardSelectionBadge"));
    return badge->mapToGlobal(QPoint(badge->width() + 4, badge->height() / 2));
}

// The steps that press on a card's header and take the pointer a good way towards a point, so
// that a drag runs by the last of them.
QList<std::function<void()>> dragSteps(VideoView *card, const QPoint &towards)
{
    QList<std::function<void()>> steps {[card] { xtest::moveTo(headerPoint(card)); },
                                        [] { xtest::leftButton(true); }};
    for (int i = 1; i <= 4; ++i) {
        steps.append([card, towards, i] {
            const QPoint from = headerPoint(card);
            xtest::moveTo(from + (towards - from) * i / 8);
        });
    }
    return steps;
}

// Counts the style changes (a style sheet set on an already polished widget restyles it and its
// children) that reach the cards and their children.
class RestyleCounter : public QObject
{
public:
    RestyleCounter() { qApp->installEventFilter(this); }
    ~RestyleCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            for (QObject *o = watched; o; o = o->parent()) {
                if (qobject_cast<VideoView *>(o)) {
                    ++count;
                    break;
                }
            }
        }
        return false;
    }
};

} // namespace

class TestWallCanvas : public QObject
{
    Q_OBJECT

private slots:
    void gridMetrics_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<int>("columns");
        QTest::newRow("portrait 850") << 200 << false << 850 << QSize(210, 448) << 4;
        QTest::newRow("portrait 1") << 200 << false << 1 << QSize(210, 448) << 1;
        QTest::newRow("portrait 0") << 200 << false << 0 << QSize(210, 448) << 1;
        QTest::newRow("landscape 84") << 84 << true << 850 << QSize(178, 132) << 4;
    }
    void gridMetrics()
    {
        QFETCH(int, size);
        QFETCH(bool, landscape);
        QFETCH(int, width);
        QFETCH(QSize, cell);
        QFETCH(int, columns);
        const CanvasGridMetrics grid = canvasGridMetrics(size, landscape, width, 2, 2);
        QCOMPARE(grid.cellSize, cell);
        QCOMPARE(grid.columns, columns);
    }

    void boundRangeIsTheRowsInViewAndOneEachSide()
    {
        const QSize cell(210, 448);
        // Rows 5 to 7 in view: rows 4 to 8 are bound.
        QCOMPARE(canvasBoundRange(100, 4, cell, 2, 5 * kRowHeight, 3 * kRowHeight),
                 qMakePair(16, 36));
        QCOMPARE(canvasBoundRange(100, 4, cell, 2, 0, 5 * kRowHeight), qMakePair(0, 24));
        QCOMPARE(canvasBoundRange(10, 4, cell, 2, 0, 5 * kRowHeight), qMakePair(0, 10));
        QCOMPARE(canvasBoundRange(0, 4, cell, 2, 0, 100), qMakePair(0, 0));
        QCOMPARE(canvasBoundRange(10, 4, QSize(), 2, 0, 100), qMakePair(0, 0));
    }

    void badgeDigits()
    {
        QCOMPARE(canvasBadgeDigits({7, 12}), 2);
        QCOMPARE(canvasBadgeDigits({7, 1234, 12}), 4);
        QCOMPARE(canvasBadgeDigits({}), 2);
    }

    void mapping_data()
    {
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QVector<int>>("result");
        QTest::newRow("keeps its phone")
            << QStringList {"A", "B", "C"} << QStringList {"C", "D"} << QVector<int> {2, 0, 1};
        QTest::newRow("gone cards are free")
            << QStringList {"", "A", ""} << QStringList {"X", "A"} << QVector<int> {0, 1, 2};
        QTest::newRow("repeated serial")
            << QStringList {"A", "A"} << QStringList {"B", "A"} << QVector<int> {1, 0};
        QTest::newRow("more wanted than cards")
            << QStringList {"A"} << QStringList {"B", "A"} << QVector<int> {0};
        QTest::newRow("nothing wanted")
            << QStringList {"A", "B"} << QStringList {} << QVector<int> {0, 1};
    }
    void mapping()
    {
        QFETCH(QStringList, cards);
        QFETCH(QStringList, wanted);
        QFETCH(QVector<int>, result);
        QCOMPARE(mapCardsToSerials(cards, wanted), result);
    }

    void emptyWallBindsNothing()
    {
        WallRig rig(0);
        rig.area.verticalScrollBar()->setValue(100);
        rig.binder->applyCanvasLayout();
        rig.settle();
        QCOMPARE(rig.cards.size(), 0);
        QCOMPARE(rig.area.verticalScrollBar()->value(), 0);
    }

    void bindsInPassesOfTwelve()
    {
        WallRig rig(100);
        rig.binder->applyCanvasLayout();
        QCOMPARE(rig.boundSerials(), rig.wallSerials(0, 12));
        QVERIFY(rig.binder->isRelayoutRequested());
        QVERIFY(rig.boundTruly());
        rig.binder->applyCanvasLayout();
        QCOMPARE(rig.boundSerials(), rig.wallSerials(0, 24));
        QVERIFY(rig.boundTruly());
        rig.settle();
        QCOMPARE(rig.boundSerials(), rig.wallSerials(0, 24));
        QCOMPARE(rig.cards.size(), 24);
        QCOMPARE(rig.cards.cards().first()->numberBadgeDigits(), 2);
    }

    // A new card takes its first binding's look before it shows: the style sheets it gets are
    // applied once, at the show, instead of restyling a shown card with all its children. On a
    // mass start, every pass makes up to twelve new cards.
    void aNewCardIsStyledBeforeItShows_data()
    {
        QTest::addColumn<int>("casting");
        QTest::newRow("waiting phones") << 0;
        QTest::newRow("casting phones") << 12;
    }
    void aNewCardIsStyledBeforeItShows()
    {
        QFETCH(int, casting);
        WallRig rig(12, 5, casting);
        // The cards as a pass makes them, not yet shown.
        rig.binder->ensureCanvasCards(12);
        RestyleCounter restyles;
        rig.binder->applyCanvasLayout();
        QCOMPARE(rig.boundCards().size(), 12);
        QCOMPARE(restyles.count, 0);
        for (VideoView *card : rig.boundCards())
            QCOMPARE(card->isConnectionLost(), casting == 0);
    }

    void scrollingKeepsTheStayingBindings()
    {
        WallRig rig(100);
        rig.settle();
        QHash<QString, quint64> generations;
        for (VideoView *card : rig.boundCards())
            generations.insert(card->serial(), card->bindingGeneration());
        const int registrationsBefore = rig.manager.fake(QStringLiteral("P0010"))->observerCount();

        rig.area.verticalScrollBar()->setValue(kRowHeight);
        rig.settle();
        // Rows 1 to 5 in view: rows 0 to 6 bound.
        QCOMPARE(rig.boundSerials(), rig.wallSerials(0, 28));
        QVERIFY(rig.boundTruly());
        for (VideoView *card : rig.boundCards()) {
            if (generations.contains(card->serial()))
                QCOMPARE(card->bindingGeneration(), generations.value(card->serial()));
        }
        QCOMPARE(rig.manager.fake(QStringLiteral("P0010"))->observerCount(), registrationsBefore);

        // Rows 5 to 7: entries 16..35.
        rig.area.resize(rig.area.width(), 3 * kRowHeight);
        rig.area.verticalScrollBar()->setValue(5 * kRowHeight);
        rig.settle();
        QCOMPARE(rig.boundSerials(), rig.wallSerials(16, 36));
        QVERIFY(rig.boundTruly());
    }

    void aFocusedCardStaysBoundUntilItLosesFocus()
    {
        WallRig rig(100);
        rig.settle();
        QApplication::setActiveWindow(&rig.area);
        VideoView *focused = rig.boundCards().first();
        const QString serial = focused->serial();
        focused->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return focused->hasFocus(); }));
        rig.area.verticalScrollBar()->setValue(rig.area.verticalScrollBar()->maximum());
        rig.settle();
        QVERIFY(rig.boundSerials().contains(serial));
        QVERIFY(rig.boundTruly());
        const int limit = (5 + 2) * 4 + 1;
        QVERIFY(rig.boundCards().size() <= limit);

        focused->clearFocus();
        rig.settle();
        QVERIFY(!rig.boundSerials().contains(serial));
        QVERIFY(rig.boundTruly());
    }

    void aDropReordersAndBindsAtOnce()
    {
        WallRig rig(20);
        rig.settle();
        QVERIFY(rig.boundTruly());
        VideoView *target = rig.boundCards().at(2);
        int reordered = 0;
        connect(rig.binder.get(), &WallCanvas::wallReordered, this, [&] { ++reordered; });
        emit target->reorderRequested(QStringLiteral("P0010"), QStringLiteral("P0002"));
        QCOMPARE(reordered, 1);
        QCOMPARE(rig.wallSerials(0, 4), QStringList({"P0000", "P0001", "P0010", "P0002"}));
        QCOMPARE(rig.boundSerials(), rig.wallSerials(0, 20));
        QVERIFY(rig.boundTruly());
        // A move that changes nothing runs no pass.
        const int passes = rig.binder->passCount();
        emit target->reorderRequested(QStringLiteral("P0010"), QStringLiteral("P0002"));
        QCOMPARE(rig.binder->passCount(), passes);
    }

    // A card dragged by the pointer: while the drag runs no pass changes the wall, even when it
    // is scrolled; the drop on another card reorders it and the pass left waiting binds the new
    // order where the wall now stands.
    void noPassActsDuringADrag()
    {
        WallRig rig(40, 3);
        rig.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.area));
        rig.settle();
        QVERIFY(rig.boundTruly());
        const auto cardOf = [&rig](const QString &serial) -> VideoView * {
            for (VideoView *card : rig.boundCards()) {
                if (card->serial() == serial)
                    return card;
            }
            return nullptr;
        };
        VideoView *dragged = cardOf(QStringLiteral("P0001"));
        // Row 3: still in view once the wall has scrolled by two rows.
        const QString target = QStringLiteral("P0013");
        QScrollBar *bar = rig.area.verticalScrollBar();
        QStringList boundBefore;
        QList<QRect> geometryBefore;
        int passesDuringDrag = 0;
        bool running = false;
        bool unchanged = false;
        QList<std::function<void()>> steps =
            dragSteps(dragged, headerPoint(cardOf(QStringLiteral("P0005"))));
        steps.append([&] {
            running = dragged->isDragRunning();
            boundBefore = rig.boundSerials();
            for (VideoView *card : rig.boundCards())
                geometryBefore.append(card->geometry());
            bar->setValue(2 * kRowHeight);
            rig.binder->scheduleCanvasLayout();
            rig.binder->applyCanvasLayout();
        });
        steps.append([&] {
            QList<QRect> geometry;
            for (VideoView *card : rig.boundCards())
                geometry.append(card->geometry());
            unchanged = rig.boundSerials() == boundBefore && geometry == geometryBefore
                && dragged->isDragRunning();
            passesDuringDrag = rig.binder->passCount();
            xtest::moveTo(headerPoint(cardOf(target)));
        });
        steps.append([&] { xtest::moveTo(headerPoint(cardOf(target)) + QPoint(1, 1)); });
        steps.append([] { xtest::leftButton(false); });
        StepRunner runner(steps);
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished() && !dragged->isDragRunning(), kDragTimeoutMs);
        QVERIFY(running);
        QVERIFY(unchanged);
        rig.settle();
        QVERIFY(rig.binder->passCount() > passesDuringDrag);
        const QStringList order = rig.wallSerials(0, 40);
        QCOMPARE(order.indexOf(QStringLiteral("P0001")) + 1, order.indexOf(target));
        QCOMPARE(bar->value(), 2 * kRowHeight);
        QVERIFY(rig.boundTruly());
        QVERIFY(!rig.boundSerials().contains(QStringLiteral("P0000")));
    }

    // The UI clean-up while a card is dragged: the drag is cancelled, the card goes in a later
    // slice, and the clean-up reports its end once.
    void cleanUpDuringADragCancelsIt()
    {
        WallRig rig(8, 2);
        rig.area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.area));
        rig.settle();
        QPointer<VideoView> dragged = rig.boundCards().at(0);
        rig.manager.shutdownFinished = true;
        int done = 0;
        bool running = false;
        bool keptWhileDragged = false;
        QList<std::function<void()>> steps =
            dragSteps(dragged, headerPoint(rig.boundCards().at(2)));
        // The shutdown's steps in one go: closing cancels the drag, whose loop only ends once
        // the clean-up has started.
        steps.append([&] {
            running = dragged->isDragRunning();
            rig.binder->close();
            QVERIFY(rig.binder->startUiCleanup(nullptr, [&] { ++done; }));
            keptWhileDragged = !dragged.isNull() && dragged->isDragRunning();
        });
        steps.append([] { xtest::leftButton(false); });
        StepRunner runner(steps);
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished() && done == 1, kDragTimeoutMs);
        QVERIFY(running);
        QVERIFY(keptWhileDragged);
        QVERIFY(dragged.isNull());
        QCOMPARE(rig.aliveCards(), 0);
        QTest::qWait(50);
        QCOMPARE(done, 1);
    }

    void cardsWithoutSessionShowThePlaceholder()
    {
        WallRig rig(8, 5, 4);
        rig.settle();
        QCOMPARE(rig.boundCards().size(), 8);
        for (VideoView *card : rig.boundCards()) {
            const int number = card->serial().mid(1).toInt();
            QCOMPARE(card->isBoundTo(rig.manager.device(card->serial()).data()), number < 4);
        }
        rig.binder->onSessionEnded(QStringLiteral("P0001"));
        for (VideoView *card : rig.boundCards()) {
            // The phones without session show the waiting placeholder.
            const bool casting = card->serial().mid(1).toInt() < 4;
            QCOMPARE(card->isConnectionLost(),
                     !casting || card->serial() == QStringLiteral("P0001"));
        }
        rig.binder->setCurrentControlSerial(QStringLiteral("P0002"));
        for (VideoView *card : rig.boundCards())
            QCOMPARE(card->hasControlFocus(), card->serial() == QStringLiteral("P0002"));
    }

    // Casting's updates of the cards go through the canvas: the focus badge follows the
    // current-control phone through later passes, and a session's end clears it for good.
    void castingUpdatesTheCardsThroughTheCanvas()
    {
        WallRig rig(40, 2);
        rig.settle();
        RosterFlags flags;
        CastingWallAdapter adapter(rig.wall.get(), nullptr);
        adapter.setCanvas(rig.binder.get());
        CastingControl casting(&rig.roster.list, &flags, &adapter, &rig.manager);
        const QString serial = QStringLiteral("P0002");
        casting.setCurrentControlDevice(serial);
        QCOMPARE(rig.binder->currentControlSerial(), serial);
        const auto focused = [&rig] {
            QStringList serials;
            for (VideoView *card : rig.boundCards()) {
                if (card->hasControlFocus())
                    serials.append(card->serial());
            }
            return serials;
        };
        QCOMPARE(focused(), QStringList {serial});
        // Scrolled away and back: the card bound again shows the badge again.
        QScrollBar *bar = rig.area.verticalScrollBar();
        bar->setValue(bar->maximum());
        rig.settle();
        QVERIFY(!rig.boundSerials().contains(serial));
        bar->setValue(0);
        rig.settle();
        QCOMPARE(focused(), QStringList {serial});

        rig.manager.removeFake(serial);
        casting.onDeviceDisconnected(serial);
        QVERIFY(rig.binder->currentControlSerial().isEmpty());
        VideoView *card = nullptr;
        for (VideoView *bound : rig.boundCards()) {
            if (bound->serial() == serial)
                card = bound;
        }
        QVERIFY(card && card->isConnectionLost());
        bool textShown = false;
        for (const QLabel *label : card->findChildren<QLabel *>())
            textShown = textShown || label->text() == CastingControl::connectionLostText();
        QVERIFY(textShown);
        bar->setValue(bar->maximum());
        rig.settle();
        bar->setValue(0);
        rig.settle();
        QCOMPARE(focused(), QStringList());
    }

    void scrollCyclesReuseCardsAndTheIdleOnesAreReaped()
    {
        WallRig rig(100);
        rig.binder->setIdleCardMs(200);
        rig.settle();
        QScrollBar *bar = rig.area.verticalScrollBar();
        for (int cycle = 0; cycle < 10; ++cycle) {
            for (int value = 0; value <= bar->maximum(); value += kRowHeight / 2) {
                bar->setValue(value);
                rig.settle();
                QVERIFY(rig.boundTruly());
                QVERIFY(rig.aliveCards() <= rig.boundCards().size() + 128);
            }
            bar->setValue(0);
            rig.settle();
        }
        rig.area.resize(rig.area.width(), kRowHeight);
        rig.settle();
        const int bound = rig.boundCards().size();
        QCOMPARE(bound, 8); // row 0 in view, row 1 below
        QVERIFY(QTest::qWaitFor([&] { return rig.aliveCards() == bound; }, 5000));
        QVERIFY(rig.boundTruly());
    }

    void aSliderBurstResizesInBatchesAndStoresOnce()
    {
        WallRig rig(20);
        rig.settle();
        QList<int> applied;
        QList<int> stored;
        CoalescedIntChange change(
            200,
            [&](int value) {
                applied.append(value);
                rig.binder->applyCardSize(value);
            },
            [&](int value) { stored.append(value); }, nullptr);
        rig.binder->setCardSizeChange(&change);
        QElapsedTimer clock;
        clock.start();
        for (int value = 150; value < 170; ++value) {
            rig.binder->setCanvasCardSize(value);
            QTest::qWait(5);
        }
        QVERIFY(QTest::qWaitFor([&] { return !stored.isEmpty(); }, 2000));
        QTest::qWait(50);
        QCOMPARE(stored, QList<int>({169}));
        QVERIFY(applied.size() <= int(clock.elapsed() / 32) + 1);
        QCOMPARE(applied.last(), 169);
        rig.settle();
        QCOMPARE(rig.wall->canvas().cellSize, QSize(179, 386));
        for (VideoView *card : rig.boundCards())
            QCOMPARE(card->cardWidth(), 169);
        QVERIFY(rig.boundTruly());

        rig.binder->setCanvasCardSize(300);
        QCOMPARE(rig.binder->requestedCardSize(), 260);
        rig.binder->setCanvasCardSize(50);
        QCOMPARE(rig.binder->requestedCardSize(), 84);
        // Closing flushes the pending value without applying it.
        rig.binder->close();
        QCOMPARE(stored.last(), 84);
        QCOMPARE(applied.last(), 169);
        rig.binder->setCanvasCardSize(120);
        QCOMPARE(rig.binder->requestedCardSize(), 84);
    }

    void closingAndCleanUp()
    {
        WallRig rig(30);
        rig.binder->setIdleCardMs(60000);
        rig.settle();
        rig.area.resize(rig.area.width(), kRowHeight);
        rig.settle();
        QVERIFY(rig.binder->idlePool()->parkedCount() > 0);
        rig.binder->close();
        QCOMPARE(rig.binder->idlePool()->parkedCount(), 0);
        QCOMPARE(rig.binder->idlePool()->capacity(), 0);
        const int passes = rig.binder->passCount();
        rig.binder->scheduleCanvasLayout();
        rig.binder->applyCanvasLayout();
        QCoreApplication::processEvents();
        QCOMPARE(rig.binder->passCount(), passes);

        int done = 0;
        QTest::ignoreMessage(QtWarningMsg, "Refusing UI cleanup before device shutdown completed");
        QVERIFY(!rig.binder->startUiCleanup(nullptr, [&] { ++done; }));
        QVERIFY(rig.aliveCards() > 0);
        rig.manager.shutdownFinished = true;
        QPointer<QWidget> window = new QWidget;
        QVERIFY(rig.binder->startUiCleanup(window, [&] { ++done; }));
        QCOMPARE(rig.cards.size(), 0);
        QCOMPARE(rig.layout->count(), 0);
        QVERIFY(QTest::qWaitFor([&] { return done == 1; }, 5000));
        QCOMPARE(rig.aliveCards(), 0);
        QVERIFY(window.isNull());
        QTest::qWait(50);
        QCOMPARE(done, 1);
    }
};

QTEST_MAIN(TestWallCanvas)
#include "tst_wallcanvas.moc"
