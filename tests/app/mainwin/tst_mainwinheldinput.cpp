// The main window's close with a real session of a fake phone on a real adb server: a finger
// held down on the phone's wall card at the click on the title bar's close button is lifted on
// the phone, and a card size changed 100 ms before the click is stored once.
#include "app/castsettingsreader.h"
#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "views/videoview.h"
#include "wall/coalescedintchange.h"
#include "wall/wallcanvas.h"
#include "widgets/winbuttons.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int touchDown = 0;
constexpr int touchUp = 1;

// The finger's downs and ups in the phone's control log, in order.
QList<int> touchActions(const FakePhoneFleet &fleet)
{
    QList<int> actions;
    for (const QJsonObject &message : fleet.controlMessages(0)) {
        const int action = message.value("action").toInt(-1);
        if (message.value("type").toString() == QStringLiteral("touch")
            && (action == touchDown || action == touchUp)) {
            actions.append(action);
        }
    }
    return actions;
}

} // namespace

class TestMainwinHeldInput : public QObject
{
    Q_OBJECT

    FakePhoneFleet m_fleet;
    QTemporaryDir m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY2(m_fleet.start({QStringLiteral("screen=540x1200")}),
                 qPrintable(m_fleet.errorString()));
        lmc::installSettingsStore(Config::instance());
        QFile configFile(Config::configDirPath() + "/config.ini");
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write("[common]\nAdbPath=" + QStandardPaths::findExecutable("adb").toUtf8()
                         + "\n");
        configFile.close();
    }

    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }

    void heldFingerIsLiftedAndCardSizeStoredOnce()
    {
        const QString serial = m_fleet.serial(0);
        const QString server = m_root.filePath("scrcpy-server");
        QVERIFY(FakePhoneFleet::writeStandInServer(server));
        Config *config = Config::instance();
        config->setSmallWindowControl(true);
        const int storedSize = config->viewWidth();
        const int newSize = storedSize == 200 ? 180 : 200;

        auto window = std::make_unique<mainwin>();
        window->castingControl()->setSettingsReader([server] {
            CastSettings settings = castSettingsFrom(Config::instance());
            settings.localServerFilePath = server;
            return settings;
        });
        window->showWorkbench();
        QTRY_COMPARE_WITH_TIMEOUT(window->deviceList()->linkStatus(serial), int(LinkOnline), 15000);

        // Ticked with automatic casting on: the phone casts and its card shows its picture.
        window->castingControl()->onSidebarChecksChanged({serial}, true);
        lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();
        QTRY_VERIFY_WITH_TIMEOUT(
            sessions->device(serial) && sessions->device(serial)->frameSize().isValid(), 20000);
        VideoView *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                window->wallCanvas()->applyCanvasLayout();
                for (VideoView *each :
                     window->form()->widget_viewPane->findChildren<VideoView *>()) {
                    if (each->isBoundTo(sessions->device(serial))) {
                        card = each;
                    }
                }
                return card != nullptr;
            }(),
            10000);

        QWidget *video = card->videoArea();
        QVERIFY(video);
        QTest::mousePress(video, Qt::LeftButton, {}, video->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(touchActions(m_fleet), QList<int> {touchDown}, 5000);

        window->wallCanvas()->setCanvasCardSize(newSize);
        QTest::qWait(100);
        QCOMPARE(config->viewWidth(), storedSize);

        QSignalSpy finished(sessions, &lmc::IDeviceManage::shutdownFinished);
        window->form()->widget_winbtns->closeButton()->click();
        QVERIFY(!window->isEnabled());
        QCOMPARE(config->viewWidth(), newSize);
        QTRY_COMPARE_WITH_TIMEOUT(touchActions(m_fleet), (QList<int> {touchDown, touchUp}), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        const QList<QJsonObject> events = m_fleet.events(0);
        QVERIFY(std::any_of(events.begin(), events.end(), [](const QJsonObject &event) {
            return event.value("event").toString() == QStringLiteral("stopped");
        }));

        // As the guard does once the sessions are gone; then nothing is stored a second time.
        int done = 0;
        window->startUiCleanup([&] { ++done; });
        QTRY_COMPARE(done, 1);
        config->setViewWidth(storedSize);
        window.reset();
        QCOMPARE(config->viewWidth(), storedSize);
        QCOMPARE(touchActions(m_fleet), (QList<int> {touchDown, touchUp}));
        config->setSmallWindowControl(false);
    }
};

QTEST_MAIN(TestMainwinHeldInput)
#include "tst_mainwinheldinput.moc"
