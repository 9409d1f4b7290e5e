#include "app/config.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "recordingmousetap.h"
#include "settingssandbox.h"
#include "views/bounddeviceobserver.h"
#include "views/videoview.h"
#include "yuvframes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using CardAction = std::function<void(VideoView &)>;
Q_DECLARE_METATYPE(CardAction)

namespace {

const QString s1 = QStringLiteral("S1");
const QString s2 = QStringLiteral("S2");

// Every signal of a card, counted.
class CardSignals
{
public:
    explicit CardSignals(VideoView *card)
    {
        const QMetaObject *meta = card->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal) {
                spies.emplace_back(new QSignalSpy(card, method));
                names.append(QString::fromLatin1(method.name()));
            }
        }
    }
    // "name" of every signal emitted, in signal order, once per emission.
    QStringList emitted() const
    {
        QStringList out;
        for (size_t i = 0; i < spies.size(); ++i) {
            for (int n = 0; n < spies[i]->size(); ++n) {
                out.append(names[int(i)]);
            }
        }
        return out;
    }
    QList<QVariant> argumentsOf(const QString &name) const
    {
        const int i = names.indexOf(name);
        return i >= 0 && !spies[size_t(i)]->isEmpty() ? spies[size_t(i)]->first()
                                                      : QList<QVariant>();
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QStringList names;
};

// A card at a height inside a tall canvas in a 400 x 300 scroll area.
struct ScrolledCard
{
    ScrolledCard(std::unique_ptr<VideoView> bound, int top)
        : card(std::move(bound))
    {
        window.resize(400, 300);
        area = new QScrollArea(&window);
        area->setGeometry(0, 0, 400, 300);
        auto *content = new QWidget;
        content->setFixedSize(380, 2000);
        card->setParent(content);
        card->move(0, top);
        card->show();
        area->setWidget(content);
    }
    ~ScrolledCard() { card.reset(); }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    QScrollArea *area = nullptr;
    std::unique_ptr<VideoView> card;
};

lmc::DeviceObserver *onlyObserver(FakeDevice *fake)
{
    const QList<lmc::DeviceObserver *> all = fake->observerList();
    return all.size() == 1 ? all.first() : nullptr;
}

} // namespace

