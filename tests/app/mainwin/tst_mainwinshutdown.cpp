// The main window's exit offscreen, over a fake session manager that counts its shutdown
// requests: a close request begins the device shutdown once and freezes the window, the titles
// follow the shutdown, the UI clean-up reaps the cards and the device window and reports its
// time-out once, and the destructor takes down what an unfinished shutdown left.
#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/uitickjobs.h"
#include "core/session/settingsstore.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "recordingmousetap.h"
#include "roster/adbdevicetracker.h"
#include "roster/devicelist.h"
#include "views/videoview.h"
#include "wall/coalescedintchange.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "widgets/vxpopups.h"
#include "widgets/winbuttons.h"
#include "yuvframes.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const QString stoppingTitle = QStringLiteral("正在停止设备并释放资源……");

// A clock the test moves by hand.
struct SteppedClock
{
    std::shared_ptr<qint64> now = std::make_shared<qint64>(0);
    UiTickJobs::Clock clock() const
    {
        return [now = now] { return *now; };
    }
};

// The fake manager as the real one answers a close: the first request starts the shutdown.
class CountingSessions : public FakeDeviceManage
{
public:
    QList<int> shutdownTimeouts;

    void beginShutdown(int timeoutMs) override
    {
        FakeDeviceManage::beginShutdown(timeoutMs);
        shutdownTimeouts.append(timeoutMs);
        if (shutdownTimeouts.size() == 1) {
            emit shutdownStarted();
        }
    }
};

// A child that makes its card slow to delete.
class SlowToDelete : public QObject
{
public:
    using QObject::QObject;
    ~SlowToDelete() override { QThread::msleep(8); }
};

} // namespace

