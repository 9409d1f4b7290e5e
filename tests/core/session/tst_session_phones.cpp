// Sessions against three fake phones through a real adb server: connect, frames at the asked
// interval, actions byte-exact in each phone's own control log, clipboard both ways, screenshot,
// stream end, reconnect, a connect queued behind a session being taken apart, and the probe.
#include "core/session/devicemanage.h"
#include "core/stream/decoder.h"

#include "sessiontesting.h"
#include "tests/support/timingtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using lmc::DeviceManage;

namespace {

constexpr int kConnectTimeoutMs = 20000;

QString hex(const QString &spaced)
{
    return QString(spaced).remove(QLatin1Char(' ')).toLower();
}

QString hex32(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString hex16(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// Key down and key up of one key code with meta state 0, as two messages.
QStringList keyPress(quint32 keycode, quint32 meta = 0)
{
    return {
        hex(QStringLiteral("00 00 ") + hex32(keycode) + QStringLiteral(" 00000000 ") + hex32(meta)),
        hex(QStringLiteral("00 01 ") + hex32(keycode) + QStringLiteral(" 00000000 ")
            + hex32(meta))};
}

// The left-button touch of the mouse pointer (id -2) at a point of the frame.
QString touch(int action, const QPoint &at, const QSize &frame, bool down)
{
    return hex(QStringLiteral("02 %1 FFFFFFFFFFFFFFFE %2 %3 %4 %5 %6 00000001 %7")
                   .arg(action, 2, 16, QLatin1Char('0'))
                   .arg(hex32(quint32(at.x())), hex32(quint32(at.y())),
                        hex16(quint16(frame.width())), hex16(quint16(frame.height())),
                        down ? QStringLiteral("FFFF") : QStringLiteral("0000"),
                        down ? QStringLiteral("00000001") : QStringLiteral("00000000")));
}

QString setClipboard(const QString &text, bool paste)
{
    const QByteArray utf8 = text.toUtf8();
    return hex(
        QStringLiteral("09 0000000000000000 %1 %2 ")
            .arg(paste ? QStringLiteral("01") : QStringLiteral("00"), hex32(quint32(utf8.size())))
        + QString::fromLatin1(utf8.toHex()));
}

QStringList controlHex(const QList<QJsonObject> &log)
{
    QStringList list;
    for (const QJsonObject &entry : log)
        list.append(
            entry.value(QStringLiteral("hex")).toString().remove(QLatin1Char(' ')).toLower());
    return list;
}

// The phone's pattern code read from an RGB image through its grey levels.
bool readPatternFromImage(const QImage &image, fakephone::FramePatternCode *code)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return fakephone::FramePattern::read(grey.constBits(), grey.bytesPerLine(), grey.width(),
                                         grey.height(), code);
}

} // namespace

class TestSessionPhones : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet fleet;
    SessionTestSetup setup;
    std::unique_ptr<DeviceManage> manager;

    // Connects the phones and waits for every start result; each must succeed.
    bool connectAll(const QList<int> &phones, const QList<bool> &reverse, QSignalSpy &spy)
    {
        const int before = spy.count();
        for (int i = 0; i < phones.size(); ++i) {
            if (!manager->connectDevice(setup.options(fleet.serial(phones.at(i)), reverse.at(i))))
                return false;
        }
        if (!QTest::qWaitFor([&] { return spy.count() >= before + phones.size(); },
                             kConnectTimeoutMs))
            return false;
        for (int i = before; i < spy.count(); ++i) {
            if (!spy.at(i).at(0).toBool())
                return false;
        }
        return true;
    }

private slots:
    void initTestCase() { QVERIFY2(fleet.start(3), qPrintable(fleet.errorString())); }

    void init() { manager.reset(new DeviceManage()); }

