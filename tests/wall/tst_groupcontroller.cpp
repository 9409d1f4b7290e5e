#include "groupfakes.h"
#include "recordingmousetap.h"
#include "settingssandbox.h"
#include "views/mousetap.h"
#include "views/toolform.h"
#include "views/videoform.h"
#include "views/videoview.h"
#include "wall/groupcontroller.h"
#include "wall/maincontrolcancel.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using GroupAction = std::function<void(FakeDevice &main, GroupController &group)>;
// The call a target writes down for the action, given its own frame size; empty: none.
using TargetCall = std::function<QString(const QSize &frame)>;
Q_DECLARE_METATYPE(GroupAction)
Q_DECLARE_METATYPE(TargetCall)

namespace {

const QString mainSerial = QStringLiteral("MAIN");
const QString bigSerial = QStringLiteral("BIG");
const QString freshSerial = QStringLiteral("FRESH"); // no frame yet
const QString flaggedSerial = QStringLiteral("FLAGGED"); // flagged main control itself
const QString goneSerial = QStringLiteral("GONE"); // no session
const QSize mainFrame(720, 1280);
const QSize bigFrame(1080, 1920);
const QSize shown(360, 640);

const QMouseEvent &press()
{
    static const QMouseEvent event(QEvent::MouseButtonPress, QPointF(180, 320), Qt::LeftButton,
                                   Qt::LeftButton, Qt::NoModifier);
    return event;
}

const QWheelEvent &wheel()
{
    static const QWheelEvent event(QPointF(90, 100), QPointF(90, 100), QPoint(), QPoint(0, 120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    return event;
}

const QKeyEvent &key()
{
    static const QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    return event;
}

QString withSizes(const QString &name, const QString &event, const QSize &frame)
{
    return QStringLiteral("%1(%2 frame=%3 show=%4)")
        .arg(name, event, FakeDevice::sizeText(frame), FakeDevice::sizeText(shown));
}

TargetCall same(const QString &call)
{
    return [call](const QSize &) { return call; };
}

} // namespace

class TestGroupController : public QObject
{
    Q_OBJECT

    std::unique_ptr<GroupFakeManage> manager;
    std::unique_ptr<GroupController> group;
    std::unique_ptr<RecordingMouseTap> tap;

    // Makes the serial's session main control as the main window does: every session's flag
    // first, then the controller for the phone that was main control before and the new one.
    void makeMainControl(const QString &serial)
    {
        QString before;
        const auto all = manager->devices();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            if (it.value()->isMainControl())
                before = it.key();
            it.value()->setMainControl(it.key() == serial);
        }
        if (!before.isEmpty() && before != serial)
            group->setMainControlDevice(before);
        if (!serial.isEmpty())
            group->setMainControlDevice(serial);
    }

    // A card bound to the serial's session and registered with the controller.
    std::unique_ptr<VideoView> registeredCard(const QString &serial)
    {
        auto card = std::make_unique<VideoView>();
        card->setSerial(serial);
        card->bindDevice(manager->fake(serial));
        group->cards().append(card.get());
        return card;
    }

    // Makes the card hold input that a release gives back: the cursor confinement.
    void holdInput(VideoView *card)
    {
        QVERIFY(tap->captureOwner().capture(card, QRect(0, 0, 10, 10)));
    }

private slots:
    void init()
    {
        manager = std::make_unique<GroupFakeManage>();
        group = std::make_unique<GroupController>(manager.get());
        tap = std::make_unique<RecordingMouseTap>();
    }

    void cleanup()
    {
        lmc::IDeviceManage::installTestManager(nullptr);
        group.reset();
        tap.reset();
        manager.reset();
    }

    void eachTargetRepeatsOnce_data()
    {
        QTest::addColumn<GroupAction>("action");
        QTest::addColumn<TargetCall>("targetCall");
        QTest::newRow("mouse") << GroupAction([](FakeDevice &m, GroupController &) {
            m.mouseEvent(&press(), mainFrame, shown);
        }) << TargetCall([](const QSize &frame) {
            return withSizes(QStringLiteral("mouseEvent"), FakeDevice::describe(&press()), frame);
        });
        QTest::newRow("wheel") << GroupAction([](FakeDevice &m, GroupController &) {
            m.wheelEvent(&wheel(), mainFrame, shown);
        }) << TargetCall([](const QSize &frame) {
            return withSizes(QStringLiteral("wheelEvent"), FakeDevice::describe(&wheel()), frame);
        });
        QTest::newRow("key") << GroupAction([](FakeDevice &m, GroupController &) {
            m.keyEvent(&key(), mainFrame, shown);
        }) << TargetCall([](const QSize &frame) {
            return withSizes(QStringLiteral("keyEvent"), FakeDevice::describe(&key()), frame);
        });
        const QList<QPair<const char *, void (lmc::IDevice::*)()>> plain = {
            {"sendBackKey", &lmc::IDevice::sendBackKey},
            {"sendHomeKey", &lmc::IDevice::sendHomeKey},
            {"sendMenuKey", &lmc::IDevice::sendMenuKey},
            {"sendAppSwitchKey", &lmc::IDevice::sendAppSwitchKey},
            {"sendPowerKey", &lmc::IDevice::sendPowerKey},
            {"sendVolumeUpKey", &lmc::IDevice::sendVolumeUpKey},
            {"sendVolumeDownKey", &lmc::IDevice::sendVolumeDownKey},
            {"sendCopyKey", &lmc::IDevice::sendCopyKey},
            {"sendCutKey", &lmc::IDevice::sendCutKey},
            {"expandNotificationPanel", &lmc::IDevice::expandNotificationPanel},
            {"collapsePanels", &lmc::IDevice::collapsePanels},
            {"pasteClipboard", &lmc::IDevice::pasteClipboard}};
        for (const auto &entry : plain) {
            const auto call = entry.second;
            QTest::newRow(entry.first)
                << GroupAction([call](FakeDevice &m, GroupController &) { (m.*call)(); })
                << same(QString::fromLatin1(entry.first) + QStringLiteral("()"));
        }
        QTest::newRow("screen off")
            << GroupAction([](FakeDevice &m, GroupController &) { m.setScreenPowerMode(false); })
            << same(QStringLiteral("setScreenPowerMode(0)"));
        QTest::newRow("back or screen on")
            << GroupAction([](FakeDevice &m, GroupController &) { m.sendBackOrScreenOn(true); })
            << same(QStringLiteral("sendBackOrScreenOn(1)"));
        QTest::newRow("paste text") << GroupAction([](FakeDevice &m, GroupController &) {
            m.pasteText(QStringLiteral("héllo"));
        }) << same(QStringLiteral("pasteText(héllo)"));
        QTest::newRow("send clipboard")
            << GroupAction([](FakeDevice &m, GroupController &) { m.sendClipboard(true); })
            << same(QStringLiteral("sendClipboard(1)"));
        // The main phone acts; nothing reaches a target.
        QTest::newRow("fetch clipboard")
            << GroupAction([](FakeDevice &m, GroupController &) { m.fetchDeviceClipboard(); })
            << TargetCall();
        QTest::newRow("screenshot") << GroupAction([](FakeDevice &m, GroupController &g) {
            m.screenshot();
            g.screenshot();
        }) << TargetCall();
        QTest::newRow("show touch") << GroupAction([](FakeDevice &m, GroupController &g) {
            m.showTouch(true);
            g.showTouch(true);
        }) << TargetCall();
        QTest::newRow("push") << GroupAction([](FakeDevice &m, GroupController &g) {
            m.pushFileRequest(QStringLiteral("/tmp/a"), QStringLiteral("/sdcard/a"));
            g.pushFileRequest(QStringLiteral("/tmp/a"), QStringLiteral("/sdcard/a"));
        }) << TargetCall();
        QTest::newRow("install") << GroupAction([](FakeDevice &m, GroupController &g) {
            m.installApkRequest(QStringLiteral("/tmp/a.apk"));
            g.installApkRequest(QStringLiteral("/tmp/a.apk"));
        }) << TargetCall();
    }

    void eachTargetRepeatsOnce()
    {
        QFETCH(GroupAction, action);
        QFETCH(TargetCall, targetCall);
        GroupFakeDevice *main = manager->add(mainSerial, mainFrame);
        GroupFakeDevice *big = manager->add(bigSerial, bigFrame);
        GroupFakeDevice *fresh = manager->add(freshSerial);
        GroupFakeDevice *flagged = manager->add(flaggedSerial, bigFrame);
        makeMainControl(mainSerial);
        flagged->mainControl = true;
        group->setTargetSerials({freshSerial, goneSerial, mainSerial, flaggedSerial, bigSerial});
        QStringList order;
        OrderObserver freshOrder(freshSerial, &order), bigOrder(bigSerial, &order);
        fresh->registerObserver(&freshOrder);
        big->registerObserver(&bigOrder);
        for (GroupFakeDevice *fake : {main, big, fresh, flagged})
            fake->calls.clear();

        action(*main, *group);

        // The main phone acted once, by itself.
        QCOMPARE(main->calls.size(), 1);
        QCOMPARE(flagged->calls, QStringList());
        if (!targetCall) {
            QCOMPARE(big->calls, QStringList());
            QCOMPARE(fresh->calls, QStringList());
            QCOMPARE(order, QStringList());
        } else {
            QCOMPARE(big->calls, QStringList {targetCall(bigFrame)});
            // Before its first frame a session reports an invalid size, and that is what goes.
            QCOMPARE(fresh->calls, QStringList {targetCall(QSize())});
            QCOMPARE(order, (QStringList {freshSerial, bigSerial}));
        }
        fresh->unregisterObserver(&freshOrder);
        big->unregisterObserver(&bigOrder);
    }

    void withoutMainControlOrTargetsNothingRepeats()
    {
        GroupFakeDevice *main = manager->add(mainSerial, mainFrame);
        GroupFakeDevice *big = manager->add(bigSerial, bigFrame);
        group->setTargetSerials({bigSerial});
        main->sendBackKey();
        QCOMPARE(big->callsOf(QStringLiteral("send")), QStringList());

        makeMainControl(mainSerial);
        group->setTargetSerials({});
        main->sendBackKey();
        QCOMPARE(main->callsOf(QStringLiteral("sendBackKey")).size(), 2);
        QCOMPARE(big->callsOf(QStringLiteral("send")), QStringList());

        // Cleared main control stops the repeats.
        group->setTargetSerials({bigSerial});
        makeMainControl(QString());
        group->setMainControlDevice(mainSerial);
        main->sendHomeKey();
        QCOMPARE(big->callsOf(QStringLiteral("send")), QStringList());
        QCOMPARE(manager->observing(group.get()), QStringList());
    }

    void membersAreAddedOnceAndSignalOncePerCall()
    {
        QSignalSpy changed(group.get(), &GroupController::deviceCountChanged);
        group->addDevice(QStringLiteral("A"));
        group->addDevice(QStringLiteral("A"));
        QCOMPARE(changed.size(), 1);
        group->addDevices({});
        group->addDevices({QStringLiteral("A")});
        QCOMPARE(changed.size(), 1);
        group->addDevices({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")});
        QCOMPARE(changed.size(), 2);
        QCOMPARE(group->memberSerials(),
                 (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

        // One serial in both lists leaves and comes back last.
        group->updateDevices({QStringLiteral("A")}, {QStringLiteral("A")});
        QCOMPARE(changed.size(), 3);
        QCOMPARE(group->memberSerials(),
                 (QStringList {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
        group->updateDevices({QStringLiteral("B")}, {QStringLiteral("X")});
        QCOMPARE(changed.size(), 3);

        group->removeDevice(QStringLiteral("X"));
        group->removeDevices({});
        QCOMPARE(changed.size(), 3);
        group->removeDevices({QStringLiteral("B"), QStringLiteral("A")});
        QCOMPARE(changed.size(), 4);
        QCOMPARE(group->memberSerials(), QStringList {QStringLiteral("C")});
        QVERIFY(group->containsDevice(QStringLiteral("C")));
        QVERIFY(!group->containsDevice(QStringLiteral("A")));
        QCOMPARE(group->memberCount(), 1);
        group->removeDevice(QStringLiteral("C"));
        QCOMPARE(changed.size(), 5);
        QCOMPARE(group->memberCount(), 0);
    }

    void aRemovalReleasesHeldInputFirst()
    {
        manager->add(mainSerial, mainFrame);
        manager->add(bigSerial, bigFrame);
        group->addDevices({mainSerial, bigSerial});
        auto first = registeredCard(mainSerial);
        auto holding = registeredCard(bigSerial);
        holdInput(holding.get());
        QList<bool> memberAtRelease;
        connect(holding.get(), &VideoView::bindingRetentionChanged, this,
                [&] { memberAtRelease.append(group->containsDevice(mainSerial)); });

        // Not a member: nothing is released.
        group->removeDevice(goneSerial);
        QVERIFY(tap->captureOwner().isActive());

        group->removeDevice(mainSerial);
        QVERIFY(!tap->captureOwner().isActive());
        QCOMPARE(memberAtRelease, QList<bool> {true});
    }

    void removingTheMainPhoneSwitchesItsMainControlOff()
    {
        GroupFakeDevice *main = manager->add(mainSerial, mainFrame);
        GroupFakeDevice *big = manager->add(bigSerial, bigFrame);
        FakeWindow window;
        window.shown = mainSerial;
        group->setDeviceWindow(&window);
        group->addDevices({mainSerial, bigSerial});
        group->setTargetSerials({mainSerial, bigSerial});
        auto card = registeredCard(mainSerial);
        auto other = registeredCard(bigSerial);
        makeMainControl(mainSerial);
        card->setMainControl(true);
        QVERIFY(window.mainControl);
        QCOMPARE(manager->observing(group.get()), QStringList {mainSerial});
        QVERIFY(big->isDeviceClipboardIgnored());

        // Removing another member leaves main control alone.
        group->removeDevice(bigSerial);
        QVERIFY(main->isMainControl());
        QVERIFY(window.mainControl);

        group->removeDevice(mainSerial);
        QVERIFY(!main->isMainControl());
        QCOMPARE(manager->observing(group.get()), QStringList());
        QVERIFY(!card->isMainControl());
        QVERIFY(!window.mainControl);
        QVERIFY(!big->isDeviceClipboardIgnored());
        main->sendBackKey();
        QCOMPARE(big->callsOf(QStringLiteral("sendBackKey")), QStringList());
    }

    void anEqualTargetListReleasesNothing()
    {
        manager->add(mainSerial, mainFrame);
        auto card = registeredCard(mainSerial);
        group->setTargetSerials({mainSerial, bigSerial});
        holdInput(card.get());
        QStringList targetsAtRelease;
        connect(card.get(), &VideoView::bindingRetentionChanged, this,
                [&] { targetsAtRelease = group->targetSerials(); });

        group->setTargetSerials({mainSerial, bigSerial});
        QVERIFY(tap->captureOwner().isActive());
        QCOMPARE(targetsAtRelease, QStringList());

        group->setTargetSerials({bigSerial, mainSerial});
        QVERIFY(!tap->captureOwner().isActive());
        QCOMPARE(targetsAtRelease, (QStringList {mainSerial, bigSerial}));
        QCOMPARE(group->targetSerials(), (QStringList {bigSerial, mainSerial}));
    }

    void atMostOneSessionCarriesTheController()
    {
        const QStringList serials = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D")};
        for (const QString &serial : serials)
            manager->add(serial, mainFrame);
        FakeWindow window;
        group->setDeviceWindow(&window);
        QRandomGenerator random(31);
        for (int step = 0; step < 400; ++step) {
            const QString serial = serials.at(random.bounded(serials.size()));
            window.shown = serials.at(random.bounded(serials.size()));
            // Flags set by the main window's way, or by anybody else in between.
            if (random.bounded(2) == 0) {
                makeMainControl(random.bounded(5) == 0 ? QString() : serial);
            } else {
                manager->fake(serial)->mainControl = random.bounded(2) == 0;
                group->setMainControlDevice(serial);
            }
            const QStringList observing = manager->observing(group.get());
            QVERIFY2(observing.size() <= 1, qPrintable(observing.join(QLatin1Char(','))));
            if (!observing.isEmpty())
                QVERIFY(group->observedSession() == manager->fake(observing.first()));
        }
        // A serial without a session changes nothing.
        makeMainControl(QStringLiteral("B"));
        group->setMainControlDevice(goneSerial);
        QCOMPARE(manager->observing(group.get()), QStringList {QStringLiteral("B")});
    }

    void settingMainControlMarksTheWindowAndClearsTheOthers()
    {
        GroupFakeDevice *a = manager->add(QStringLiteral("A"), mainFrame);
        GroupFakeDevice *b = manager->add(QStringLiteral("B"), mainFrame);
        auto cardA = registeredCard(QStringLiteral("A"));
        auto cardB = registeredCard(QStringLiteral("B"));
        auto window = std::make_unique<FakeWindow>();
        window->shown = QStringLiteral("A");
        group->setDeviceWindow(window.get());

        makeMainControl(QStringLiteral("A"));
        QVERIFY(window->mainControl);
        cardA->setMainControl(true);
        // B flagged by someone else, then followed: A loses flag, observer and marks.
        b->mainControl = true;
        group->setMainControlDevice(QStringLiteral("B"));
        QVERIFY(!a->isMainControl());
        QVERIFY(!cardA->isMainControl());
        QVERIFY(!window->mainControl);
        QCOMPARE(manager->observing(group.get()), QStringList {QStringLiteral("B")});

        // A window that is gone is skipped.
        window.reset();
        QVERIFY(!group->deviceWindow());
        makeMainControl(QStringLiteral("A"));
        QCOMPARE(manager->observing(group.get()), QStringList {QStringLiteral("A")});
        // A card that is gone is skipped, even when its session still names it.
        void *stale = cardA.get();
        cardA.reset();
        manager->fake(QStringLiteral("A"))->setAttachment(QStringLiteral("view"), stale);
        makeMainControl(QStringLiteral("B"));
        QCOMPARE(manager->observing(group.get()), QStringList {QStringLiteral("B")});
    }

    void targetsDropTheirClipboardWhileRepeating()
    {
        GroupFakeDevice *main = manager->add(mainSerial, mainFrame);
        GroupFakeDevice *big = manager->add(bigSerial, bigFrame);
        GroupFakeDevice *fresh = manager->add(freshSerial);
        group->setTargetSerials({mainSerial, bigSerial, freshSerial});
        // A selection alone repeats nothing, so it drops nothing.
        QVERIFY(!big->isDeviceClipboardIgnored());

        makeMainControl(mainSerial);
        QVERIFY(!main->isDeviceClipboardIgnored());
        QVERIFY(big->isDeviceClipboardIgnored());
        QVERIFY(fresh->isDeviceClipboardIgnored());

        group->setTargetSerials({mainSerial, bigSerial});
        QVERIFY(big->isDeviceClipboardIgnored());
        QVERIFY(!fresh->isDeviceClipboardIgnored());

        // A target whose session starts later drops from its start.
        group->setTargetSerials({mainSerial, bigSerial, goneSerial});
        GroupFakeDevice *late = manager->add(goneSerial, mainFrame);
        emit manager->deviceConnected(true, goneSerial, QStringLiteral("late"), mainFrame);
        QVERIFY(late->isDeviceClipboardIgnored());

        // The main phone moves to a target: the old main phone now repeats, the new one not.
        makeMainControl(bigSerial);
        QVERIFY(main->isDeviceClipboardIgnored());
        QVERIFY(!big->isDeviceClipboardIgnored());
        const int switches = main->clipboardSwitches;

        // The main-control session ends: nothing repeats any more.
        manager->remove(bigSerial);
        emit manager->deviceDisconnected(bigSerial);
        QVERIFY(!main->isDeviceClipboardIgnored());
        QVERIFY(!late->isDeviceClipboardIgnored());
        QCOMPARE(main->clipboardSwitches, switches + 1);
    }

    void cancellingInTheWindow_data()
    {
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("flagged");
        QTest::addColumn<QString>("windowShows");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<bool>("windowMarkAfter");
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        QTest::newRow("remembered, trimmed")
            << QStringLiteral(" A ") << a << QString() << a << QStringList {QString()} << true;
        QTest::newRow("flagged but not remembered")
            << b << a << b << a << QStringList {QString()} << true;
        QTest::newRow("not main control, shown") << b << a << a << b << QStringList() << false;
        QTest::newRow("not main control, not shown") << b << a << a << a << QStringList() << true;
        QTest::newRow("no session")
            << QStringLiteral("Z") << a << a << QStringLiteral("Z") << QStringList() << false;
        QTest::newRow("empty") << QStringLiteral("  ") << QString() << QString() << QString()
                               << QStringList() << true;
    }

    void cancellingInTheWindow()
    {
        QFETCH(QString, cancelled);
        QFETCH(QString, remembered);
        QFETCH(QString, flagged);
        QFETCH(QString, windowShows);
        QFETCH(QStringList, switches);
        QFETCH(bool, windowMarkAfter);
        for (const QString &serial : {QStringLiteral("A"), QStringLiteral("B")})
            manager->add(serial, mainFrame)->mainControl = serial == flagged;
        FakeWindow window;
        window.shown = windowShows;
        window.mainControl = true;
        group->setDeviceWindow(&window);
        QStringList asked;
        const MainControlCancel cancel(
            group.get(), [&] { return remembered; },
            [&](const QString &serial) { asked.append(serial); });

        cancel.onMainControlCancelled(cancelled);
        QCOMPARE(asked, switches);
        QCOMPARE(window.mainControl, windowMarkAfter);
    }

    void theDeviceWindowShowsMainControlAndCancelsIt()
    {
        SettingsSandbox settings;
        lmc::IDeviceManage::installTestManager(manager.get());
        GroupFakeDevice *a = manager->add(QStringLiteral("A"), mainFrame);
        GroupFakeDevice *b = manager->add(QStringLiteral("B"), mainFrame);
        auto form = std::make_unique<VideoForm>();
        form->setSerial(QStringLiteral("A"));
        group->setDeviceWindow(form.get());
        QString remembered;
        QStringList asked;
        const MainControlCancel cancel(
            group.get(), [&] { return remembered; },
            [&](const QString &serial) {
                asked.append(serial);
                remembered = serial;
                makeMainControl(serial);
            });
        connect(form.get(), &VideoForm::mainControlCancelled, this,
                [&](const QString &serial) { cancel.onMainControlCancelled(serial); });

        remembered = QStringLiteral("A");
        makeMainControl(QStringLiteral("A"));
        QVERIFY(form->toolForm()->mainControlFlag());
        b->mainControl = true;
        group->setMainControlDevice(QStringLiteral("B"));
        QVERIFY(!form->toolForm()->mainControlFlag());
        makeMainControl(QStringLiteral("A"));
        QVERIFY(form->toolForm()->mainControlFlag());

        // The strip's button while A is main control: main control ends for every phone.
        auto *button = qobject_cast<QAbstractButton *>(
            form->toolForm()->findStripButton(QStringLiteral("groupControlBtn")));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked, QStringList {QString()});
        QVERIFY(!a->isMainControl());
        QVERIFY(!form->toolForm()->mainControlFlag());
        QCOMPARE(manager->observing(group.get()), QStringList());

        // A window that is gone is skipped.
        form.reset();
        QVERIFY(!group->deviceWindow());
        makeMainControl(QStringLiteral("A"));
        QCOMPARE(manager->observing(group.get()), QStringList {QStringLiteral("A")});
    }

    void theRegistryKeepsTheWallsOrder()
    {
        auto a = std::make_unique<VideoView>();
        auto b = std::make_unique<VideoView>();
        auto c = std::make_unique<VideoView>();
        CardRegistry &cards = group->cards();
        QVERIFY(cards.append(a.get()));
        QVERIFY(!cards.append(a.get()));
        QVERIFY(!cards.append(nullptr));
        cards.append(b.get());
        cards.append(c.get());
        cards.replaceOrder({c.get(), a.get(), b.get()});
        b.reset();

        // The walk skips the gone card and may change the registry as it goes.
        QList<VideoView *> walked;
        group->forEachDeviceCard([&](QPointer<VideoView> card) {
            walked.append(card.data());
            cards.clear();
        });
        QCOMPARE(walked, (QList<VideoView *> {c.get(), a.get()}));
        QVERIFY(cards.isEmpty());

        cards.append(a.get());
        cards.append(c.get());
        QCOMPARE(cards.takeLast().data(), c.get());
        QVERIFY(cards.remove(a.get()));
        QVERIFY(!cards.remove(a.get()));
        QVERIFY(cards.takeLast().isNull());
    }
};

QTEST_MAIN(TestGroupController)
#include "tst_groupcontroller.moc"