class TestVideoView : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeDeviceManage> manager;
    std::unique_ptr<RecordingMouseTap> tap;
    FakeDevice *fake1 = nullptr;
    FakeDevice *fake2 = nullptr;

    // A card driven as the wall drives it: serial, title, shown, then bound.
    std::unique_ptr<VideoView> boundCard(const QString &serial, QWidget *parent = nullptr)
    {
        auto card = std::make_unique<VideoView>(parent);
        card->setLandscape(false);
        card->setCardWidth(200);
        card->setNumberBadgeDigits(2);
        card->unbindDevice();
        card->setSelectionOrder(false, 0);
        card->setSerial(serial);
        card->setGroupMember(true);
        card->setDeviceTitle(serial, QStringLiteral("1"));
        card->show();
        card->setConnectionLost(false, serial);
        card->bindDevice(manager->device(serial));
        card->setControlFocus(false);
        return card;
    }

    QToolButton *button(VideoView &card, const QString &name)
    {
        if (name == QLatin1String("main")) {
            return card.findChild<QToolButton *>(QStringLiteral("videoCardMainControlButton"));
        }
        if (name == QLatin1String("remove")) {
            return card.findChild<QToolButton *>(QStringLiteral("videoCardRemoveButton"));
        }
        // The rotate and open buttons carry no object name: find them by their icon order.
        const QList<QToolButton *> actions = card.findChildren<QToolButton *>();
        QList<QToolButton *> plain;
        for (QToolButton *b : actions) {
            if (b->property("videoCardAction").toBool() && b->objectName().isEmpty()) {
                plain.append(b);
            }
        }
        if (plain.size() != 2) {
            return nullptr;
        }
        return name == QLatin1String("rotate") ? plain[0] : plain[1];
    }

    QLabel *badge(VideoView &card)
    {
        return card.findChild<QLabel *>(QStringLiteral("videoCardSelectionBadge"));
    }

    QMenu *openHeaderMenu(VideoView &card)
    {
        QWidget *header = card.findChild<QWidget *>(QStringLiteral("videoCardHeader"));
        emit header->customContextMenuRequested(QPoint(5, 5));
        const QList<QMenu *> menus = header->findChildren<QMenu *>();
        return menus.isEmpty() ? nullptr : menus.last();
    }

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<Qt::KeyboardModifiers>(); }

    void init()
    {
        manager = std::make_unique<FakeDeviceManage>();
        manager->install();
        fake1 = manager->addFake(s1);
        fake2 = manager->addFake(s2);
        tap = std::make_unique<RecordingMouseTap>();
    }

    void cleanup()
    {
        tap.reset();
        manager.reset();
    }

    void bindingASessionOfAnotherSerialChangesNothing()
    {
        VideoView card;
        card.setSerial(s1);
        const quint64 generation = card.bindingGeneration();
        fake2->mainControl = true;
        card.bindDevice(fake2);
        QVERIFY(!card.isBoundTo(fake2));
        QVERIFY(!card.isMainControl());
        QCOMPARE(fake2->observerCount(), 0);
        QCOMPARE(fake2->attachment(QStringLiteral("view")), nullptr);
        QCOMPARE(fake2->frameRefreshRequests, 0);
        card.bindDevice(nullptr);
        QCOMPARE(card.bindingGeneration(), generation);
    }

    void bindingTwiceKeepsTheObserverAndANewSessionReplacesIt()
    {
        auto card = boundCard(s1);
        QVERIFY(card->isBoundTo(fake1));
        QCOMPARE(fake1->attachment(QStringLiteral("view")), card.get());
        QCOMPARE(fake1->frameRefreshRequests, 1);
        lmc::DeviceObserver *first = onlyObserver(fake1);
        QVERIFY(first);
        QVERIFY(first != static_cast<lmc::DeviceObserver *>(card.get()));
        const quint64 generation = card->bindingGeneration();

        // The main-control mark follows the session even for the current binding.
        fake1->mainControl = true;
        card->bindDevice(fake1);
        QCOMPARE(onlyObserver(fake1), first);
        QCOMPARE(card->bindingGeneration(), generation);
        QVERIFY(card->isMainControl());
        QCOMPARE(fake1->frameRefreshRequests, 1);

        // A new session of the same serial: the old one loses its observer.
        QPointer<FakeDevice> old = fake1;
        fake1 = manager->addFake(s1);
        QVERIFY(old.isNull());
        card->bindDevice(fake1);
        QCOMPARE(card->bindingGeneration(), generation + 1);
        QVERIFY(card->isBoundTo(fake1));
        QCOMPARE(fake1->observerCount(), 1);
        auto *bound = dynamic_cast<lmc::BoundDeviceObserver *>(onlyObserver(fake1));
        QVERIFY(bound && bound->isCurrentBinding());
    }

    void theOldObserverIsStaleEvenWhileItsSessionLives()
    {
        auto card = boundCard(s1);
        auto *old = dynamic_cast<lmc::BoundDeviceObserver *>(onlyObserver(fake1));
        QVERIFY(old);
        QPointer<lmc::BoundDeviceObserver> guard(old);
        QVERIFY(old->acceptsFrames());
        QCOMPARE(old->frameIntervalMs(), 100);

        card->setSerial(s2);
        card->bindDevice(fake2);
        QCOMPARE(fake1->observerCount(), 0);
        QCOMPARE(fake1->attachment(QStringLiteral("view")), nullptr);
        // Until its deferred deletion the stale observer answers as an idle one.
        QVERIFY(guard);
        QVERIFY(!old->acceptsFrames());
        QCOMPARE(old->frameIntervalMs(), 1000);
        const YuvTestFrame frame = yuvframes::blank(QSize(64, 48));
        uchar *y = const_cast<uchar *>(frame.dataY());
        uchar *u = const_cast<uchar *>(frame.dataU());
        uchar *v = const_cast<uchar *>(frame.dataV());
        old->frameArrived(64, 48, y, u, v, frame.lineSizeY, frame.lineSizeU, frame.lineSizeV);
        QCOMPARE(card->lastFrameSize(), QSize());
        old->grabCursor(true);
        old->setRenderActive(true);
        QCOMPARE(fake2->frameRefreshRequests, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());

        // The current one does reach the card.
        QCOMPARE(fake2->deliverFrame(frame), 1);
        QCOMPARE(card->lastFrameSize(), QSize(64, 48));
    }

    void theMirroredActionsReachNoCard()
    {
        auto card = boundCard(s1);
        CardSignals signalsOf(card.get());
        const QString title = card->titleText();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        const QSize sizes(720, 1280);
        // Through the session, as group control's source would repeat them.
        fake1->mouseEvent(&press, sizes, sizes);
        fake1->wheelEvent(&wheel, sizes, sizes);
        fake1->keyEvent(&key, sizes, sizes);
        fake1->sendBackKey();
        fake1->sendHomeKey();
        fake1->sendMenuKey();
        fake1->sendAppSwitchKey();
        fake1->sendPowerKey();
        fake1->sendVolumeUpKey();
        fake1->sendVolumeDownKey();
        fake1->sendCopyKey();
        fake1->sendCutKey();
        fake1->setScreenPowerMode(false);
        fake1->expandNotificationPanel();
        fake1->collapsePanels();
        fake1->sendBackOrScreenOn(true);
        fake1->pasteText(QStringLiteral("x"));
        fake1->fetchDeviceClipboard();
        fake1->sendClipboard(true);
        fake1->pasteClipboard();
        // And the four no session calls, on the observer itself.
        lmc::DeviceObserver *observer = onlyObserver(fake1);
        observer->pushFileRequest(QStringLiteral("f"), QStringLiteral("/sdcard/"));
        observer->installApkRequest(QStringLiteral("a.apk"));
        observer->screenshot();
        observer->showTouch(true);
        QCOMPARE(signalsOf.emitted(), QStringList());
        QCOMPARE(card->titleText(), title);
        QCOMPARE(fake2->calls, QStringList());
        // The card itself is no observer of any session.
        QVERIFY(!fake1->hasObserver(card.get()));
    }

    void theDestructorLeavesNoObserver()
    {
        auto card = boundCard(s1);
        QCOMPARE(fake1->observerCount(), 1);
        card.reset();
        QCOMPARE(fake1->observerCount(), 0);
        QCOMPARE(fake1->attachment(QStringLiteral("view")), nullptr);
    }

    void unbindClearsTheAttachmentOnlyWhenItIsThisCard()
    {
        auto card = boundCard(s1);
        VideoView other;
        fake1->setAttachment(QStringLiteral("view"), &other);
        card->unbindDevice();
        QCOMPARE(fake1->attachment(QStringLiteral("view")), &other);
        QVERIFY(!card->isBoundTo(fake1));

        card->bindDevice(fake1);
        QCOMPARE(fake1->attachment(QStringLiteral("view")), card.get());
        card->unbindDevice();
        QCOMPARE(fake1->attachment(QStringLiteral("view")), nullptr);
    }

    void acceptsFramesOnlyWhileSomethingShows()
    {
        ScrolledCard scrolled(boundCard(s1), 600);
        QVERIFY(scrolled.show());
        VideoView *card = scrolled.card.get();
        QWidget &window = scrolled.window;
        QScrollArea *area = scrolled.area;
        const int viewport = area->viewport()->height();

        QVERIFY(!card->acceptsFrames());
        // One pixel row of the card inside the viewport.
        area->verticalScrollBar()->setValue(600 - viewport + 1);
        QVERIFY(card->acceptsFrames());
        area->verticalScrollBar()->setValue(600 - viewport);
        QVERIFY(!card->acceptsFrames());
        area->verticalScrollBar()->setValue(600);
        QVERIFY(card->acceptsFrames());

        card->hide();
        QVERIFY(!card->acceptsFrames());
        card->show();
        QVERIFY(card->acceptsFrames());
        window.showMinimized();
        QVERIFY(!card->acceptsFrames());
        window.showNormal();
        QVERIFY(card->acceptsFrames());
    }

    void scrolledOutReleasesTexturesAfterADelayAndBackAsksForOneRefresh()
    {
        ScrolledCard scrolled(boundCard(s1), 0);
        QVERIFY(scrolled.show());
        VideoView *card = scrolled.card.get();
        QScrollArea *area = scrolled.area;
        fake1->runPacingPass();
        QVERIFY(fake1->framesWanted);
        QCOMPARE(fake1->pacedIntervalMs, 100);
        const YuvTestFrame frame = yuvframes::quadrants(QSize(72, 128));
        QCOMPARE(fake1->deliverFrame(frame), 1);
        const int refreshes = fake1->frameRefreshRequests;

        // Out and straight back: the textures stay, the current picture is asked for once.
        area->verticalScrollBar()->setValue(1500);
        QCOMPARE(fake1->deliverFrame(frame), 0);
        fake1->runPacingPass();
        QVERIFY(!fake1->framesWanted);
        QCOMPARE(fake1->pacedIntervalMs, 1000);
        area->verticalScrollBar()->setValue(0);
        fake1->runPacingPass();
        QVERIFY(!card->areTexturesReleased());
        QCOMPARE(fake1->frameRefreshRequests, refreshes + 1);

        // Out for longer: the textures go once the delay has passed.
        area->verticalScrollBar()->setValue(1500);
        fake1->runPacingPass();
        QVERIFY(!card->areTexturesReleased());
        QTRY_VERIFY_WITH_TIMEOUT(card->areTexturesReleased(),
                                 VideoView::kTextureReleaseDelayMs * 3);
        fake1->runPacingPass();
        QCOMPARE(fake1->frameRefreshRequests, refreshes + 1);

        area->verticalScrollBar()->setValue(0);
        fake1->runPacingPass();
        QCOMPARE(fake1->frameRefreshRequests, refreshes + 2);
        fake1->runPacingPass();
        QCOMPARE(fake1->frameRefreshRequests, refreshes + 2);
        QCOMPARE(fake1->deliverFrame(frame), 1);
        QVERIFY(!card->areTexturesReleased());
    }

    void headerButtonsEmitOnlyWhenAllowed_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<CardAction>("prepare");
        QTest::addColumn<bool>("smallWindowControl");
        QTest::addColumn<QStringList>("expected");

        const CardAction bound = [](VideoView &) {};
        const CardAction lost = [](VideoView &card) { card.setConnectionLost(true, QString()); };
        const CardAction noSession = [this](VideoView &) { manager->removeFake(s1); };

        QTest::newRow("main control, bound")
            << "main" << bound << true << QStringList {"mainControlRequested"};
        QTest::newRow("main control, no session") << "main" << noSession << true << QStringList();
        QTest::newRow("rotate, bound")
            << "rotate" << bound << false << QStringList {"orientationChangeRequested"};
        QTest::newRow("rotate, lost") << "rotate" << lost << false << QStringList();
        QTest::newRow("rotate, no session") << "rotate" << noSession << false << QStringList();
        QTest::newRow("open, bound") << "open" << bound << false << QStringList {"openForm"};
        QTest::newRow("open, small-window control")
            << "open" << bound << true << QStringList {"controlRequested", "openForm"};
        QTest::newRow("open, lost") << "open" << lost << true << QStringList();
        QTest::newRow("remove, bound")
            << "remove" << bound << false << QStringList {"removeRequested"};
        QTest::newRow("remove, lost")
            << "remove" << lost << false << QStringList {"removeRequested"};
        QTest::newRow("remove, no session")
            << "remove" << noSession << false << QStringList {"removeRequested"};
    }

    void headerButtonsEmitOnlyWhenAllowed()
    {
        QFETCH(QString, buttonName);
        QFETCH(CardAction, prepare);
        QFETCH(bool, smallWindowControl);
        QFETCH(QStringList, expected);

        SettingsSandbox sandbox;
        sandbox.config().setSmallWindowControl(smallWindowControl);
        auto card = boundCard(s1);
        prepare(*card);
        QToolButton *target = button(*card, buttonName);
        QVERIFY(target);

        // The click itself, as a script or an accessibility tool may send it to a disabled
        // button's slot too: the card checks its state again.
        CardSignals clicked(card.get());
        emit target->clicked(false);
        QStringList got = clicked.emitted();
        got.removeAll(QStringLiteral("bindingRetentionChanged"));
        std::sort(got.begin(), got.end());
        QStringList want = expected;
        std::sort(want.begin(), want.end());
        QCOMPARE(got, want);
        if (!expected.isEmpty() && expected.last() != QLatin1String("orientationChangeRequested")) {
            QCOMPARE(clicked.argumentsOf(expected.last()).value(0).toString(), s1);
        }

        // The menu action of the same button.
        QMenu *menu = openHeaderMenu(*card);
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        const int index = QStringList {"main", "rotate", "open", "remove"}.indexOf(buttonName);
        QCOMPARE(actions[index]->isEnabled(), target->isEnabled());
        CardSignals triggered(card.get());
        actions[index]->trigger();
        got = triggered.emitted();
        got.removeAll(QStringLiteral("bindingRetentionChanged"));
        std::sort(got.begin(), got.end());
        QCOMPARE(got, target->isEnabled() ? want : QStringList());
        menu->close();
    }

    void aMenuBuiltBeforeARetargetDoesNothing()
    {
        SettingsSandbox sandbox;
        sandbox.config().setSmallWindowControl(true);
        auto card = boundCard(s1);
        QMenu *menu = openHeaderMenu(*card);
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        for (QAction *action : actions) {
            QVERIFY(action->isEnabled());
        }
        QVERIFY(actions[0]->isCheckable());

        card->setSerial(s2);
        card->bindDevice(fake2);
        CardSignals signalsOf(card.get());
        for (QAction *action : actions) {
            action->trigger();
        }
        QCOMPARE(signalsOf.emitted(), QStringList());

        // Unbinding and binding the same serial again moves the generation too.
        QMenu *second = openHeaderMenu(*card);
        card->unbindDevice();
        card->bindDevice(fake2);
        for (QAction *action : second->actions()) {
            action->trigger();
        }
        QCOMPARE(signalsOf.emitted(), QStringList());
    }

    void titlesAndBadges()
    {
        VideoView card;
        QCOMPARE(card.titleText(), QStringLiteral("等待设备"));
        card.setSerial(s1);
        QCOMPARE(card.titleText(), s1);
        card.setSelectionOrder(true, 0);
        QCOMPARE(badge(card)->text(), QStringLiteral("1"));
        QVERIFY(!badge(card)->isHidden());
        QCOMPARE(card.selectionPosition(), 1);
        card.setSelectionOrder(false, 5);
        QCOMPARE(card.selectionPosition(), 0);
        QVERIFY(badge(card)->isHidden());

        card.setDeviceTitle(QStringLiteral("Pixel"), QStringLiteral("7"));
        QCOMPARE(badge(card)->text(), QStringLiteral("07"));
        QCOMPARE(badge(card)->accessibleName(), QStringLiteral("设备编号 07"));
        QCOMPARE(card.titleText(), QStringLiteral("7 · Pixel"));
        QCOMPARE(card.titleToolTip(), QStringLiteral("Pixel"));
        card.setDeviceTitle(QStringLiteral("Pixel"), QStringLiteral("A3"));
        QCOMPARE(badge(card)->text(), QStringLiteral("A3"));
        card.setDeviceTitle(QStringLiteral("Pixel"), QString());
        QVERIFY(badge(card)->isHidden());
        QCOMPARE(card.titleText(), QStringLiteral("Pixel"));
        card.setSelectionOrder(true, 4);
        QCOMPARE(badge(card)->text(), QStringLiteral("4"));
        QVERIFY(!badge(card)->isHidden());

        // A new serial clears the number.
        card.setDeviceTitle(QStringLiteral("Pixel"), QStringLiteral("3"));
        card.setSerial(s2);
        QCOMPARE(card.numberText(), QString());
        QVERIFY(badge(card)->isHidden());
    }

    void lostAndWaitingStates()
    {
        auto card = boundCard(s1);
        card->setConnectionLost(true, QStringLiteral("连接中断 · 点击重连"));
        QVERIFY(card->isConnectionLost());
        QCOMPARE(card->titleText(), QStringLiteral("连接中断 · 点击重连"));
        QVERIFY(!button(*card, "rotate")->isEnabled());
        QVERIFY(!button(*card, "open")->isEnabled());
        card->setConnectionLost(true, QString());
        QCOMPARE(card->titleText(), QStringLiteral("连接中断 · 点击重连"));
        // A frame clears the lost state and shows the serial again.
        const YuvTestFrame frame = yuvframes::blank(QSize(32, 32));
        QCOMPARE(fake1->deliverFrame(frame), 1);
        QVERIFY(!card->isConnectionLost());
        QCOMPARE(card->titleText(), s1);
        QVERIFY(button(*card, "rotate")->isEnabled());

        card->setMirroring(false);
        QVERIFY(card->isConnectionLost());
        QCOMPARE(card->titleText(), QStringLiteral("等待投屏 · 双击连接"));
        card->setMirroring(true);
        QVERIFY(!card->isConnectionLost());
        QCOMPARE(card->titleText(), s1);

        VideoView empty;
        QVERIFY(!button(empty, "rotate")->isEnabled());
        QVERIFY(!button(empty, "open")->isEnabled());
        QVERIFY(!button(empty, "remove")->isEnabled());
        QVERIFY(!button(empty, "main")->isEnabled());
    }

    void mainControlMark()
    {
        auto card = boundCard(s1);
        QToolButton *main = button(*card, "main");
        card->setMainControl(true);
        QCOMPARE(main->text(), QStringLiteral("主控中"));
        QCOMPARE(main->property("state").toInt(), 1);
        QVERIFY(main->isChecked());
        QCOMPARE(main->accessibleName(), QStringLiteral("当前主控"));
        card->setMainControl(false);
        QCOMPARE(main->text(), QStringLiteral("主控"));
        QCOMPARE(main->property("state").toInt(), 0);
        // Re-targeting reads the new serial's session.
        fake2->mainControl = true;
        card->setSerial(s2);
        QVERIFY(card->isMainControl());
        card->setSerial(QStringLiteral("S9"));
        QVERIFY(!card->isMainControl());
    }

    void sizesFollowWidthAndOrientation()
    {
        VideoView card;
        QCOMPARE(card.cardWidth(), 200);
        QCOMPARE(card.size(), QSize(210, 448));
        card.setLandscape(true);
        card.setLandscape(true);
        QCOMPARE(card.aspect(), 2.0f);
        QCOMPARE(card.size(), QSize(410, 248));
        card.setCardWidth(150);
        QCOMPARE(card.size(), QSize(310, 198));
        card.setLandscape(false);
        QCOMPARE(card.size(), QSize(160, 348));
    }

    void theCardWidthComesFromTheSettings()
    {
        SettingsSandbox sandbox;
        sandbox.config().setViewWidth(240);
        VideoView card;
        QCOMPARE(card.cardWidth(), 240);
        QCOMPARE(card.size(), QSize(250, 528));
    }

    void setLandscapeAsksTheSessionForAPicture()
    {
        auto card = boundCard(s1);
        const int before = fake1->frameRefreshRequests;
        card->setLandscape(true);
        QCOMPARE(fake1->frameRefreshRequests, before + 1);
    }

    void confinementIsReleasedWhenTheBindingEnds()
    {
        SettingsSandbox sandbox;
        sandbox.config().setSmallWindowControl(true);
        auto card = boundCard(s1);
        card->activateWindow();
        card->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        const YuvTestFrame frame = yuvframes::blank(QSize(32, 32));
        QCOMPARE(fake1->deliverFrame(frame), 1);
        QSignalSpy retention(card.get(), &VideoView::bindingRetentionChanged);
        fake1->requestCursorGrab(true);
        CursorCaptureOwner &owner = tap->captureOwner();
        QCOMPARE(owner.owner(), card.get());
        QCOMPARE(owner.rect(), card->cursorCaptureRect());
        QCOMPARE(retention.size(), 1);
        QVERIFY(card->hasActiveInput());

        card->setConnectionLost(true, QString());
        QVERIFY(!owner.isActive());
        QCOMPARE(retention.size(), 2);

        // A new wish is kept and taken up with the next frame.
        card->setConnectionLost(false, s1);
        fake1->requestCursorGrab(true);
        QVERIFY(owner.isActive());
        card->unbindDevice();
        QVERIFY(!owner.isActive());
        QCOMPARE(retention.size(), 4);
        // The stale binding cannot take it again.
        fake1->requestCursorGrab(true);
        QVERIFY(!owner.isActive());
    }
};

QTEST_MAIN(TestVideoView)
#include "tst_videoview.moc"