    void cleanup()
    {
        manager->beginShutdown(DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
        manager.reset();
    }

    void connectStreamAndAct()
    {
        VANTU_TIMING_TEST();
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        // One reverse and two forward sessions: forward ones must not share a port.
        QVERIFY(connectAll({0, 1, 2}, {true, false, false}, connected));
        QMap<QString, QString> names;
        QMap<QString, QSize> sizes;
        for (const QList<QVariant> &report : qAsConst(connected)) {
            names.insert(report.at(1).toString(), report.at(2).toString());
            sizes.insert(report.at(1).toString(), report.at(3).toSize());
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(names.value(fleet.serial(i)), QStringLiteral("Fake Phone %1").arg(i + 1));
        // 1080 x 2400 screens with the longer side cut to 720.
        const QSize video(328, 720);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(sizes.value(fleet.serial(i)), video);

        QPointer<lmc::IDevice> sessions[3];
        for (int i = 0; i < 3; ++i) {
            sessions[i] = manager->device(fleet.serial(i));
            QVERIFY(sessions[i]);
        }

        PatternObserver card(100, sessions[0]), window(33, sessions[1]), card2(100, sessions[2]);
        PatternObserver idle(100, sessions[2]);
        idle.accepting = false;
        ObserverRegistration r0(sessions[0], &card), r1(sessions[1], &window),
            r2(sessions[2], &card2), r3(sessions[2], &idle);
        // The window is measured from every observer's first frame on, so a phone still
        // preparing its stream on a busy machine does not count as a slow pace.
        QTRY_VERIFY_WITH_TIMEOUT(card.frames() > 0 && window.frames() > 0 && card2.frames() > 0,
                                 15000);
        const QHash<PatternObserver *, int> framesBefore {
            {&card, card.frames()}, {&window, window.frames()}, {&card2, card2.frames()}};
        const int windowMs = 2500;
        QTest::qWait(windowMs);

        for (PatternObserver *observer : {&card, &window, &card2}) {
            const int inWindow = observer->frames() - framesBefore.value(observer);
            QVERIFY2(inWindow >= windowMs / observer->intervalMs / 2,
                     qPrintable(QString::number(inWindow)));
            QVERIFY(inWindow <= windowMs / observer->intervalMs + 3);
            // The first delivery may be a refresh of the last picture; after it, the pacing,
            // which keeps the interval as a rate: a gap may be one tick shorter (and is measured
            // here on another clock).
            QVERIFY2(observer->shortestGap(1)
                         >= observer->intervalMs - lmc::Decoder::pacingTickMs - 5,
                     qPrintable(QString::number(observer->shortestGap(1))));
            QVERIFY(observer->numbersIncrease());
            QVERIFY(observer->unreadable * 10 <= observer->frames());
            QCOMPARE(observer->sizeMismatches, 0);
            QCOMPARE(observer->lastSize, video);
        }
        QCOMPARE(idle.frames(), 0);

        // Different actions per phone, so that every log shows only its own.
        QStringList expected[3];
        for (int i = 0; i < 3; ++i) {
            lmc::IDevice *session = sessions[i];
            const QSize frame = session->frameSize();
            QCOMPARE(frame, video);
            const QPoint at(100 + i, 200 + 10 * i);
            session->sendBackKey();
            expected[i] << keyPress(4);
            if (i != 1) {
                session->sendHomeKey();
                expected[i] << keyPress(3);
            }
            QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            session->mouseEvent(&press, frame, frame);
            session->mouseEvent(&release, frame, frame);
            expected[i] << touch(0, at, frame, true) << touch(1, at, frame, false);
            const QString text = QStringLiteral("héllo %1").arg(i);
            session->pasteText(text);
            expected[i] << setClipboard(text, false) << keyPress(50, 0x1000);
            session->setScreenPowerMode(i == 2);
            expected[i] << hex(i == 2 ? QStringLiteral("0a 02") : QStringLiteral("0a 00"));
        }
        for (int i = 0; i < 3; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(fleet.controlMessages(i).size(), expected[i].size(), 5000);
            QCOMPARE(controlHex(fleet.controlMessages(i)), expected[i]);
            QCOMPARE(fleet.clipboard(i), QStringLiteral("héllo %1").arg(i));
        }

        // The phone's clipboard reaches the PC clipboard.
        QClipboard *pc = QGuiApplication::clipboard();
        QVERIFY(fleet.trigger(2, FakePhoneAction::Clipboard, QStringLiteral("from phone 3 ✓")));
        QTRY_COMPARE_WITH_TIMEOUT(pc->text(), QStringLiteral("from phone 3 ✓"), 5000);
        QVERIFY(fleet.trigger(0, FakePhoneAction::ClipboardSplit, QStringLiteral("in halves")));
        QTRY_COMPARE_WITH_TIMEOUT(pc->text(), QStringLiteral("in halves"), 5000);

        // A screenshot of the phone's picture, named after the serial.
        const QString prefix = QString(fleet.serial(1)).replace(QLatin1Char(':'), QLatin1Char('_'));
        sessions[1]->screenshot();
        QDir folder(setup.captureFolder());
        QTRY_VERIFY_WITH_TIMEOUT(
            !folder.entryList({prefix + QStringLiteral("_*.png")}, QDir::Files).isEmpty(), 5000);
        const QString file =
            folder.filePath(folder.entryList({prefix + QStringLiteral("_*.png")}).first());
        const QImage shot(file, "PNG");
        QCOMPARE(shot.size(), video);
        fakephone::FramePatternCode code;
        QVERIFY(readPatternFromImage(shot, &code));
        QCOMPARE(code.loopFrames, 300u);
    }

    void streamEndReportsOnceAndReconnectStreamsWithANewScid()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        const QString serial = fleet.serial(0);
        const int launchesBefore = fleet.launches(0).size();
        QVERIFY(fleet.setFault(0, FakePhoneFault::CloseVideoAfter, QStringLiteral("40")));
        QVERIFY(connectAll({0}, {true}, connected));
        {
            PatternObserver observer(33, manager->device(serial));
            ObserverRegistration in(manager->device(serial), &observer);
            QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 10000);
            QVERIFY(observer.frames() > 0);
        }
        QVERIFY(fleet.setFault(0, FakePhoneFault::CloseVideoAfter, QStringLiteral("-1")));
        QCOMPARE(disconnected.at(0).at(0).toString(), serial);
        QVERIFY(manager->device(serial).isNull());
        QTest::qWait(300);
        QCOMPARE(disconnected.count(), 1);

        QVERIFY(connectAll({0}, {true}, connected));
        PatternObserver observer(100, manager->device(serial));
        ObserverRegistration in(manager->device(serial), &observer);
        QTRY_VERIFY_WITH_TIMEOUT(observer.frames() >= 3, 5000);
        const QList<QJsonObject> launches = fleet.launches(0);
        QCOMPARE(launches.size(), launchesBefore + 2);
        const QString first =
            launches.at(launchesBefore).value(QStringLiteral("socketName")).toString();
        const QString second = launches.last().value(QStringLiteral("socketName")).toString();
        QVERIFY(first.startsWith(QLatin1String("scrcpy_")) && first.size() == 15);
        QVERIFY2(first != second, qPrintable(first));
        QCOMPARE(disconnected.count(), 1);
    }

