#include "app/config.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "settingssandbox.h"
#include "support/steprunner.h"
#include "support/xtestinput.h"
#include "views/bounddeviceobserver.h"
#include "views/openglsetup.h"
#include "views/qyuvopenglwidget.h"
#include "views/videoview.h"
#include "yuvframes.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QX11Info>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const QString s1 = QStringLiteral("S1");
const QString s2 = QStringLiteral("S2");

using yuvframes::describeColour;
using yuvframes::isNearColour;

using xtest::key;
using xtest::keycodeOf;
using xtest::leftButton;
using xtest::moveTo;

constexpr xcb_keysym_t controlLeftKeysym = 0xffe3;
// Two bound cards side by side in an active window.
struct TwoCards
{
    FakeDeviceManage manager;
    QWidget window;
    VideoView *a = nullptr;
    VideoView *b = nullptr;

    TwoCards()
    {
        manager.install();
        manager.addFake(s1);
        manager.addFake(s2);
        auto *layout = new QHBoxLayout(&window);
        a = new VideoView(&window);
        b = new VideoView(&window);
        layout->addWidget(a);
        layout->addWidget(b);
        for (auto [card, serial] : {std::pair {a, s1}, std::pair {b, s2}}) {
            card->setCardWidth(200);
            card->setSerial(serial);
            card->setDeviceTitle(serial, QStringLiteral("1"));
            card->setConnectionLost(false, serial);
            card->bindDevice(manager.device(serial));
        }
        window.move(50, 50);
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // The header background of a card, just right of its number badge, on the screen.
    static QPoint headerPoint(VideoView *card)
    {
        auto *badge = card->findChild<QWidget *>(QStringLiteral("videoCardSelectionBadge"));
        return badge->mapToGlobal(QPoint(badge->width() + 4, badge->height() / 2));
    }
};

} // namespace

// Cards drawing real pictures under Xvfb: each shows its own phone, and a re-targeted one
// never shows its old phone again.
class TestVideoViewX11 : public QObject
{
    Q_OBJECT

