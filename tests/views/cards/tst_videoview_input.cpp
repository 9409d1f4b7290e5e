#include "app/config.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "modifieroverride.h"
#include "recordingmousetap.h"
#include "settingssandbox.h"
#include "views/heldinput.h"
#include "views/qyuvopenglwidget.h"
#include "views/videoview.h"
#include "yuvframes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using CardAction = std::function<void(VideoView &)>;
Q_DECLARE_METATYPE(CardAction)

namespace {

const QString s1 = QStringLiteral("S1");
const QString s2 = QStringLiteral("S2");

// The card signals other than bindingRetentionChanged, by name, in emission order.
class SignalLog : public QObject
{
public:
    explicit SignalLog(VideoView *card)
    {
        auto add = [this](const char *name) { names.append(QString::fromLatin1(name)); };
        connect(card, &VideoView::dropFiles, this, [add] { add("dropFiles"); });
        connect(card, &VideoView::orientationChangeRequested, this,
                [add] { add("orientationChangeRequested"); });
        connect(card, &VideoView::controlRequested, this, [add] { add("controlRequested"); });
        connect(card, &VideoView::mainControlRequested, this,
                [add] { add("mainControlRequested"); });
        connect(card, &VideoView::reorderRequested, this, [add] { add("reorderRequested"); });
        connect(card, &VideoView::reconnectRequested, this, [add] { add("reconnectRequested"); });
        connect(card, &VideoView::removeRequested, this, [add] { add("removeRequested"); });
        connect(card, &VideoView::canvasSelectRequested, this,
                [this, add](const QString &, Qt::KeyboardModifiers modifiers) {
                    add("canvasSelectRequested");
                    selectModifiers = modifiers;
                });
        connect(card, &VideoView::openForm, this, [add] { add("openForm"); });
    }

    QStringList names;
    Qt::KeyboardModifiers selectModifiers;
};

// Key events as an observer of the session sees them, every native field included.
class KeyRecorder : public lmc::DeviceObserver
{
public:
    void keyEvent(const QKeyEvent *event, const QSize &frameSize, const QSize &showSize) override
    {
        keys.append(QStringLiteral("%1 key=%2 mod=%3 scan=%4 vk=%5 nmod=%6 text=%7 %8 %9")
                        .arg(event->type() == QEvent::KeyPress ? "press" : "release")
                        .arg(event->key())
                        .arg(int(event->modifiers()))
                        .arg(event->nativeScanCode())
                        .arg(event->nativeVirtualKey())
                        .arg(event->nativeModifiers())
                        .arg(event->text(), FakeDevice::sizeText(frameSize),
                             FakeDevice::sizeText(showSize)));
    }
    void mouseEvent(const QMouseEvent *event, const QSize &, const QSize &) override
    {
        mice.append(QStringLiteral("%1 button=%2 buttons=%3")
                        .arg(int(event->type()))
                        .arg(int(event->button()))
                        .arg(int(event->buttons())));
    }

    QStringList keys;
    QStringList mice;
};

QKeyEvent keyWithNativeCodes(QEvent::Type type, int key, bool autoRepeat = false)
{
    return QKeyEvent(type, key, Qt::ShiftModifier, 38, 0x61, 0x11, QStringLiteral("A"), autoRepeat,
                     1);
}

} // namespace