    void connectWhileTakenApartRunsAfterIt()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        const QString serial = fleet.serial(1);
        QVERIFY(connectAll({1}, {true}, connected));
        const int launchesBefore = fleet.launches(1).size();

        QVERIFY(manager->disconnectDevice(serial));
        QVERIFY(manager->connectDevice(setup.options(serial)));
        QCOMPARE(manager->queuedConnectCount(), 1);
        QVERIFY(manager->device(serial).isNull());
        QCOMPARE(disconnected.count(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, kConnectTimeoutMs);
        QVERIFY(connected.last().at(0).toBool());
        QVERIFY(manager->device(serial));
        // The new server was launched only after the old session had stopped its own.
        const QList<QJsonObject> launches = fleet.launches(1);
        QCOMPARE(launches.size(), launchesBefore + 1);
        qint64 oldStopped = -1;
        for (const QJsonObject &entry : fleet.events(1)) {
            if (entry.value(QStringLiteral("event")).toString() == QLatin1String("stopped")
                && entry.value(QStringLiteral("socketName"))
                    == launches.at(launchesBefore - 1).value(QStringLiteral("socketName")))
                oldStopped = qint64(entry.value(QStringLiteral("timeMs")).toDouble());
        }
        QVERIFY(oldStopped > 0);
        QVERIFY(qint64(launches.last().value(QStringLiteral("timeMs")).toDouble()) >= oldStopped);
    }

