#include <QDir>
#include <QNetworkInterface>
#include <QProcess>
#include <QTcpServer>
#include <QtTest>

// The device-test wrapper must give each test a namespace of its own with loopback only,
// a fresh HOME, and a working real adb server on the default port.
class TestIsolation : public QObject
{
    Q_OBJECT

private:
    static QString runAdb(const QStringList &args, int *exitCode)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("adb"), args);
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(1000);
            *exitCode = -1;
            return {};
        }
        *exitCode = process.exitCode();
        return QString::fromLocal8Bit(process.readAll());
    }

private Q_SLOTS:
    void onlyLoopbackExists()
    {
        const auto interfaces = QNetworkInterface::allInterfaces();
        QCOMPARE(interfaces.size(), 1);
        QVERIFY(interfaces.first().flags().testFlag(QNetworkInterface::IsLoopBack));
        QVERIFY(interfaces.first().flags().testFlag(QNetworkInterface::IsUp));
    }

    void homeIsFresh()
    {
        const QString scratch = qEnvironmentVariable("VANTU_TEST_SCRATCH");
        QVERIFY(!scratch.isEmpty());
        QVERIFY(QDir::homePath().startsWith(scratch));
        QVERIFY(!QDir(QDir::homePath() + QStringLiteral("/.android")).exists());
    }

    void adbServerAnswers()
    {
        // Nothing may listen on the adb port before this test starts its own server.
        QTcpServer probe;
        QVERIFY2(probe.listen(QHostAddress::LocalHost, 5037), "port 5037 already taken");
        probe.close();

        int exitCode = 0;
        runAdb({QStringLiteral("start-server")}, &exitCode);
        QCOMPARE(exitCode, 0);
        const QString listing =
            runAdb({QStringLiteral("devices"), QStringLiteral("-l")}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(listing.contains(QStringLiteral("List of devices attached")), qPrintable(listing));
        QVERIFY(QFile::exists(QDir::homePath() + QStringLiteral("/.android/adbkey")));
    }
};

QTEST_GUILESS_MAIN(TestIsolation)
#include "tst_isolation.moc"
