#include "core/control/controller.h"
#include "core/control/devicemsg.h"
#include "core/control/inputconvertbase.h"

#include "sendcapture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <functional>

using lmc::Controller;
using lmc::DeviceMsg;

using ControllerAction = std::function<void(Controller &)>;
Q_DECLARE_METATYPE(ControllerAction)

class TestController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.core.control=true"));
    }

    void init();
    void actions_data();
    void actions();
    void messagesLeaveOnlyWithTheEventLoop();
    void clipboardOperations_data();
    void clipboardOperations();
    void deviceClipboardReachesThePcOnce();
    void switchingConverterDeletesTheOldOne();

private:
    static void setPcClipboard(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    }
};

namespace {

const QString kPasteChord = QStringLiteral("00 00 00000032 00000000 00001000|"
                                           "00 01 00000032 00000000 00001000");

QString keyPress(const char *keycodeHex)
{
    const QString code = QLatin1String(keycodeHex);
    return QStringLiteral("00 00 ") + code + QStringLiteral(" 00000000 00000000|00 01 ") + code
        + QStringLiteral(" 00000000 00000000");
}

DeviceMsg *clipboardMsg(const QByteArray &text)
{
    QByteArray wire;
    wire.append(char(0));
    const quint32 length = quint32(text.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        wire.append(char((length >> shift) & 0xFF));
    wire.append(text);
    auto *msg = new DeviceMsg;
    if (msg->deserialize(wire) != wire.size())
        qFatal("test clipboard message did not parse");
    return msg;
}

} // namespace

void TestController::init()
{
    setPcClipboard(QString());
}

void TestController::actions_data()
{
    QTest::addColumn<ControllerAction>("action");
    QTest::addColumn<QString>("expected");

    QTest::newRow("back") << ControllerAction(&Controller::sendBackKey) << keyPress("00000004");
    QTest::newRow("home") << ControllerAction(&Controller::sendHomeKey) << keyPress("00000003");
    QTest::newRow("menu") << ControllerAction(&Controller::sendMenuKey) << keyPress("00000052");
    QTest::newRow("app switch") << ControllerAction(&Controller::sendAppSwitchKey)
                                << keyPress("000000bb");
    QTest::newRow("power") << ControllerAction(&Controller::sendPowerKey) << keyPress("0000001a");
    QTest::newRow("volume up") << ControllerAction(&Controller::sendVolumeUpKey)
                               << keyPress("00000018");
    QTest::newRow("volume down") << ControllerAction(&Controller::sendVolumeDownKey)
                                 << keyPress("00000019");
    QTest::newRow("copy") << ControllerAction(&Controller::sendCopyKey) << keyPress("00000116");
    QTest::newRow("cut") << ControllerAction(&Controller::sendCutKey) << keyPress("00000115");
    QTest::newRow("any key code") << ControllerAction([](Controller &c) { c.postKeyCode(66); })
                                  << keyPress("00000042");
    QTest::newRow("expand notification panel")
        << ControllerAction(&Controller::expandNotificationPanel) << QStringLiteral("05");
    QTest::newRow("collapse panels")
        << ControllerAction(&Controller::collapsePanels) << QStringLiteral("07");
    QTest::newRow("back or screen on, down")
        << ControllerAction([](Controller &c) { c.sendBackOrScreenOn(true); })
        << QStringLiteral("04 00");
    QTest::newRow("back or screen on, up")
        << ControllerAction([](Controller &c) { c.sendBackOrScreenOn(false); })
        << QStringLiteral("04 01");
    QTest::newRow("device clipboard")
        << ControllerAction(&Controller::requestDeviceClipboard) << QStringLiteral("08 00");
    QTest::newRow("screen on") << ControllerAction([](Controller &c) { c.setScreenPowerMode(2); })
                               << QStringLiteral("0a 02");
    QTest::newRow("screen off") << ControllerAction([](Controller &c) { c.setScreenPowerMode(0); })
                                << QStringLiteral("0a 00");
}

void TestController::actions()
{
    QFETCH(ControllerAction, action);
    QFETCH(QString, expected);

    SendCapture capture;
    Controller controller(capture.callback(), QString());
    action(controller);
    QCOMPARE(hexChunks(capture.take()), expectedChunks(expected));
}

void TestController::messagesLeaveOnlyWithTheEventLoop()
{
    SendCapture capture;
    Controller controller(capture.callback(), QString());
    controller.sendBackKey();
    controller.sendHomeKey();
    QVERIFY(capture.chunks.isEmpty());
    const QList<QByteArray> sent = capture.take();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(hexChunks(sent),
             expectedChunks(keyPress("00000004") + QLatin1Char('|') + keyPress("00000003")));

    // Without a callback nothing is sent and nothing fails.
    Controller silent {Controller::SendCallback(), QString()};
    silent.sendBackKey();
    QCoreApplication::sendPostedEvents();
}

void TestController::clipboardOperations_data()
{
    QTest::addColumn<QString>("pcClipboard");
    QTest::addColumn<ControllerAction>("action");
    QTest::addColumn<QString>("expectedClipboard");
    QTest::addColumn<QString>("expected");

    QTest::newRow("paste text") << QStringLiteral("old") << ControllerAction([](Controller &c) {
        c.pasteText(QStringLiteral("abc"));
    }) << QStringLiteral("abc")
                                << QStringLiteral("09 0000000000000000 00 00000003 616263|")
            + kPasteChord;
    QTest::newRow("send empty clipboard with paste")
        << QString() << ControllerAction([](Controller &c) { c.sendClipboard(true); }) << QString()
        << QStringLiteral("09 0000000000000000 01 00000000|") + kPasteChord;
    QTest::newRow("send clipboard without paste")
        << QStringLiteral("xyz") << ControllerAction([](Controller &c) { c.sendClipboard(false); })
        << QStringLiteral("xyz")
        << QStringLiteral("09 0000000000000000 00 00000003 78797a|") + kPasteChord;
    QTest::newRow("paste clipboard")
        << QStringLiteral("\u4e2d") << ControllerAction(&Controller::pasteClipboard)
        << QStringLiteral("\u4e2d")
        << QStringLiteral("09 0000000000000000 00 00000003 e4b8ad|") + kPasteChord;
}

void TestController::clipboardOperations()
{
    QFETCH(QString, pcClipboard);
    QFETCH(ControllerAction, action);
    QFETCH(QString, expectedClipboard);
    QFETCH(QString, expected);

    setPcClipboard(pcClipboard);
    SendCapture capture;
    Controller controller(capture.callback(), QString());
    action(controller);
    QCOMPARE(hexChunks(capture.take()), expectedChunks(expected));
    QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
}

void TestController::deviceClipboardReachesThePcOnce()
{
    SendCapture capture;
    Controller controller(capture.callback(), QString());
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);