    // A phone that turns while its session streams: the session takes the swapped size from
    // the new configuration data, frames keep coming, and turning back restores the size.
    void rotationChangesTheFrameSize()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        const int phone = 1;
        QVERIFY(connectAll({phone}, {true}, connected));
        QPointer<lmc::IDevice> session = manager->device(fleet.serial(phone));
        QVERIFY(session);
        PatternObserver observer(33, session);
        ObserverRegistration in(session, &observer);
        const QSize upright(328, 720);
        QTRY_COMPARE_WITH_TIMEOUT(observer.lastSize, upright, 5000);
        for (const bool turned : {true, false}) {
            const QSize expected = turned ? upright.transposed() : upright;
            QVERIFY(fleet.setFault(phone, FakePhoneFault::Rotated,
                                   turned ? QStringLiteral("1") : QStringLiteral("0")));
            QTRY_COMPARE_WITH_TIMEOUT(observer.lastSize, expected, 5000);
            QCOMPARE(session->frameSize(), expected);
            const int before = observer.frames();
            const int unreadableBefore = observer.unreadable;
            QTRY_VERIFY_WITH_TIMEOUT(observer.frames() >= before + 10, 5000);
            QCOMPARE(observer.lastSize, expected);
            QCOMPARE(session->frameSize(), expected);
            QCOMPARE(observer.sizeMismatches, 0);
            QVERIFY(observer.unreadable - unreadableBefore <= 1);
        }
    }

    void screenOffOnStart_data()
    {
        QTest::addColumn<bool>("screenOff");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("asked, with display") << true << true << QStringList {hex("0a 00")};
        QTest::newRow("asked, without display") << true << false << QStringList();
        QTest::newRow("not asked") << false << true << QStringList();
    }

    void screenOffOnStart()
    {
        QFETCH(bool, screenOff);
        QFETCH(bool, display);
        QFETCH(QStringList, expected);
        const int phone = 2;
        const int before = fleet.controlMessages(phone).size();
        lmc::SessionOptions options = setup.options(fleet.serial(phone));
        options.screenOffOnStart = screenOff;
        options.display = display;
        options.recordScreen = !display;
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QVERIFY(manager->connectDevice(options));
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, kConnectTimeoutMs);
        QVERIFY(connected.at(0).at(0).toBool());
        // A marker behind it shows that everything before it has arrived.
        manager->device(fleet.serial(phone))->sendMenuKey();
        expected << keyPress(82);
        QTRY_COMPARE_WITH_TIMEOUT(fleet.controlMessages(phone).size(), before + expected.size(),
                                  5000);
        QCOMPARE(controlHex(fleet.controlMessages(phone)).mid(before), expected);
    }

    void probeReportsAndActs()
    {
        const QString program =
            qEnvironmentVariable("VANTU_TEST_BINARY_DIR") + QStringLiteral("/bin/vantu-probe");
        QVERIFY(QFileInfo(program).isExecutable());
        QTemporaryDir shots;
        const QString serial = fleet.serial(2);
        const int controlBefore = fleet.controlMessages(2).size();
        QProcess probe;
        probe.start(program,
                    {QStringLiteral("--serial"), serial, QStringLiteral("--seconds"),
                     QStringLiteral("2"), QStringLiteral("--window"), QStringLiteral("--key"),
                     QStringLiteral("back"), QStringLiteral("--screenshot"), shots.path(),
                     QStringLiteral("--server-file"), setup.serverFile()});
        QVERIFY(probe.waitForFinished(30000));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(probe.exitCode() == 0, qPrintable(output + probe.readAllStandardError()));
        QVERIFY2(output.contains(QStringLiteral("deviceConnected serial=%1 success=1").arg(serial)),
                 qPrintable(output));
        QVERIFY(output.contains(QLatin1String("shutdownFinished")));
        const QRegularExpression summary(
            QStringLiteral("^%1 connected=1 frames=(\\d+) fps=([0-9.]+)$")
                .arg(QRegularExpression::escape(serial)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = summary.match(output);
        QVERIFY2(match.hasMatch(), qPrintable(output));
        QVERIFY2(match.captured(2).toDouble() >= 10.0, qPrintable(output));
        QVERIFY(QRegularExpression(QStringLiteral("^gui_stall_max_ms=\\d+$"),
                                   QRegularExpression::MultilineOption)
                    .match(output)
                    .hasMatch());
        QVERIFY(output.contains(QLatin1String("screenshot saved path=")));
        QCOMPARE(QDir(shots.path()).entryList({QStringLiteral("*.png")}).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fleet.controlMessages(2).size(), controlBefore + 2, 5000);
        QCOMPARE(controlHex(fleet.controlMessages(2)).mid(controlBefore), keyPress(4));
    }
};

QTEST_MAIN(TestSessionPhones)
#include "tst_session_phones.moc"
