// vantu-roster --cast against fake phones on a real adb server: the chosen phone is ticked and
// cast through the session manager, its session signals and snapshots are printed, and nothing
// is sent without a client token.
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kCastWaitMs = 30000;
constexpr int kRunSeconds = 15;

} // namespace

class TestRosterCast : public QObject
{
    Q_OBJECT

private slots:
    void castsTheChosenPhone();
    void refusesAnEmptyChoice();
};

void TestRosterCast::castsTheChosenPhone()
{
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start(2), qPrintable(fleet.errorString()));
    QTemporaryDir dir;
    const QString serverFile = dir.filePath(QStringLiteral("scrcpy-server"));
    QVERIFY(FakePhoneFleet::writeStandInServer(serverFile));
    const QString chosen = fleet.serial(0);
    const QString other = fleet.serial(1);

    QProcess tool;
    QString out;
    QObject::connect(&tool, &QProcess::readyReadStandardOutput,
                     [&] { out += QString::fromUtf8(tool.readAllStandardOutput()); });
    tool.start(VANTU_ROSTER_PROGRAM,
               {"--cast", " " + chosen + ", ,", "--server", serverFile, "--seconds",
                QString::number(kRunSeconds)});
    QVERIFY(tool.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(out.contains("connected " + chosen + " "), kCastWaitMs);
    QVERIFY2(out.contains("cast " + chosen + " ticked\n"), qPrintable(out));
    QVERIFY2(out.contains("connected " + chosen + " ok name=Fake Phone 1 size="), qPrintable(out));
    QVERIFY2(out.contains(" link=2\n"), qPrintable(out));
    // A network phone is probed for its hardware serial only; every answer reports it. The
    // chosen phone's answer may come while its cast is still connecting ("delayed").
    for (const QString &serial : {chosen, other}) {
        const QRegularExpression snapshot(
            "snapshot " + QRegularExpression::escape(serial)
            + (serial == chosen ? " status=(online|delayed)" : " status=online")
            + " android= api=0 apps=0\n");
        QTRY_VERIFY2_WITH_TIMEOUT(out.contains(snapshot), qPrintable(out), kCastWaitMs);
    }

    QVERIFY(tool.waitForFinished(kCastWaitMs + kRunSeconds * 1000));
    QCOMPARE(tool.exitCode(), 0);
    out += QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(fleet.launches(0).size(), 1);
    QVERIFY2(!out.contains("cast " + other), qPrintable(out));
    QCOMPARE(fleet.launches(1).size(), 0);
    QVERIFY2(!out.contains(" sent\n"), "nothing goes out without a client token");
}

void TestRosterCast::refusesAnEmptyChoice()
{
    QProcess tool;
    tool.start(VANTU_ROSTER_PROGRAM, {"--cast", ",", "--seconds", "1"});
    QVERIFY(tool.waitForFinished(kCastWaitMs));
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(tool.readAllStandardError().contains("--cast takes all or serials"));
}

QTEST_GUILESS_MAIN(TestRosterCast)
#include "tst_roster_cast.moc"