// Device card input and its drops, offscreen over the view test kit.
class TestVideoViewInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeDeviceManage> manager;
    std::unique_ptr<RecordingMouseTap> tap;
    std::unique_ptr<SettingsSandbox> sandbox;
    std::unique_ptr<ModifierOverride> modifiers;
    std::unique_ptr<QWidget> window;
    QLineEdit *elsewhere = nullptr;
    VideoView *card = nullptr;
    FakeDevice *fake1 = nullptr;
    FakeDevice *fake2 = nullptr;

    void setControl(bool on) { sandbox->config().setSmallWindowControl(on); }

    // The card in an active window beside a line edit, bound as the wall binds it and showing
    // a first picture; the focus is in the line edit.
    bool makeLiveCard(bool withFrame = true)
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 520);
        card = new VideoView(window.get());
        card->setCardWidth(200);
        card->setSerial(s1);
        card->setDeviceTitle(s1, QStringLiteral("1"));
        card->setConnectionLost(false, s1);
        card->bindDevice(manager->device(s1));
        elsewhere = new QLineEdit(window.get());
        elsewhere->move(300, 10);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            return false;
        }
        elsewhere->setFocus();
        if (withFrame) {
            fake1->runPacingPass();
            if (fake1->deliverFrame(yuvframes::blank(QSize(72, 128))) != 1) {
                return false;
            }
        }
        return true;
    }

    QWidget *header() { return card->findChild<QWidget *>(QStringLiteral("videoCardHeader")); }
    QYUVOpenGLWidget *video() { return card->findChild<QYUVOpenGLWidget *>(); }
    // A point of the header's background, left of its buttons.
    QPoint headerPoint() { return QPoint(40, 15); }
    QPoint videoPoint() { return video()->rect().center(); }
    // The card's own area below the header: placeholder or picture.
    QPoint bodyPoint() { return QPoint(card->width() / 2, card->height() / 2); }

    bool cardHasFocus() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == card || card->isAncestorOf(focus));
    }

    // Holds the left button on the video and a key, for the release tests.
    void holdButtonAndKey()
    {
        setControl(true);
        QTest::mousePress(video(), Qt::LeftButton, Qt::NoModifier, videoPoint());
        QKeyEvent press = keyWithNativeCodes(QEvent::KeyPress, Qt::Key_A);
        QCoreApplication::sendEvent(card, &press);
    }

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<Qt::KeyboardModifiers>(); }

    void init()
    {
        sandbox = std::make_unique<SettingsSandbox>();
        manager = std::make_unique<FakeDeviceManage>();
        manager->install();
        fake1 = manager->addFake(s1);
        fake2 = manager->addFake(s2);
        tap = std::make_unique<RecordingMouseTap>();
        modifiers = std::make_unique<ModifierOverride>(Qt::NoModifier);
    }

    void cleanup()
    {
        window.reset();
        card = nullptr;
        modifiers.reset();
        tap.reset();
        manager.reset();
        sandbox.reset();
    }

    void aSelectingClickDoesNothingElse_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("eventModifiers");
        QTest::addColumn<int>("physical");
        QTest::addColumn<int>("expected");
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        for (const QString place : {"video", "header"}) {
            QTest::addRow("%s, Ctrl in the event", qPrintable(place)) << place << ctrl << 0 << ctrl;
            QTest::addRow("%s, Shift in the event", qPrintable(place))
                << place << shift << 0 << shift;
            QTest::addRow("%s, Ctrl held only", qPrintable(place)) << place << 0 << ctrl << ctrl;
            QTest::addRow("%s, Shift held only", qPrintable(place)) << place << 0 << shift << shift;
        }
    }

    void aSelectingClickDoesNothingElse()
    {
        QFETCH(QString, place);
        QFETCH(int, eventModifiers);
        QFETCH(int, physical);
        QFETCH(int, expected);
        setControl(true);
        QVERIFY(makeLiveCard());
        SignalLog log(card);
        modifiers->set(Qt::KeyboardModifiers(physical));
        QWidget *target =
            place == QLatin1String("video") ? static_cast<QWidget *>(video()) : header();
        const QPoint at = place == QLatin1String("video") ? videoPoint() : headerPoint();
        const auto mods = Qt::KeyboardModifiers(eventModifiers);
        QTest::mousePress(target, Qt::LeftButton, mods, at);
        QCOMPARE(log.names, QStringList {"canvasSelectRequested"});
        QCOMPARE(int(log.selectModifiers), expected);
        QVERIFY(!cardHasFocus());
        QVERIFY(!card->isDragArmed());
        QTest::mouseMove(target, at + QPoint(30, 30));
        QTest::mouseRelease(target, Qt::LeftButton, mods, at + QPoint(30, 30));
        QCOMPARE(fake1->calls, QStringList());
        QCOMPARE(log.names, QStringList {"canvasSelectRequested"});
    }

    void aLeftPressFollowsSmallWindowControlAndTheSession_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("forwarded");
        QTest::addColumn<bool>("armed");

        const QStringList select {"canvasSelectRequested"};
        const QStringList selectReconnect {"canvasSelectRequested", "reconnectRequested"};
        const QStringList reconnect {"reconnectRequested"};
        const QStringList controlTwice {"controlRequested", "controlRequested"};
        const QStringList controlReconnect {"controlRequested", "reconnectRequested"};
        const QStringList control {"controlRequested"};

        QTest::newRow("video, off, live")
            << "video" << false << "live" << select << false << false << false;
        QTest::newRow("video, off, lost")
            << "video" << false << "lost" << select << false << false << false;
        QTest::newRow("video, off, none")
            << "video" << false << "none" << select << false << false << false;
        QTest::newRow("video, on, live")
            << "video" << true << "live" << controlTwice << true << true << false;
        QTest::newRow("video, on, lost")
            << "video" << true << "lost" << controlReconnect << true << false << false;
        QTest::newRow("video, on, none")
            << "video" << true << "none" << controlReconnect << true << false << false;
        for (const QString place : {"header", "placeholder"}) {
            const QByteArray p = place.toLatin1();
            QTest::addRow("%s, off, live", p.data())
                << place << false << "live" << select << true << false << true;
            QTest::addRow("%s, off, lost", p.data())
                << place << false << "lost" << selectReconnect << false << false << false;
            QTest::addRow("%s, off, none", p.data())
                << place << false << "none" << selectReconnect << false << false << false;
            QTest::addRow("%s, on, live", p.data())
                << place << true << "live" << control << true << false << true;
            QTest::addRow("%s, on, lost", p.data())
                << place << true << "lost" << reconnect << false << false << false;
            QTest::addRow("%s, on, none", p.data())
                << place << true << "none" << reconnect << false << false << false;
        }
    }

    void aLeftPressFollowsSmallWindowControlAndTheSession()
    {
        QFETCH(QString, place);
        QFETCH(bool, control);
        QFETCH(QString, state);
        QFETCH(QStringList, expected);
        QFETCH(bool, focus);
        QFETCH(bool, forwarded);
        QFETCH(bool, armed);

        setControl(control);
        // The placeholder shows until the first picture.
        QVERIFY(makeLiveCard(place != QLatin1String("placeholder")));
        if (state == QLatin1String("lost")) {
            card->setConnectionLost(true, QString());
        } else if (state == QLatin1String("none")) {
            manager->removeFake(s1);
            fake1 = nullptr;
        }
        QWidget *target = card;
        QPoint at = bodyPoint();
        if (place == QLatin1String("video")) {
            QVERIFY(video()->isVisible());
            target = video();
            at = videoPoint();
        } else if (place == QLatin1String("header")) {
            target = header();
            at = headerPoint();
        } else {
            QVERIFY(!video()->isVisible());
        }
        SignalLog log(card);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(log.names, expected);
        QCOMPARE(cardHasFocus(), focus);
        QCOMPARE(card->isDragArmed(), armed);
        if (fake1) {
            QCOMPARE(fake1->callsOf(QStringLiteral("mouseEvent")).size(), forwarded ? 1 : 0);
            QCOMPARE(fake1->calls.size(), forwarded ? 1 : 0);
        }
        QCOMPARE(card->heldInput().buttons(), forwarded ? Qt::LeftButton : Qt::NoButton);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(card->heldInput().isEmpty());
        QVERIFY(!card->isDragArmed());
        if (fake1) {
            QCOMPARE(fake1->callsOf(QStringLiteral("mouseEvent")).size(), forwarded ? 2 : 0);
        }
    }

    void rightAndMiddlePresses_data()
    {
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("keymap");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("expected");
        const int right = int(Qt::RightButton);
        const int middle = int(Qt::MiddleButton);
        const QStringList back {"sendBackKey()"};
        const QStringList home {"sendHomeKey()"};
        const QStringList press {"mouseEvent(type=2"};
        QTest::newRow("right, off") << false << false << "video" << right << back;
        QTest::newRow("right, on") << true << false << "video" << right << back;
        QTest::newRow("right, off, card body") << false << false << "body" << right << back;
        QTest::newRow("right, header") << true << false << "header" << right << QStringList();
        QTest::newRow("right, key map, off") << false << true << "video" << right << QStringList();
        QTest::newRow("right, key map, on") << true << true << "video" << right << press;
        QTest::newRow("middle, on") << true << false << "video" << middle << home;
        QTest::newRow("middle, off") << false << false << "video" << middle << QStringList();
        QTest::newRow("middle, key map, on") << true << true << "video" << middle << press;
    }

    void rightAndMiddlePresses()
    {
        QFETCH(bool, control);
        QFETCH(bool, keymap);
        QFETCH(QString, place);
        QFETCH(int, button);
        QFETCH(QStringList, expected);
        setControl(control);
        QVERIFY(makeLiveCard());
        fake1->customKeymap = keymap;
        QWidget *target = place == QLatin1String("video") ? static_cast<QWidget *>(video())
            : place == QLatin1String("header")            ? header()
                                                          : card;
        const QPoint at = place == QLatin1String("video") ? videoPoint()
            : place == QLatin1String("header")            ? headerPoint()
                                                          : QPoint(2, card->height() - 2);
        SignalLog log(card);
        QTest::mousePress(target, Qt::MouseButton(button), Qt::NoModifier, at);
        QCOMPARE(fake1->calls.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(fake1->calls[i].startsWith(expected[i]), qPrintable(fake1->calls[i]));
        }
        QCOMPARE(log.names, QStringList());
        QVERIFY(!cardHasFocus());
    }

    void heldInputReleasesInOrderBeforeAPressOnAnotherSession()
    {
        KeyRecorder first;
        KeyRecorder second;
        fake1->registerObserver(&first);
        fake2->registerObserver(&second);
        HeldInput held;
        const QSize frame(720, 1280);
        const QSize shown(100, 200);
        auto press = [&](FakeDevice *target, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QMouseEvent event(QEvent::MouseButtonPress, QPointF(150, -5), button, buttons,
                                    Qt::NoModifier);
            held.forwardMouse(target, &event, frame, shown);
        };
        press(fake1, Qt::MiddleButton, Qt::MiddleButton);
        press(fake1, Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton);
        press(fake1, Qt::RightButton, Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
        for (int key : {Qt::Key_Z, Qt::Key_A}) {
            const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString());
            held.forwardKey(fake1, &event, frame, shown);
        }
        // Positions of a gesture are limited to the shown size.
        QCOMPARE(held.lastPosition(), QPointF(100, 0));
        first.mice.clear();
        first.keys.clear();

        press(fake2, Qt::LeftButton, Qt::LeftButton);
        const QString release = QString::number(int(QEvent::MouseButtonRelease));
        QCOMPARE(first.mice,
                 (QStringList {release + " button=1 buttons=6", release + " button=2 buttons=4",
                               release + " button=4 buttons=0"}));
        QCOMPARE(first.keys.size(), 2);
        QVERIFY(first.keys[0].startsWith(QStringLiteral("release key=%1 ").arg(Qt::Key_A)));
        QVERIFY(first.keys[1].startsWith(QStringLiteral("release key=%1 ").arg(Qt::Key_Z)));
        QCOMPARE(second.mice, QStringList {QStringLiteral("2 button=1 buttons=1")});
        QCOMPARE(held.mouseTarget(), fake2);
        QVERIFY(!held.holdsKeys());
        fake1->unregisterObserver(&first);
        fake2->unregisterObserver(&second);
    }

    void heldKeysGoToTheSessionOfTheirFirstPress()
    {
        KeyRecorder first;
        fake1->registerObserver(&first);
        HeldInput held;
        const QSize frame(720, 1280);
        const QSize shown(100, 200);
        // A release without press, and an automatic repeat without press, go nowhere.
        const QKeyEvent lone(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
        held.forwardKey(fake1, &lone, frame, shown);
        const QKeyEvent loneRepeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QString(), true);
        held.forwardKey(fake1, &loneRepeat, frame, shown);
        QCOMPARE(first.keys, QStringList());

        const QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
        held.forwardKey(fake1, &press, frame, shown);
        // Repeats and the release go to the first session with its sizes, whatever is bound.
        const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QString(), true);
        held.forwardKey(fake2, &repeat, QSize(1, 1), QSize(1, 1));
        const QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
        held.forwardKey(nullptr, &release, QSize(), QSize());
        QCOMPARE(first.keys.size(), 3);
        for (const QString &line : first.keys) {
            QVERIFY2(line.endsWith(QStringLiteral("720x1280 100x200")), qPrintable(line));
        }
        QCOMPARE(fake2->calls, QStringList());
        QVERIFY(held.isEmpty());

        // A mouse target that died: the buttons are simply forgotten.
        const QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
        held.forwardMouse(fake2, &down, frame, shown);
        manager->removeFake(s2);
        const QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
        held.forwardMouse(nullptr, &up, frame, shown);
        QVERIFY(held.isEmpty());
        fake1->unregisterObserver(&first);
    }

    void focusOutReleasesAHeldKeyAndDropsItsLaterRelease()
    {
        setControl(true);
        QVERIFY(makeLiveCard());
        KeyRecorder recorder;
        fake1->registerObserver(&recorder);
        card->setFocus();
        QSignalSpy retention(card, &VideoView::bindingRetentionChanged);
        QKeyEvent press = keyWithNativeCodes(QEvent::KeyPress, Qt::Key_A);
        QCoreApplication::sendEvent(card, &press);
        QVERIFY(card->hasActiveInput());
        QCOMPARE(retention.size(), 0);
        elsewhere->setFocus();
        QCOMPARE(retention.size(), 1);
        const QString sizes = FakeDevice::sizeText(QSize(72, 128)) + QLatin1Char(' ')
            + FakeDevice::sizeText(video()->size());
        const QString fields = QStringLiteral("key=%1 mod=%2 scan=38 vk=97 nmod=17 text=A ")
                                   .arg(Qt::Key_A)
                                   .arg(int(Qt::ShiftModifier));
        QCOMPARE(recorder.keys,
                 (QStringList {"press " + fields + sizes, "release " + fields + sizes}));
        QKeyEvent later = keyWithNativeCodes(QEvent::KeyRelease, Qt::Key_A);
        QCoreApplication::sendEvent(card, &later);
        QCOMPARE(recorder.keys.size(), 2);
        // Focus out with nothing held says nothing.
        card->setFocus();
        retention.clear();
        elsewhere->setFocus();
        QCOMPARE(retention.size(), 0);
        fake1->unregisterObserver(&recorder);
    }

    void everyEndOfTheBindingReleases_data()
    {
        QTest::addColumn<CardAction>("trigger");
        QTest::newRow("hidden") << CardAction([](VideoView &c) { c.hide(); });
        QTest::newRow("window deactivated") << CardAction([](VideoView &c) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(&c, &deactivate);
        });
        QTest::newRow("unbound") << CardAction([](VideoView &c) { c.unbindDevice(); });
        QTest::newRow("re-targeted") << CardAction([this](VideoView &c) {
            c.setSerial(s2);
            c.bindDevice(fake2);
        });
        QTest::newRow("connection lost")
            << CardAction([](VideoView &c) { c.setConnectionLost(true, QString()); });
        QTest::newRow("main control unavailable")
            << CardAction([](VideoView &c) { c.setMainControlAvailable(false); });
        QTest::newRow("asked by the wall")
            << CardAction([](VideoView &c) { c.releaseHeldInput(); });
    }

    void everyEndOfTheBindingReleases()
    {
        QFETCH(CardAction, trigger);
        QVERIFY(makeLiveCard());
        holdButtonAndKey();
        QCOMPARE(card->heldInput().buttons(), Qt::LeftButton);
        QVERIFY(card->heldInput().holdsKey(Qt::Key_A));
        fake1->calls.clear();
        QSignalSpy retention(card, &VideoView::bindingRetentionChanged);
        trigger(*card);
        QCOMPARE(retention.size(), 1);
        QVERIFY(card->heldInput().isEmpty());
        const QStringList mice = fake1->callsOf(QStringLiteral("mouseEvent"));
        const QStringList keys = fake1->callsOf(QStringLiteral("keyEvent"));
        QCOMPARE(mice.size(), 1);
        QVERIFY2(mice[0].startsWith(QStringLiteral("mouseEvent(type=3 button=1 buttons=0")),
                 qPrintable(mice[0]));
        QCOMPARE(keys.size(), 1);
        QVERIFY2(keys[0].startsWith(QStringLiteral("keyEvent(type=7 key=%1").arg(Qt::Key_A)),
                 qPrintable(keys[0]));
        QCOMPARE(fake2->calls, QStringList());
        // Nothing is left to release a second time.
        retention.clear();
        card->releaseHeldInput();
        QCOMPARE(retention.size(), 0);
    }

    void aWheelAndAnArrowReachThePhoneAndNeverScrollTheWall()
    {
        QScrollArea area;
        area.resize(400, 300);
        auto *content = new QWidget;
        content->setFixedSize(380, 2000);
        card = new VideoView(content);
        card->setCardWidth(200);
        card->move(0, 400);
        card->setSerial(s1);
        card->setConnectionLost(false, s1);
        card->bindDevice(fake1);
        area.setWidget(content);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.verticalScrollBar()->setValue(450);
        fake1->runPacingPass();
        QCOMPARE(fake1->deliverFrame(yuvframes::blank(QSize(72, 128))), 1);
        const int before = area.verticalScrollBar()->value();

        setControl(false);
        const QPoint at = videoPoint();
        QWheelEvent wheel(at, video()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(video(), &wheel);
        const QStringList wheels = fake1->callsOf(QStringLiteral("wheelEvent"));
        QCOMPARE(wheels.size(), 1);
        QVERIFY2(wheels[0].contains(QStringLiteral("pos=%1,%2").arg(at.x()).arg(at.y())),
                 qPrintable(wheels[0]));
        QCOMPARE(area.verticalScrollBar()->value(), before);

        setControl(true);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Down);
        QTest::keyClick(card, Qt::Key_PageDown);
        QCOMPARE(fake1->callsOf(QStringLiteral("keyEvent")).size(), 4);
        QCOMPARE(area.verticalScrollBar()->value(), before);
        card = nullptr;
    }

    void hasActiveInputAnswersEachCondition_data()
    {
        QTest::addColumn<CardAction>("make");
        QTest::newRow("a button held") << CardAction([this](VideoView &) {
            // A right press in key-map mode is forwarded and takes no focus.
            setControl(true);
            fake1->customKeymap = true;
            QTest::mousePress(video(), Qt::RightButton, Qt::NoModifier, videoPoint());
        });
        QTest::newRow("a key held") << CardAction([this](VideoView &c) {
            setControl(true);
            QTest::keyPress(&c, Qt::Key_X);
        });
        QTest::newRow("the cursor confined") << CardAction(
            [this](VideoView &c) { tap->captureOwner().capture(&c, QRect(0, 0, 50, 50)); });
        QTest::newRow("the focus") << CardAction([](VideoView &c) { c.setFocus(); });
        QTest::newRow("the focus in a child") << CardAction([](VideoView &c) {
            c.findChild<QToolButton *>(QStringLiteral("videoCardRemoveButton"))->setFocus();
        });
        QTest::newRow("the mouse grab") << CardAction([](VideoView &c) { c.grabMouse(); });
    }

    void hasActiveInputAnswersEachCondition()
    {
        QFETCH(CardAction, make);
        QVERIFY(makeLiveCard());
        QVERIFY(!card->hasActiveInput());
        make(*card);
        QVERIFY(card->hasActiveInput());
        QVERIFY(!cardHasFocus() || QTest::currentDataTag() == QByteArray("the focus")
                || QTest::currentDataTag() == QByteArray("the focus in a child"));
        card->releaseMouse();
    }

    void theCursorCaptureNeedsEveryCondition_data()
    {
        QTest::addColumn<CardAction>("breakIt");
        QTest::addColumn<CardAction>("repairIt");
        const CardAction none = [](VideoView &) {};
        QTest::newRow("all hold") << none << none;
        QTest::newRow("unbound") << CardAction([](VideoView &c) { c.unbindDevice(); }) << none;
        QTest::newRow("connection lost")
            << CardAction([](VideoView &c) { c.setConnectionLost(true, QString()); }) << none;
        QTest::newRow("disabled") << CardAction([](VideoView &c) { c.setEnabled(false); })
                                  << CardAction([](VideoView &c) { c.setEnabled(true); });
        QTest::newRow("video hidden")
            << CardAction([this](VideoView &) { video()->hide(); }) << none;
        QTest::newRow("focus elsewhere, back on focus-in")
            << CardAction([this](VideoView &) { elsewhere->setFocus(); })
            << CardAction([](VideoView &c) { c.setFocus(); });
        QTest::newRow("window inactive, back on activation") << CardAction([](VideoView &c) {
            QWidget *other = new QWidget;
            other->setAttribute(Qt::WA_DeleteOnClose);
            other->setObjectName(QStringLiteral("other"));
            other->show();
            other->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(other));
            QVERIFY(!c.isActiveWindow());
        }) << CardAction([this](VideoView &c) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("other")) {
                    w->close();
                }
            }
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QVERIFY(c.hasFocus());
        });
        QTest::newRow("small-window control off, back with the next frame")
            << CardAction([this](VideoView &) { setControl(false); })
            << CardAction([this](VideoView &) {
                   setControl(true);
                   fake1->deliverFrame(yuvframes::blank(QSize(72, 128)));
               });
    }

    void theCursorCaptureNeedsEveryCondition()
    {
        QFETCH(CardAction, breakIt);
        QFETCH(CardAction, repairIt);
        setControl(true);
        QVERIFY(makeLiveCard());
        card->setFocus();
        breakIt(*card);
        QSignalSpy retention(card, &VideoView::bindingRetentionChanged);
        card->grabCursor(true);
        CursorCaptureOwner &owner = tap->captureOwner();
        const bool all = QTest::currentDataTag() == QByteArray("all hold");
        QCOMPARE(owner.isActive(), all);
        QCOMPARE(retention.size(), all ? 1 : 0);
        repairIt(*card);
        const bool repairable = QByteArray(QTest::currentDataTag()).contains("back");
        QCOMPARE(owner.isActive(), all || repairable);
        if (owner.isActive()) {
            QCOMPARE(owner.owner(), card);
        }
    }

    void theCaptureRectangleIsTheVideoInDevicePixelsInset()
    {
        setControl(true);
        QVERIFY(makeLiveCard());
        card->setFocus();
        fake1->requestCursorGrab(true);
        const qreal ratio = card->devicePixelRatioF();
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        if (!scale.isEmpty()) {
            QCOMPARE(ratio, scale.toDouble());
        }
        const QPoint topLeft = card->mapToGlobal(video()->pos());
        const QSize size = video()->size();
        const QPoint a(qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio));
        const QPoint b(qRound((topLeft.x() + size.width() - 1) * ratio),
                       qRound((topLeft.y() + size.height() - 1) * ratio));
        // 10 px off the left and top, 20 px off the right and bottom.
        const QRect expected(a.x() + 10, a.y() + 10, b.x() - a.x() + 1 - 30,
                             b.y() - a.y() + 1 - 30);
        QCOMPARE(tap->captureOwner().rect(), expected);
        QCOMPARE(tap->clips.last().rect, expected);
        QVERIFY(tap->clips.last().enable);
    }

    void drops_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("enterAccepted");
        QTest::addColumn<bool>("dropAccepted");
        QTest::addColumn<QStringList>("expected");
        const QString card = VideoView::kDragMimeType;
        const QString urls = QStringLiteral("text/uri-list");
        const QByteArray files = "file:///tmp/a.apk\r\nfile:///tmp/b%20c.txt\r\n";
        QTest::newRow("another card")
            << card << QByteArray("S2") << true << true << true << QStringList {"reorderRequested"};
        QTest::newRow("another card, no session") << card << QByteArray("S2") << false << true
                                                  << true << QStringList {"reorderRequested"};
        QTest::newRow("itself") << card << QByteArray("S1") << true << true << true
                                << QStringList();
        QTest::newRow("empty payload")
            << card << QByteArray() << true << true << true << QStringList();
        QTest::newRow("files") << urls << files << true << true << false
                               << QStringList {"dropFiles"};
        QTest::newRow("files, no session")
            << urls << files << false << true << false << QStringList();
        QTest::newRow("text") << QStringLiteral("text/plain") << QByteArray("hello") << true
                              << false << false << QStringList();
    }

    void drops()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, payload);
        QFETCH(bool, session);
        QFETCH(bool, enterAccepted);
        QFETCH(bool, dropAccepted);
        QFETCH(QStringList, expected);
        VideoView target;
        target.setSerial(s1);
        if (!session) {
            manager->removeFake(s1);
        }
        SignalLog log(&target);
        QSignalSpy reorder(&target, &VideoView::reorderRequested);
        QSignalSpy files(&target, &VideoView::dropFiles);
        QMimeData mime;
        mime.setData(format, payload);
        QVERIFY(mime.hasFormat(format));
        const QPoint at(50, 50);
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&target, &enter);
        QCOMPARE(enter.isAccepted(), enterAccepted);
        if (enterAccepted) {
            QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton,
                            Qt::NoModifier);
            drop.setAccepted(false);
            QCoreApplication::sendEvent(&target, &drop);
            QCOMPARE(drop.isAccepted(), dropAccepted);
        }
        QCOMPARE(log.names, expected);
        if (!reorder.isEmpty()) {
            QCOMPARE(reorder.first(), (QList<QVariant> {s2, s1}));
        }
        if (!files.isEmpty()) {
            const auto got = files.first().first().value<QList<QUrl>>();
            QCOMPARE(got,
                     (QList<QUrl> {QUrl(QStringLiteral("file:///tmp/a.apk")),
                                   QUrl(QStringLiteral("file:///tmp/b%20c.txt"))}));
        }
    }

    void cancelDragWithoutADragDoesNothing()
    {
        VideoView idle;
        QSignalSpy retention(&idle, &VideoView::bindingRetentionChanged);
        idle.cancelDrag();
        QVERIFY(!idle.isDragRunning());
        QCOMPARE(retention.size(), 0);
    }

    void typedTextReachesNoLog()
    {
        setControl(true);
        QVERIFY(makeLiveCard());
        card->setFocus();
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                messages.append(text);
            });
        QTest::keyClicks(card, QStringLiteral("secret"));
        QInputMethodEvent commit(QStringLiteral("preedit-secret"), {});
        commit.setCommitString(QStringLiteral("commit-secret"));
        QCoreApplication::sendEvent(card, &commit);
        QTest::mousePress(video(), Qt::LeftButton, Qt::NoModifier, videoPoint());
        QTest::mouseRelease(video(), Qt::LeftButton, Qt::NoModifier, videoPoint());
        qInstallMessageHandler(previous);
        QCOMPARE(messages, QStringList());
        QCOMPARE(fake1->callsOf(QStringLiteral("keyEvent")).size(), 12);
        QCOMPARE(fake1->callsOf(QStringLiteral("pasteText")),
                 QStringList {QStringLiteral("pasteText(commit-secret)")});
    }

    void thePressPositionGoesToItsOwnCategoryWhenEnabled()
    {
        setControl(true);
        QVERIFY(makeLiveCard());
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.input.position.info=true"));
        const QSize size = video()->size();
        const QPoint at(size.width() / 4, size.height() / 2);
        const QString expected = QStringLiteral("\"pos\": {\"x\": %1, \"y\": %2}")
                                     .arg(QString::number(double(at.x()) / size.width(), 'g',
                                                          QLocale::FloatingPointShortest),
                                          QString::number(double(at.y()) / size.height(), 'g',
                                                          QLocale::FloatingPointShortest));
        QTest::ignoreMessage(QtInfoMsg, qPrintable(expected));
        QTest::mousePress(video(), Qt::LeftButton, Qt::NoModifier, at);
        QLoggingCategory::setFilterRules(QString());
        QTest::mouseRelease(video(), Qt::LeftButton, Qt::NoModifier, at);
    }

    void anInputMethodCommitNeedsSmallWindowControl()
    {
        setControl(false);
        QVERIFY(makeLiveCard());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("x"));
        QCoreApplication::sendEvent(card, &commit);
        QCOMPARE(fake1->calls, QStringList());
        QCOMPARE(card->inputMethodQuery(Qt::ImEnabled).toBool(), true);
        QCOMPARE(card->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
                 QRect(0, card->height() / 2, card->width(), 60));
    }
};

QTEST_MAIN(TestVideoViewInput)
#include "tst_videoview_input.moc"
