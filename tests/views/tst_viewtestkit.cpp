#include "app/config.h"
#include "core/session/device.h"
#include "core/session/deviceobserver.h"
#include "core/session/settingsstore.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "framepacer.h"
#include "modifieroverride.h"
#include "settingssandbox.h"
#include "yuvframes.h"

#include <QDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Writes down what a session tells it.
class LogObserver : public lmc::DeviceObserver
{
public:
    bool accepts = false;
    int intervalMs = 100;
    QStringList log;
    bool acceptsFrames() const override { return accepts; }
    int frameIntervalMs() const override { return intervalMs; }
    void setRenderActive(bool active) override
    {
        log.append(QStringLiteral("render(%1)").arg(active));
    }
    void grabCursor(bool grab) override { log.append(QStringLiteral("grab(%1)").arg(grab)); }
    void frameArrived(int width, int height, uint8_t *, uint8_t *, uint8_t *, int, int,
                      int) override
    {
        log.append(QStringLiteral("frame(%1x%2)").arg(width).arg(height));
    }
};

using SessionMaker = std::function<std::unique_ptr<lmc::IDevice>()>;
using RegistryCase = std::function<void(lmc::IDevice &)>;

} // namespace

Q_DECLARE_METATYPE(SessionMaker)
Q_DECLARE_METATYPE(RegistryCase)

class TestViewTestKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The registry rules the views rely on hold for the fake as for the real session.
    void registryRules_data()
    {
        QTest::addColumn<SessionMaker>("make");
        QTest::addColumn<RegistryCase>("check");

        const QList<QPair<QString, SessionMaker>> sessions {
            {QStringLiteral("fake"),
             [] { return std::unique_ptr<lmc::IDevice>(new FakeDevice(QStringLiteral("S1"))); }},
            {QStringLiteral("real"), [] { return std::unique_ptr<lmc::IDevice>(new lmc::Device); }},
        };
        const QList<QPair<QString, RegistryCase>> cases {
            {QStringLiteral("null ignored"),
             [](lmc::IDevice &session) {
                 session.registerObserver(nullptr);
                 session.unregisterObserver(nullptr);
                 LogObserver o;
                 session.registerObserver(&o);
                 QCOMPARE(o.log, QStringList({"grab(0)", "render(0)"}));
                 session.unregisterObserver(&o);
             }},
            {QStringLiteral("second registration repeats the cursor state"),
             [](lmc::IDevice &session) {
                 LogObserver o;
                 session.registerObserver(&o);
                 session.registerObserver(&o);
                 QCOMPARE(o.log.count(QStringLiteral("grab(0)")), 2);
                 o.log.clear();
                 // Registered once: one unregistration leaves nothing to tell.
                 session.unregisterObserver(&o);
                 QCOMPARE(o.log, QStringList({"render(0)"}));
                 LogObserver other;
                 session.registerObserver(&other);
                 QCOMPARE(o.log, QStringList({"render(0)"}));
                 session.unregisterObserver(&other);
             }},
            {QStringLiteral("unregistering tells render false"),
             [](lmc::IDevice &session) {
                 LogObserver o;
                 o.accepts = true;
                 session.registerObserver(&o);
                 QCOMPARE(o.log, QStringList({"grab(0)", "render(1)"}));
                 session.unregisterObserver(&o);
                 QCOMPARE(o.log.last(), QStringLiteral("render(0)"));
             }},
            {QStringLiteral("attachments"),
             [](lmc::IDevice &session) {
                 int a = 0;
                 int b = 0;
                 QCOMPARE(session.attachment(QStringLiteral("view")), nullptr);
                 session.setAttachment(QStringLiteral("view"), &a);
                 session.setAttachment(QStringLiteral("other"), &b);
                 QCOMPARE(session.attachment(QStringLiteral("view")), &a);
                 QCOMPARE(session.attachment(QStringLiteral("other")), &b);
                 session.setAttachment(QStringLiteral("view"), nullptr);
                 QCOMPARE(session.attachment(QStringLiteral("view")), nullptr);
                 QCOMPARE(session.attachment(QStringLiteral("other")), &b);
             }},
            {QStringLiteral("user data"),
             [](lmc::IDevice &session) {
                 int a = 0;
                 QCOMPARE(session.userData(), nullptr);
                 session.setUserData(&a);
                 QCOMPARE(session.userData(), &a);
                 session.setUserData(nullptr);
                 QCOMPARE(session.userData(), nullptr);
             }},
        };
        for (const auto &session : sessions) {
            for (const auto &c : cases) {
                QTest::newRow(qPrintable(session.first + QStringLiteral(": ") + c.first))
                    << session.second << c.second;
            }
        }
    }

    void registryRules()
    {
        QFETCH(SessionMaker, make);
        QFETCH(RegistryCase, check);
        std::unique_ptr<lmc::IDevice> session = make();
        check(*session);
    }

    void theFakeRecordsAndRepeatsActions()
    {
        FakeDevice fake(QStringLiteral("S1"));
        LogObserver o;
        fake.registerObserver(&o);
        fake.sendBackKey();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), Qt::LeftButton, Qt::LeftButton,
                          Qt::ControlModifier);
        fake.mouseEvent(&press, QSize(720, 1280), QSize(200, 356));
        fake.screenshot();
        QCOMPARE(fake.calls,
                 QStringList({"sendBackKey()",
                              "mouseEvent(type=2 button=1 buttons=1 modifiers=67108864 pos=3,4 "
                              "frame=720x1280 show=200x356)",
                              "screenshot()"}));
        fake.hasController = false;
        fake.sendHomeKey();
        QCOMPARE(fake.calls.size(), 3);
        fake.requestFrameRefresh();
        QCOMPARE(fake.frameRefreshRequests, 1);
        fake.requestCursorGrab(true);
        QCOMPARE(o.log.last(), QStringLiteral("grab(1)"));
        fake.unregisterObserver(&o);
    }

    void framesReachOnlyAcceptingObservers()
    {
        FakeDevice fake(QStringLiteral("S1"));
        LogObserver accepting;
        accepting.accepts = true;
        LogObserver idle;
        fake.registerObserver(&accepting);
        fake.registerObserver(&idle);
        QCOMPARE(fake.pacedIntervalMs, 100);
        QVERIFY(fake.framesWanted);
        const YuvTestFrame frame = yuvframes::blank(yuvframes::oddSize);
        QCOMPARE(fake.deliverFrame(frame), 1);
        QCOMPARE(accepting.log.last(), QStringLiteral("frame(161x287)"));
        QVERIFY(!idle.log.join(',').contains(QStringLiteral("frame")));
        QCOMPARE(fake.frameSize(), yuvframes::oddSize);
        fake.unregisterObserver(&accepting);
        QCOMPARE(fake.pacedIntervalMs, 1000);
        QVERIFY(!fake.framesWanted);
        fake.unregisterObserver(&idle);
    }

    void theInstalledManagerAnswersItsFakes()
    {
        lmc::IDeviceManage *real = lmc::IDeviceManage::instance();
        {
            FakeDeviceManage manager;
            FakeDevice *fake = manager.addFake(QStringLiteral("S1"));
            manager.install();
            QCOMPARE(lmc::IDeviceManage::instance(), &manager);
            QCOMPARE(lmc::IDeviceManage::instance()->device(QStringLiteral("S1")).data(), fake);
            QVERIFY(lmc::IDeviceManage::instance()->device(QStringLiteral("S2")).isNull());
            lmc::SessionOptions options;
            options.serial = QStringLiteral("S2");
            QVERIFY(lmc::IDeviceManage::instance()->connectDevice(options));
            QVERIFY(lmc::IDeviceManage::instance()->disconnectDevice(QStringLiteral("S1")));
            QCOMPARE(manager.connects, QStringList({"S2"}));
            QCOMPARE(manager.disconnects, QStringList({"S1"}));
            QSignalSpy gone(&manager, &lmc::IDeviceManage::deviceDisconnected);
            manager.reportDisconnected(QStringLiteral("S1"));
            QCOMPARE(gone.size(), 1);
            manager.removeFake(QStringLiteral("S1"));
            QVERIFY(manager.device(QStringLiteral("S1")).isNull());
        }
        QCOMPARE(lmc::IDeviceManage::instance(), real);
        QVERIFY(lmc::IDeviceManage::instance()->device(QStringLiteral("S1")).isNull());
    }

    void thePacerStaggersAndFollowsTheInterval()
    {
        const YuvTestFrame frame = yuvframes::blank(QSize(8, 8));
        std::vector<std::unique_ptr<FakeDevice>> fakes;
        std::vector<std::unique_ptr<LogObserver>> observers;
        FramePacer pacer;
        for (int i = 0; i < 4; ++i) {
            fakes.emplace_back(new FakeDevice(QStringLiteral("S%1").arg(i)));
            observers.emplace_back(new LogObserver);
            observers.back()->accepts = true;
            observers.back()->intervalMs = 100;
            fakes.back()->registerObserver(observers.back().get());
            pacer.addSource(fakes.back().get(),
                            [&frame](int) -> const YuvTestFrame & { return frame; });
        }
        // The last one stops accepting: it gets nothing.
        observers.back()->accepts = false;
        pacer.start();
        QTest::qWait(1050);
        pacer.stop();
        for (int i = 0; i < 3; ++i) {
            const int frames = fakes[i]->framesDelivered;
            QVERIFY2(frames >= 8 && frames <= 12, qPrintable(QString::number(frames)));
        }
        QCOMPARE(fakes.back()->framesDelivered, 0);
        for (int i = 0; i < 4; ++i) {
            fakes[i]->unregisterObserver(observers[i].get());
        }
    }

    void picturesHaveTheirShapes()
    {
        const YuvTestFrame padded = yuvframes::quadrants(QSize(16, 16), 8, 4);
        QCOMPARE(padded.lineSizeY, 24);
        QCOMPARE(padded.lineSizeU, 12);
        const auto red = yuvframes::sampleOf(Qt::red);
        QCOMPARE(uchar(padded.y[0]), red.y);
        QCOMPARE(uchar(padded.y[16]), YuvTestFrame::lumaPaddingByte);
        const YuvTestFrame odd = yuvframes::stripes(yuvframes::oddSize, 4);
        QCOMPARE(odd.chroma, QSize(81, 144));
        const YuvTestFrame a = yuvframes::moving(QSize(64, 64), 1);
        const YuvTestFrame b = yuvframes::moving(QSize(64, 64), 2);
        QVERIFY(a.y != b.y);
        QCOMPARE(uchar(b.y[0]), uchar(2));
        QVERIFY(yuvframes::colourForSource(0) != yuvframes::colourForSource(1));
    }

    void theModifierOverrideEndsWithItsScope()
    {
        {
            ModifierOverride held(Qt::ControlModifier);
            QVERIFY(KeyboardState::isControlHeld());
        }
        QCOMPARE(KeyboardState::heldModifiers(), QGuiApplication::queryKeyboardModifiers());
    }

    void theSandboxIsTheRealSettingsOnDisk()
    {
        const QByteArray home = qgetenv("HOME");
        {
            SettingsSandbox sandbox;
            QVERIFY(sandbox.isValid());
            QCOMPARE(lmc::settingsStore(), static_cast<lmc::SettingsStore *>(&sandbox.config()));
            QVERIFY(sandbox.userIni().startsWith(sandbox.home().section('/', 0, -2)));
            QCOMPARE(lmc::storedViewWidth(), 200);
            QCOMPARE(lmc::storedSmallWindowControl(), false);
            sandbox.config().setSmallWindowControl(true);
            sandbox.config().setViewWidth(240);
            QCOMPARE(lmc::storedSmallWindowControl(), true);
            QCOMPARE(lmc::storedViewWidth(), 240);
            QCOMPARE(sandbox.readBackNewSetting(QStringLiteral("smallWindowControl")).toBool(),
                     true);
            QCOMPARE(sandbox.readBackNewSetting(QStringLiteral("viewwidth")).toInt(), 240);
            const QString capture = lmc::storedCaptureFolder();
            QVERIFY(capture.startsWith(sandbox.home()));
            QVERIFY(QDir(capture).exists());
        }
        QCOMPARE(lmc::settingsStore(), nullptr);
        QCOMPARE(qgetenv("HOME"), home);
        QCOMPARE(lmc::storedViewWidth(), lmc::kDefaultViewWidth);
        QCOMPARE(lmc::storedCaptureFolder(), QString());
    }
};

QTEST_MAIN(TestViewTestKit)
#include "tst_viewtestkit.moc"
