// The tool strip over a real session against a fake phone on Debian's adb server: each button's
// control messages in the phone's own log, and a screenshot file in the capture folder.
#include "capturefolderstore.h"
#include "core/session/devicemanage.h"
#include "core/session/settingsstore.h"
#include "views/toolform.h"

#include "../../core/session/sessiontesting.h"

#include <QAbstractButton>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 20000;
constexpr int kMessageTimeoutMs = 5000;
// How long a surplus message would take at most to show up after the expected ones.
constexpr int kSettleMs = 400;

} // namespace

class TestToolFormDevice : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    SessionTestSetup setup;
    CaptureFolderStore store;
    std::unique_ptr<lmc::DeviceManage> manager;
    QPointer<lmc::IDevice> session;
    std::unique_ptr<PatternObserver> observer;
    std::unique_ptr<QWidget> window;
    ToolForm *strip = nullptr;

    QAbstractButton *button(const char *name)
    {
        return strip->findChild<QAbstractButton *>(QLatin1String(name));
    }

    // The control messages that arrive after clicking the button, once they stop coming.
    QList<QJsonObject> messagesOf(const char *name, int expectedCount)
    {
        const int before = fleet.controlMessages(0).size();
        QTest::mouseClick(button(name), Qt::LeftButton);
        // A shortfall shows in the caller's comparison.
        (void)QTest::qWaitFor(
            [&] { return fleet.controlMessages(0).size() >= before + expectedCount; },
            kMessageTimeoutMs);
        QTest::qWait(kSettleMs);
        return fleet.controlMessages(0).mid(before);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(fleet.start(1), qPrintable(fleet.errorString()));
        store.folder = setup.captureFolder();
        manager = std::make_unique<lmc::DeviceManage>();
        lmc::IDeviceManage::installTestManager(manager.get());

        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QVERIFY(manager->connectDevice(setup.options(fleet.serial(0))));
        QVERIFY(connected.wait(kConnectTimeoutMs));
        QVERIFY(connected.first().first().toBool());
        session = manager->device(fleet.serial(0));
        QVERIFY(session);
        observer = std::make_unique<PatternObserver>(33, session);
        session->registerObserver(observer.get());
        QTRY_VERIFY_WITH_TIMEOUT(observer->frames() > 0, kConnectTimeoutMs);

        window = std::make_unique<QWidget>();
        window->resize(300, 700);
        strip = new ToolForm(window.get());
        strip->setSerial(fleet.serial(0));
        window->show();
    }

    void cleanupTestCase()
    {
        window.reset();
        if (session)
            session->unregisterObserver(observer.get());
        manager->beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
        lmc::IDeviceManage::installTestManager(nullptr);
        manager.reset();
    }

    void keyButtonsSendOnePairEach_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("keycode");
        QTest::newRow("volume up") << "volumeUpBtn" << 24;
        QTest::newRow("back") << "returnBtn" << 4;
        QTest::newRow("home") << "homeBtn" << 3;
        QTest::newRow("recent tasks") << "appSwitchBtn" << 187;
        QTest::newRow("power") << "powerBtn" << 26;
    }
    void keyButtonsSendOnePairEach()
    {
        QFETCH(QString, button);
        QFETCH(int, keycode);
        const QList<QJsonObject> messages = messagesOf(qPrintable(button), 2);
        QStringList seen;
        for (const QJsonObject &m : messages)
            seen.append(QStringLiteral("%1 %2 %3")
                            .arg(m.value("type").toString())
                            .arg(m.value("action").toInt())
                            .arg(m.value("keycode").toInt()));
        QCOMPARE(seen,
                 QStringList({QStringLiteral("keycode 0 %1").arg(keycode),
                              QStringLiteral("keycode 1 %1").arg(keycode)}));
    }

    void notificationButtonExpandsThePanelOnce()
    {
        const QList<QJsonObject> messages = messagesOf("expandNotifyBtn", 1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().value("type").toString(),
                 QStringLiteral("expand_notification_panel"));
    }

    void screenshotButtonSavesThePicture()
    {
        QDir folder(setup.captureFolder());
        const QStringList before = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
        QTest::mouseClick(button("screenShotBtn"), Qt::LeftButton);
        QCOMPARE(strip->toastLabel()->text(),
                 QStringLiteral("正在截图，保存到 %1")
                     .arg(QDir::toNativeSeparators(setup.captureFolder())));
        QStringList added;
        QTRY_VERIFY_WITH_TIMEOUT((added = folder.entryList({QStringLiteral("*.png")}, QDir::Files),
                                  added.size() > before.size()),
                                 kMessageTimeoutMs);
        for (const QString &old : before)
            added.removeAll(old);
        QCOMPARE(added.size(), 1);

        const QString safeSerial = QString(fleet.serial(0)).replace(QLatin1Char(':'), '_');
        const QRegularExpression name(QRegularExpression::escape(safeSerial)
                                      + QStringLiteral("_\\d{8}_\\d{6}_\\d{3}\\.png"));
        QVERIFY2(name.match(added.first()).hasMatch(), qPrintable(added.first()));

        const QImage shot(folder.filePath(added.first()), "PNG");
        QVERIFY(!shot.isNull());
        const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        QVERIFY2(centre.red() + centre.green() + centre.blue() > 30, qPrintable(centre.name()));
    }
};

QTEST_MAIN(TestToolFormDevice)
#include "tst_toolform_device.moc"