    QPointer<DeviceMsg> first = clipboardMsg("from phone \xe4\xb8\xad");
    controller.recvDeviceMsg(first);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("from phone \u4e2d"));
    QCOMPARE(changes.count(), 1);

    // The same text again changes nothing.
    QTest::ignoreMessage(QtDebugMsg, "Computer clipboard unchanged");
    QPointer<DeviceMsg> second = clipboardMsg("from phone \xe4\xb8\xad");
    controller.recvDeviceMsg(second);
    QCOMPARE(changes.count(), 1);

    // A message of another type is not applied.
    auto *other = new DeviceMsg;
    QTest::ignoreMessage(QtWarningMsg, "Unsupported device msg type: 1");
    QCOMPARE(other->deserialize(hexBytes("01 00000003 616263")), -1);
    QPointer<DeviceMsg> third = other;
    controller.recvDeviceMsg(other);
    QCOMPARE(changes.count(), 1);

    // While ignored, a clipboard message is read and dropped; switched back, it applies again.
    QVERIFY(!controller.isDeviceClipboardIgnored());
    controller.setDeviceClipboardIgnored(true);
    QVERIFY(controller.isDeviceClipboardIgnored());
    QTest::ignoreMessage(QtDebugMsg, "Device clipboard ignored");
    QPointer<DeviceMsg> dropped = clipboardMsg("while repeating");
    controller.recvDeviceMsg(dropped);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("from phone \u4e2d"));
    QCOMPARE(changes.count(), 1);
    controller.setDeviceClipboardIgnored(false);
    QPointer<DeviceMsg> applied = clipboardMsg("after repeating");
    controller.recvDeviceMsg(applied);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("after repeating"));
    QCOMPARE(changes.count(), 2);

    // The controller owns every message it received and deletes it later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
    QVERIFY(third.isNull());
    QVERIFY(dropped.isNull());
    QVERIFY(applied.isNull());
    QVERIFY(capture.take().isEmpty());
}

void TestController::switchingConverterDeletesTheOldOne()
{
    SendCapture capture;
    Controller controller(capture.callback(), QString());
    QPointer<lmc::InputConvertBase> before = controller.findChild<lmc::InputConvertBase *>();
    QVERIFY(before);
    QVERIFY(!controller.isCustomKeymapMode());

    controller.setKeyMapScript(QString());
    QVERIFY(before.isNull());
    const auto converters = controller.findChildren<lmc::InputConvertBase *>();
    QCOMPARE(converters.size(), 1);

    // The new converter's cursor requests reach the controller's signal.
    QSignalSpy grabs(&controller, &Controller::grabCursor);
    emit converters.first()->grabCursor(true);
    QCOMPARE(grabs.count(), 1);
    QCOMPARE(grabs.first().first().toBool(), true);
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
