// The launch of the device server against a scripted stand-in for the ADB server on
// 127.0.0.1:5037, for the replies a real ADB server rarely shows.

#include "core/server/serverlaunch.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using lmc::AdbShellLauncher;

namespace {
const QString kSerial = QStringLiteral("R58M1234");
const QString kCommand =
    QStringLiteral("CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / "
                   "com.genymobile.scrcpy.Server 2.4 audio=false scid=00000001");
} // namespace

Q_DECLARE_METATYPE(AdbShellLauncher::Outcome)

class TestServerScripted : public QObject
{
    Q_OBJECT

private slots:
    void launch_data();
    void launch();
};

void TestServerScripted::launch_data()
{
    QTest::addColumn<QString>("script");
    // A request that, once the stand-in has logged it, makes the test raise the stop flag.
    QTest::addColumn<QString>("stopAfter");
    QTest::addColumn<AdbShellLauncher::Outcome>("outcome");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");

    using O = AdbShellLauncher::Outcome;
    const QString transport = "connection\nexpect host:transport:" + kSerial + "\n";
    const QString shell = "expect shell:" + kCommand + "\n";
    QTest::newRow("FAIL after transport")
        << transport + "okay\n" + shell + "fail closed\n"
        << QString() << O::NotAcknowledged << QByteArray() << 0 << 2000;
    QTest::newRow("transport refused")
        << transport + "fail device 'R58M1234' not found\n"
        << QString() << O::NotAcknowledged << QByteArray() << 0 << 2000;
    // The stand-in's sleep is a coarse timer (within 5 %), so its answer may come a little
    // before 3400 ms; it always comes after the 3000 ms the transport answer is waited for.
    QTest::newRow("late OKAY") << transport + "sleep 3400\nokay\n" + shell + "okay\nsilence\n"
                               << QString() << O::Launched << QByteArray() << 3000 << 5000;
    QTest::newRow("OKAYOKAY with output appended")
        << transport + shell + "send OKAYOKAY[server] INFO: Device: Fake (Android 13)\\n\nsilence\n"
        << QString() << O::Launched << QByteArray("[server] INFO: Device: Fake (Android 13)\n")
        << 3000 << 5000;
    QTest::newRow("silence") << transport + "okay\n" + shell + "silence\n"
                             << QString() << O::NotAcknowledged << QByteArray() << 3000 << 4500;
    QTest::newRow("stop during the transport wait")
        << transport + "silence\n"
        << QStringLiteral("host:transport:") + kSerial << O::Stopped << QByteArray() << 0 << 2000;
    QTest::newRow("stop during the acknowledgement wait")
        << transport + "okay\n" + shell + "silence\n"
        << QStringLiteral("shell:") + kCommand << O::Stopped << QByteArray() << 0 << 2000;
}

void TestServerScripted::launch()
{
    VANTU_TIMING_TEST();
    QFETCH(QString, script);
    QFETCH(QString, stopAfter);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);

    ScriptedAdbServer adb;
    QVERIFY2(adb.start(script), qPrintable(adb.errorString()));

    std::atomic<bool> stop {false};
    AdbShellLauncher::Outcome outcome = AdbShellLauncher::Outcome::Launched;
    QByteArray output;
    qint64 elapsedMs = -1;
    // The launch blocks, as on the server thread; this thread watches and may raise the stop.
    std::unique_ptr<QThread> launching(QThread::create([&] {
        AdbShellLauncher launcher;
        QElapsedTimer clock;
        clock.start();
        outcome = launcher.launch(kSerial, kCommand, &stop);
        elapsedMs = clock.elapsed();
        output = launcher.serverOutput();
        std::unique_ptr<QTcpSocket> socket(launcher.takeSocket());
    }));
    launching->start();
    if (!stopAfter.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(adb.requests().contains(stopAfter), 5000);
        stop = true;
    }
    QTRY_VERIFY_WITH_TIMEOUT(launching->isFinished(), 15000);

    QTEST(outcome, "outcome");
    QTEST(output, "output");
    QVERIFY2(elapsedMs >= minMs && elapsedMs < maxMs, qPrintable(QString::number(elapsedMs)));
    // The shell request went out on its own, after the transport request.
    const QStringList requests = adb.requests();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first(), QStringLiteral("host:transport:") + kSerial);
    if (requests.size() > 1)
        QCOMPARE(requests.at(1), QStringLiteral("shell:") + kCommand);
    for (const QString &line : adb.log())
        QVERIFY2(!line.contains("mismatch"), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestServerScripted)
#include "tst_serverscripted.moc"
