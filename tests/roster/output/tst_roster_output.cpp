// A plain run of vantu-roster over two fake phones, with the default logging: every line on
// stdout is one of the tool's documented lines, and no debug or info line reaches stderr.
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr int kRunMs = 30000;

// The tool's documented lines: events while it runs, one record per phone at the end.
const QRegularExpression kDocumented(QStringLiteral("^(tracker: .*"
                                                    "|state \\S+ \\d+->\\d+"
                                                    "|probe \\S+ \\d+ (ok|failed)"
                                                    "|report \\S+"
                                                    "|record \\d+ \\S+ link=\\d+ .*)$"));

} // namespace

class TestRosterOutput : public QObject
{
    Q_OBJECT

private slots:
    void printsOnlyItsOwnLines()
    {
        FakePhoneFleet fleet;
        QVERIFY2(fleet.start(2), qPrintable(fleet.errorString()));
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        // Every message of Qt's logging says its level first.
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                           QStringLiteral("%{type} %{category}: %{message}"));
        tool.setProcessEnvironment(environment);
        tool.start(VANTU_ROSTER_PROGRAM, {"--seconds", "5"});
        QVERIFY(tool.waitForFinished(kRunMs));
        QCOMPARE(tool.exitCode(), 0);
        const QStringList out = QString::fromUtf8(tool.readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QString err = QString::fromUtf8(tool.readAllStandardError());

        QCOMPARE(out.filter(QRegularExpression(QStringLiteral("^record "))).size(), 2);
        for (const QString &line : out)
            QVERIFY2(kDocumented.match(line).hasMatch(), qPrintable(line));
        for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QVERIFY2(!line.startsWith(QLatin1String("debug "))
                         && !line.startsWith(QLatin1String("info ")),
                     qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestRosterOutput)
#include "tst_roster_output.moc"