    // The colour in the middle of the card's picture, once the event loop drew it.
    QColor shownColour(VideoView &card)
    {
        auto *video = card.findChild<QYUVOpenGLWidget *>();
        if (!video || video->isHidden()) {
            return QColor();
        }
        QCoreApplication::processEvents();
        const QImage image = video->grabFramebuffer();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QX11Info::isPlatformX11());
        qRegisterMetaType<Qt::KeyboardModifiers>();
    }

    void twoCardsShowTheirOwnPhonesAndARetargetForgetsTheOld()
    {
        FakeDeviceManage manager;
        manager.install();
        FakeDevice *fake1 = manager.addFake(s1);
        FakeDevice *fake2 = manager.addFake(s2);
        const QColor colour1 = yuvframes::colourForSource(0);
        const QColor colour2 = yuvframes::colourForSource(2);
        const YuvTestFrame frame1 = yuvframes::blank(QSize(72, 128), colour1, 16, 8);
        const YuvTestFrame frame2 = yuvframes::blank(QSize(72, 128), colour2, 16, 8);

        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *a = new VideoView(&window);
        auto *b = new VideoView(&window);
        layout->addWidget(a);
        layout->addWidget(b);
        for (auto [card, serial] : {std::pair {a, s1}, std::pair {b, s2}}) {
            card->setCardWidth(120);
            card->setSerial(serial);
            card->setDeviceTitle(serial, QStringLiteral("1"));
            card->setConnectionLost(false, serial);
            card->bindDevice(manager.device(serial));
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fake1->runPacingPass();
        fake2->runPacingPass();
        QCOMPARE(fake1->deliverFrame(frame1), 1);
        QCOMPARE(fake2->deliverFrame(frame2), 1);
        QVERIFY2(isNearColour(shownColour(*a), colour1),
                 qPrintable(describeColour(shownColour(*a))));
        QVERIFY2(isNearColour(shownColour(*b), colour2),
                 qPrintable(describeColour(shownColour(*b))));

        // Card a now shows the second phone; its old observer may still be called by a
        // session that has not let go of it yet.
        auto *stale = dynamic_cast<lmc::BoundDeviceObserver *>(fake1->observerList().value(0));
        QVERIFY(stale);
        a->unbindDevice();
        a->setSerial(s2);
        a->setConnectionLost(false, s2);
        a->bindDevice(fake2);
        QVERIFY(!a->isBoundTo(fake1));
        QCOMPARE(fake1->observerCount(), 0);
        fake2->runPacingPass();
        for (int round = 0; round < 3; ++round) {
            stale->frameArrived(72, 128, const_cast<uchar *>(frame1.dataY()),
                                const_cast<uchar *>(frame1.dataU()),
                                const_cast<uchar *>(frame1.dataV()), frame1.lineSizeY,
                                frame1.lineSizeU, frame1.lineSizeV);
            QCOMPARE(fake1->deliverFrame(frame1), 0);
            const QColor between = shownColour(*a);
            QVERIFY2(!between.isValid() || !isNearColour(between, colour1),
                     qPrintable(describeColour(between)));
            QCOMPARE(fake2->deliverFrame(frame2), 2);
            const QColor shown = shownColour(*a);
            QVERIFY2(isNearColour(shown, colour2), qPrintable(describeColour(shown)));
        }
        QVERIFY(isNearColour(shownColour(*b), colour2));
    }

    // A card re-pointed at another phone keeps its textures when the new picture has the same
    // size and shows that phone on the screen; a picture of another size makes new ones.
    void aReboundCardOfTheSamePictureSizeKeepsItsTextures()
    {
        FakeDeviceManage manager;
        manager.install();
        FakeDevice *fake1 = manager.addFake(s1);
        FakeDevice *fake2 = manager.addFake(s2);
        const QColor colour1 = yuvframes::colourForSource(0);
        const QColor colour2 = yuvframes::colourForSource(2);
        const YuvTestFrame frame1 = yuvframes::blank(QSize(72, 128), colour1, 16, 8);
        const YuvTestFrame frame2 = yuvframes::blank(QSize(72, 128), colour2);
        const YuvTestFrame wider = yuvframes::blank(QSize(128, 72), colour1);

        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *card = new VideoView(&window);
        layout->addWidget(card);
        card->setCardWidth(120);
        card->setSerial(s1);
        card->setConnectionLost(false, s1);
        card->bindDevice(fake1);
        window.move(50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *video = card->findChild<QYUVOpenGLWidget *>();
        QVERIFY(video);
        fake1->runPacingPass();
        QCOMPARE(fake1->deliverFrame(frame1), 1);
        const int made = video->textureAllocations();
        QCOMPARE(made, 1);
        const QPoint middle = video->mapTo(&window, video->rect().center());
        QTRY_VERIFY(isNearColour(window.grab().toImage().pixelColor(middle), colour1));

        card->setSerial(s2);
        QVERIFY(!video->hasPicture());
        card->setConnectionLost(false, s2);
        card->bindDevice(fake2);
        fake2->runPacingPass();
        QCOMPARE(fake2->deliverFrame(frame2), 1);
        QCOMPARE(video->textureAllocations(), made);
        // On the screen, as the user sees it: the window's composition, not the framebuffer.
        auto onScreen = [&] {
            const QPoint at = video->mapToGlobal(video->rect().center());
            return window.screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
        };
        QTRY_VERIFY2(isNearColour(onScreen(), colour2), qPrintable(describeColour(onScreen())));

        QCOMPARE(fake2->deliverFrame(wider), 1);
        QCOMPARE(video->textureAllocations(), made + 1);
    }

    void aHeaderDraggedOntoAnotherCardAsksForAReorder()
    {
        SettingsSandbox sandbox;
        TwoCards cards;
        QVERIFY(cards.show());
        QSignalSpy reorder(cards.b, &VideoView::reorderRequested);
        QSignalSpy retention(cards.a, &VideoView::bindingRetentionChanged);
        const QPoint from = TwoCards::headerPoint(cards.a);
        const QPoint to = TwoCards::headerPoint(cards.b);
        bool runningSeen = false;
        bool activeSeen = false;
        QList<std::function<void()>> steps {[&] { moveTo(from); }, [&] { leftButton(true); }};
        for (int i = 1; i <= 6; ++i) {
            steps.append([&, i] { moveTo(from + (to - from) * i / 6); });
        }
        steps.append([&] {
            runningSeen = cards.a->isDragRunning();
            activeSeen = cards.a->hasActiveInput();
            moveTo(to + QPoint(1, 1));
        });
        steps.append([&] { leftButton(false); });
        StepRunner runner(steps);
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished() && !cards.a->isDragRunning(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(reorder.size(), 1, 5000);
        QCOMPARE(reorder.first(), (QList<QVariant> {s1, s2}));
        QVERIFY(runningSeen);
        QVERIFY(activeSeen);
        QVERIFY(!retention.isEmpty());
        QVERIFY(!cards.a->isDragArmed());
    }

    void cancelDragEndsTheNestedLoopOnce()
    {
        SettingsSandbox sandbox;
        TwoCards cards;
        QVERIFY(cards.show());
        QSignalSpy reorder(cards.b, &VideoView::reorderRequested);
        QSignalSpy retention(cards.a, &VideoView::bindingRetentionChanged);
        const QPoint from = TwoCards::headerPoint(cards.a);
        bool runningSeen = false;
        bool stillRunningAfterFirstCancel = false;
        StepRunner runner(
            {[&] { moveTo(from); }, [&] { leftButton(true); },
             [&] { moveTo(from + QPoint(20, 0)); }, [&] { moveTo(from + QPoint(40, 0)); },
             [&] {
                 runningSeen = cards.a->isDragRunning();
                 retention.clear();
                 cards.a->cancelDrag();
                 // The loop ends when Qt gets back to it; the second call sees the
                 // drag still running but already cancelled.
                 stillRunningAfterFirstCancel = cards.a->isDragRunning();
                 cards.a->cancelDrag();
             },
             [&] { moveTo(TwoCards::headerPoint(cards.b)); }, [&] { leftButton(false); }});
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!cards.a->isDragRunning(), 5000);
        QVERIFY(runningSeen);
        QVERIFY(stillRunningAfterFirstCancel);
        QTest::qWait(200);
        QCOMPARE(reorder.size(), 0);
        QVERIFY(!retention.isEmpty());
        QVERIFY(!cards.a->isDragArmed());
        // A cancel after the drag does nothing.
        retention.clear();
        cards.a->cancelDrag();
        QCOMPARE(retention.size(), 0);
    }

    void aShortMoveStartsNoDragAndSendsNothing()
    {
        SettingsSandbox sandbox;
        sandbox.config().setSmallWindowControl(true);
        TwoCards cards;
        QVERIFY(cards.show());
        auto *fake = cards.manager.fake(s1);
        fake->calls.clear();
        QSignalSpy reorder(cards.b, &VideoView::reorderRequested);
        const QPoint from = TwoCards::headerPoint(cards.a);
        const int shortMove = QApplication::startDragDistance() - 3;
        bool wasArmed = false;
        bool runningSeen = false;
        StepRunner runner({[&] { moveTo(from); }, [&] { leftButton(true); },
                           [&] {
                               wasArmed = cards.a->isDragArmed();
                               moveTo(from + QPoint(shortMove, 0));
                           },
                           [&] {
                               runningSeen = cards.a->isDragRunning();
                               leftButton(false);
                           },
                           [] {}});
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished(), 10000);
        QTest::qWait(100);
        QVERIFY(wasArmed);
        QVERIFY(!runningSeen);
        QVERIFY(!cards.a->isDragArmed());
        QCOMPARE(reorder.size(), 0);
        QCOMPARE(fake->calls, QStringList());
    }

    void controlHeldOnTheKeyboardSelects()
    {
        SettingsSandbox sandbox;
        sandbox.config().setSmallWindowControl(true);
        TwoCards cards;
        QVERIFY(cards.show());
        QSignalSpy select(cards.a, &VideoView::canvasSelectRequested);
        QSignalSpy control(cards.a, &VideoView::controlRequested);
        // The window gave its first card the focus; the click must not take it back there.
        cards.b->setFocus();
        const xcb_keycode_t ctrl = keycodeOf(controlLeftKeysym);
        QVERIFY(ctrl != 0);
        const QPoint at = TwoCards::headerPoint(cards.a);
        StepRunner runner({[&] { key(ctrl, true); }, [&] { moveTo(at); }, [&] { leftButton(true); },
                           [&] { leftButton(false); }, [&] { key(ctrl, false); }});
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(select.size(), 1, 5000);
        QCOMPARE(select.first().at(0).toString(), s1);
        QVERIFY(select.first().at(1).value<Qt::KeyboardModifiers>() & Qt::ControlModifier);
        QCOMPARE(control.size(), 0);
        QVERIFY(!cards.a->hasFocus());
        QVERIFY(cards.b->hasFocus());
    }
};

QTEST_MAIN(TestVideoViewX11)
#include "tst_videoview_x11.moc"