class TestMainwinShutdown : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<CountingSessions> m_sessions;
    std::unique_ptr<RecordingMouseTap> m_tap;

    // A casting phone with a bound wall card that has shown a picture.
    VideoView *castingCard(mainwin &window, const QString &serial)
    {
        window.deviceList()->addRecord(serial);
        window.deviceList()->setLinkStatus(serial, LinkCasting);
        FakeDevice *fake = m_sessions->addFake(serial);
        GroupController::instance()->addDevice(serial);
        window.reloadDevice_2();
        window.wallCanvas()->applyCanvasLayout();
        for (VideoView *card : window.form()->widget_viewPane->findChildren<VideoView *>()) {
            if (card->serial() == serial && card->isBoundTo(fake)) {
                fake->runPacingPass();
                fake->deliverFrame(yuvframes::blank(QSize(72, 128)));
                return card;
            }
        }
        return nullptr;
    }

    void forgetPhones(const QStringList &serials)
    {
        GroupController::instance()->removeDevices(serials);
        for (const QString &serial : serials) {
            m_sessions->removeFake(serial);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.app.debug=true"));
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("xdgconfig").toUtf8());
        lmc::installSettingsStore(Config::instance());
        // No adb runs here: the tracker stays silent and listings fail at once.
        QFile configFile(Config::configDirPath() + "/config.ini");
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write("[common]\nAdbPath=/nonexistent/adb\n");
        configFile.close();
        m_tap = std::make_unique<RecordingMouseTap>();
    }

    void init()
    {
        m_sessions = std::make_unique<CountingSessions>();
        m_sessions->install();
    }

    void cleanup() { m_sessions.reset(); }

    void cleanupTestCase()
    {
        m_tap.reset();
        lmc::installSettingsStore(nullptr);
    }

    void closeButtonBeginsTheShutdownOnceAndFreezesTheWindow()
    {
        Config::instance()->setSmallWindowControl(true);
        auto window = std::make_unique<mainwin>();
        window->showWorkbench();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        VideoView *card = castingCard(*window, "A");
        QVERIFY(card);
        FakeDevice *fake = m_sessions->fake("A");

        // A finger down on the card, the device window confining the cursor, and a card size
        // that has not rested long enough to be stored.
        QWidget *video = card->videoArea();
        QVERIFY(video);
        QTest::mousePress(video, Qt::LeftButton, {}, video->rect().center());
        QCOMPARE(fake->callsOf("mouseEvent").size(), 1);
        VideoForm *deviceWindow = window->deviceWindow();
        QVERIFY(WinMouseTap::instance()->captureOwner().capture(deviceWindow, {10, 10, 50, 50}));
        const int storedSize = Config::instance()->viewWidth();
        const int newSize = storedSize == 200 ? 180 : 200;
        window->wallCanvas()->setCanvasCardSize(newSize);
        QCOMPARE(window->cardSizeChange()->committed(), storedSize);

        QPushButton *closeButton = window->form()->widget_winbtns->closeButton();
        QVERIFY(closeButton->isEnabled());
        closeButton->click();

        QCOMPARE(m_sessions->shutdownTimeouts, QList<int> {4000});
        QVERIFY(window->isVisible());
        QVERIFY(!window->isEnabled());
        QCOMPARE(window->windowTitle(), stoppingTitle);
        QVERIFY(window->isClosing());
        QVERIFY(!window->uiTickTimer()->isActive());
        QVERIFY(!window->pollTimer()->isActive());
        QVERIFY(!window->deviceTracker()->isProcessRunning());
        QVERIFY(window->wallCanvas()->isClosing());
        QVERIFY(window->wallCanvas()->idlePool() == nullptr
                || (window->wallCanvas()->idlePool()->capacity() == 0
                    && window->wallCanvas()->idlePool()->parkedCount() == 0));
        // The finger is lifted on the phone, the cursor freed, the device window disabled.
        const QStringList mice = fake->callsOf("mouseEvent");
        QCOMPARE(mice.size(), 2);
        QVERIFY2(mice.last().startsWith("mouseEvent(type=3 button=1 buttons=0"),
                 qPrintable(mice.last()));
        QVERIFY(!WinMouseTap::instance()->captureOwner().isActive());
        QVERIFY(!deviceWindow->isEnabled());
        // The pending size is stored now, and only now.
        QVERIFY(window->cardSizeChange()->isClosed());
        QCOMPARE(Config::instance()->viewWidth(), newSize);

        // A second click finds the button disabled; a close from the window system is refused
        // again and its request ignored by the manager.
        closeButton->click();
        QCOMPARE(m_sessions->shutdownTimeouts.size(), 1);
        window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(m_sessions->shutdownTimeouts.size(), 2);
        QCOMPARE(window->windowTitle(), stoppingTitle);

        // Nothing is stored twice: the destructor's flush has nothing left to commit.
        Config::instance()->setViewWidth(storedSize);
        m_sessions->shutdownFinished = true;
        window.reset();
        QCOMPARE(Config::instance()->viewWidth(), storedSize);
        forgetPhones({"A"});
        Config::instance()->setSmallWindowControl(false);
    }

    // The progress title changes only with its count; once the deadline has passed, its title
    // stays to the end, through the UI clean-up too, with the count of the phones still left.
    void titlesFollowTheDeviceShutdown()
    {
        mainwin window;
        window.showWorkbench();
        QSignalSpy titles(&window, &QWidget::windowTitleChanged);
        m_sessions->beginShutdown(4000);
        emit m_sessions->shutdownProgress(3, 250);
        emit m_sessions->shutdownProgress(3, 500);
        QCOMPARE(window.windowTitle(), QStringLiteral("正在退出：剩余 3 台设备待清理"));
        emit m_sessions->shutdownProgress(2, 750);
        QTest::ignoreMessage(
            QtWarningMsg, R"(Device shutdown deadline exceeded: ("A:demux", "B:codec_release"))");
        emit m_sessions->shutdownTimedOut({"A:demux", "B:codec_release"});
        const QString timedOut = QStringLiteral("退出等待超时：2 台设备仍在清理，未强制结束");
        QCOMPARE(window.windowTitle(), timedOut);
        for (qlonglong ms = 4250; ms <= 28000; ms += 250) {
            emit m_sessions->shutdownProgress(2, ms);
        }
        QCOMPARE(window.windowTitle(), timedOut);
        emit m_sessions->shutdownProgress(1, 28250);
        const QString oneLeft = QStringLiteral("退出等待超时：1 台设备仍在清理，未强制结束");
        QCOMPARE(window.windowTitle(), oneLeft);
        emit m_sessions->shutdownProgress(0, 28300);
        window.onUiCleanupProgress(4, 28310, 2);
        window.onUiCleanupProgress(0, 28320, 2);
        QCOMPARE(window.windowTitle(), oneLeft);
        QStringList seen;
        for (const QList<QVariant> &arguments : qAsConst(titles)) {
            seen.append(arguments.at(0).toString());
        }
        QCOMPARE(
            seen,
            (QStringList {stoppingTitle, QStringLiteral("正在退出：剩余 3 台设备待清理"),
                          QStringLiteral("正在退出：剩余 2 台设备待清理"), timedOut, oneLeft}));
        // A close after the manager finished is accepted.
        m_sessions->shutdownFinished = true;
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }

    void withoutPhonesTheCleanupStillReapsTheDeviceWindow()
    {
        mainwin window;
        window.showWorkbench();
        m_sessions->beginShutdown(4000);
        QPointer<VideoForm> deviceWindow = window.deviceWindow();
        QVERIFY(deviceWindow);
        int done = 0;
        // Refused while the sessions still stop.
        QTest::ignoreMessage(QtWarningMsg, "Refusing UI cleanup before device shutdown completed");
        window.startUiCleanup([&] { ++done; });
        QTest::qWait(50);
        QVERIFY(deviceWindow);
        QCOMPARE(done, 0);

        m_sessions->shutdownFinished = true;
        QSignalSpy progress(&window, &mainwin::shutdownUiProgress);
        QSignalSpy finished(&window, &mainwin::shutdownUiFinished);
        QSignalSpy timedOut(&window, &mainwin::shutdownUiTimedOut);
        window.startUiCleanup([&] {
            ++done;
            // The finished signal comes before the continuation.
            QCOMPARE(finished.size(), 1);
        });
        QTRY_COMPARE(done, 1);
        QVERIFY(deviceWindow.isNull());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("正在退出：剩余 0 个画面对象待回收"));
        QCOMPARE(timedOut.size(), 0);
        QTest::qWait(50);
        QCOMPARE(done, 1);
    }

    void uiTimeOut_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QList<qint64>>("clockMs");
        QTest::addColumn<QList<int>>("remaining");
        QTest::addColumn<QList<int>>("reported");
        QTest::newRow("objects left before 4000 ms")
            << true << QList<qint64> {1000, 3999} << QList<int> {5, 3} << QList<int> {};
        QTest::newRow("objects left at 4000 ms, once")
            << true << QList<qint64> {3999, 4000, 4500, 6000} << QList<int> {9, 8, 7, 1}
            << QList<int> {8};
        QTest::newRow("nothing left after 4000 ms")
            << true << QList<qint64> {5000} << QList<int> {0} << QList<int> {};
        QTest::newRow("the end after a late report")
            << true << QList<qint64> {4200, 4300} << QList<int> {2, 0} << QList<int> {2};
        QTest::newRow("no device shutdown started")
            << false << QList<qint64> {9000} << QList<int> {4} << QList<int> {};
    }
    void uiTimeOut()
    {
        QFETCH(bool, started);
        QFETCH(QList<qint64>, clockMs);
        QFETCH(QList<int>, remaining);
        QFETCH(QList<int>, reported);
        SteppedClock clock;
        mainwin window(nullptr, clock.clock());
        window.showWorkbench();
        if (started) {
            m_sessions->beginShutdown(4000);
        }
        QSignalSpy timedOut(&window, &mainwin::shutdownUiTimedOut);
        QSignalSpy progress(&window, &mainwin::shutdownUiProgress);
        for (int i = 0; i < clockMs.size(); ++i) {
            *clock.now = clockMs.at(i);
            window.onUiCleanupProgress(remaining.at(i), clockMs.at(i), 3);
            QCOMPARE(window.windowTitle(),
                     QStringLiteral("正在退出：剩余 %1 个画面对象待回收").arg(remaining.at(i)));
        }
        QList<int> seen;
        for (const QList<QVariant> &arguments : qAsConst(timedOut)) {
            seen.append(arguments.at(0).toInt());
        }
        QCOMPARE(seen, reported);
        QCOMPARE(progress.size(), clockMs.size());
        QCOMPARE(progress.last(), (QList<QVariant> {remaining.last(), clockMs.last(), 3LL}));
        QCOMPARE(window.isUiTimeoutReported(), !reported.isEmpty());
    }

    void slowReaperReportsItsTimeOutOnceAndGoesOn()
    {
        SteppedClock clock;
        mainwin window(nullptr, clock.clock());
        window.showWorkbench();
        m_sessions->beginShutdown(4000);
        QWidget *canvas = window.form()->widget_viewPane;
        constexpr int cards = 80;
        for (int i = 0; i < cards; ++i) {
            auto *card = new VideoView(canvas);
            new SlowToDelete(card);
        }
        m_sessions->shutdownFinished = true;
        QSignalSpy timedOut(&window, &mainwin::shutdownUiTimedOut);
        QSignalSpy finished(&window, &mainwin::shutdownUiFinished);
        bool stepped = false;
        connect(&window, &mainwin::shutdownUiProgress, this, [&](int remaining) {
            // The first report comes before 4000 ms on the shutdown clock, the later ones after.
            if (!stepped && remaining > 0) {
                stepped = true;
                QCOMPARE(timedOut.size(), 0);
                *clock.now = 4000;
            }
        });
        *clock.now = 3999;
        int done = 0;
        window.startUiCleanup([&] { ++done; });
        QTRY_COMPARE_WITH_TIMEOUT(done, 1, 10000);
        QVERIFY(stepped);
        QCOMPARE(timedOut.size(), 1);
        QVERIFY(timedOut.first().at(0).toInt() > 0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(canvas->findChildren<VideoView *>().size(), 0);
    }

    void destructorTakesDownWhatAnUnfinishedShutdownLeft()
    {
        auto window = std::make_unique<mainwin>();
        window->showWorkbench();
        QPointer<VideoForm> deviceWindow = window->deviceWindow();
        QPointer<QWidget> popup = window->searchPopup();
        QVERIFY(deviceWindow && popup);
        // A save that failed (a folder stood where the file goes) stays pending.
        DeviceList *list = window->deviceList();
        const QString listFile = Config::configDirPath() + "/dlist.db";
        QFile::remove(listFile);
        QVERIFY(QDir().mkpath(listFile));
        list->addRecord("PENDING");
        QVERIFY(list->savePending());
        QVERIFY(QDir().rmdir(listFile));

        QTest::ignoreMessage(QtDebugMsg, "结束");
        window.reset();
        QCOMPARE(m_sessions->disconnects, QStringList {"*"});
        QVERIFY(m_sessions->shutdownTimeouts.isEmpty());
        QVERIFY(QFileInfo(listFile).isFile());
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("PENDING"));
        QVERIFY(deviceWindow.isNull());
        QVERIFY(popup.isNull());
    }
};

QTEST_MAIN(TestMainwinShutdown)
#include "tst_mainwinshutdown.moc"
