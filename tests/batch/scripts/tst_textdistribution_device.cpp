#include "batch/taskcenter.h"
#include "batch/textdistributiondialog.h"
#include "core/session/idevicemanage.h"
#include "tests/core/session/sessiontesting.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kConnectTimeoutMs = 30000;
constexpr int androidKeycodeV = 50;
constexpr int androidMetaCtrlOn = 0x1000;
constexpr int keyDown = 0;
constexpr int keyUp = 1;

} // namespace

// Text distribution over the program's own sessions of fake phones: one casting, one without a
// session, one whose session waits for its device header.
class TestTextDistributionDevice : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    SessionTestSetup setup;

private slots:
    void initTestCase()
    {
        QVERIFY2(fleet.start(3), qPrintable(fleet.errorString()));
        QVERIFY(fleet.setFault(2, FakePhoneFault::HeaderDelayMs, "60000"));
    }

    void castingPhoneGetsThePasteOthersFail()
    {
        lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
        QSignalSpy connected(manager, &lmc::IDeviceManage::deviceConnected);
        QVERIFY(manager->connectDevice(setup.options(fleet.serial(0))));
        QVERIFY(connected.wait(kConnectTimeoutMs));
        QVERIFY(connected.first().at(0).toBool());
        QVERIFY(manager->connectDevice(setup.options(fleet.serial(2))));
        QTRY_VERIFY_WITH_TIMEOUT(!fleet.launches(2).isEmpty(), kConnectTimeoutMs);
        QVERIFY(manager->device(fleet.serial(2)));
        QVERIFY(!manager->device(fleet.serial(2))->isConnected());

        TaskCenter center {QString()};
        TextDistributionDialog dialog(&center);
        const QString text = QStringLiteral("a\n中文 b");
        const QString id =
            dialog.distribute(text, {fleet.serial(0), fleet.serial(1), fleet.serial(2)});
        QTRY_VERIFY_WITH_TIMEOUT(center.task(id).state != TaskState::Running
                                     && center.task(id).state != TaskState::Waiting,
                                 10000);
        const TaskRecord task = center.task(id);
        QCOMPARE(task.state, int(TaskState::PartiallyFailed));
        QCOMPARE(task.devices.at(0).state, int(TaskState::Succeeded));
        QCOMPARE(task.devices.at(1).state, int(TaskState::Failed));
        QCOMPARE(task.devices.at(2).state, int(TaskState::Failed));
        QCOMPARE(task.devices.at(2).message, QStringLiteral("设备未连接或控制通道不可用"));

        // On the phone: the clipboard without paste, then Ctrl+V down and up.
        QList<QJsonObject> messages;
        QTRY_VERIFY_WITH_TIMEOUT((messages = fleet.controlMessages(0)).size() >= 3, 5000);
        int at = -1;
        for (int i = 0; i < messages.size(); ++i) {
            if (messages.at(i).value("type").toString() == QLatin1String("set_clipboard"))
                at = i;
        }
        QVERIFY(at >= 0 && at + 2 < messages.size());
        QCOMPARE(messages.at(at).value("text").toString(), text);
        QCOMPARE(messages.at(at).value("paste").toBool(), false);
        for (int step : {keyDown, keyUp}) {
            const QJsonObject key = messages.at(at + 1 + step);
            QCOMPARE(key.value("type").toString(), QStringLiteral("keycode"));
            QCOMPARE(key.value("action").toInt(), step);
            QCOMPARE(key.value("keycode").toInt(), androidKeycodeV);
            QCOMPARE(key.value("metaState").toInt() & androidMetaCtrlOn, androidMetaCtrlOn);
        }
        QVERIFY(fleet.controlMessages(2).isEmpty());
        manager->disconnectAllDevices();
    }
};

QTEST_MAIN(TestTextDistributionDevice)
#include "tst_textdistribution_device.moc"
