// vantu-viewer's device window on Xvfb against a fake phone: its arguments, the width setting
// applied as the main window does, the window bound and shown, and an orderly end.
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString viewerProgram()
{
    return qEnvironmentVariable("VANTU_TEST_BINARY_DIR") + QStringLiteral("/bin/vantu-viewer");
}

struct ViewerResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

ViewerResult runViewer(const QStringList &arguments, const QProcessEnvironment &environment,
                       int timeoutMs = 60000)
{
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(viewerProgram(), arguments);
    ViewerResult result;
    if (!viewer.waitForFinished(timeoutMs)) {
        viewer.kill();
        viewer.waitForFinished();
        result.err = QStringLiteral("timed out");
        return result;
    }
    result.exitCode = viewer.exitStatus() == QProcess::NormalExit ? viewer.exitCode() : -1;
    result.out = QString::fromUtf8(viewer.readAllStandardOutput());
    result.err += QString::fromUtf8(viewer.readAllStandardError());
    return result;
}

} // namespace

class TestViewerDevice : public QObject
{
    Q_OBJECT

    QTemporaryDir scratch;

private Q_SLOTS:
    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing to show") << QStringList();
        QTest::newRow("empty serial") << QStringList({"--window", " "});
        QTest::newRow("width not a number")
            << QStringList({"--window", "x", "--window-width", "y"});
        QTest::newRow("seconds not a number") << QStringList({"--window", "x", "--seconds", "a"});
        QTest::newRow("negative seconds") << QStringList({"--window", "x", "--seconds", "-1"});
        QTest::newRow("unknown") << QStringList({"--window", "x", "--fast"});
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        const ViewerResult result = runViewer(arguments, QProcessEnvironment::systemEnvironment());
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QStringLiteral("usage: vantu-viewer")));
    }

    void showsThePhoneAndEndsInOrder()
    {
        FakePhoneFleet fleet;
        QVERIFY2(fleet.start(1), qPrintable(fleet.errorString()));
        const QString server = scratch.filePath(QStringLiteral("scrcpy-server"));
        QVERIFY(FakePhoneFleet::writeStandInServer(server));

        // 2000 is beyond the range: the viewer applies 1080, as the main window does.
        QElapsedTimer clock;
        clock.start();
        const ViewerResult result = runViewer({"--window", fleet.serial(0), "--window-width",
                                               "2000", "--seconds", "4", "--server-file", server},
                                              QProcessEnvironment::systemEnvironment());
        QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
        QVERIFY(clock.elapsed() >= 4000);
        QVERIFY2(result.out.contains(
                     QStringLiteral("window serial=%1 form_width=1080").arg(fleet.serial(0))),
                 qPrintable(result.out));
        // Portrait from the start: a picture 1080 px high plus the title is limited to the
        // 1080 px screen.
        const QRegularExpressionMatch shown =
            QRegularExpression(QStringLiteral("window shown serial=\\S+ size=(\\d+)x(\\d+)"))
                .match(result.out);
        QVERIFY2(shown.hasMatch(), qPrintable(result.out));
        QVERIFY(shown.captured(2).toInt() <= 1080);
        QVERIFY(shown.captured(1).toInt() < shown.captured(2).toInt());
        QVERIFY(!result.out.contains(QStringLiteral("formClose")));
    }

    // Without cards, a phone that cannot be reached ends the run at once.
    void anUnreachablePhoneEndsTheRun()
    {
        QElapsedTimer clock;
        clock.start();
        const ViewerResult result =
            runViewer({"--window", "127.0.0.1:9", "--seconds", "60", "--server-file", "/none"},
                      QProcessEnvironment::systemEnvironment());
        QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
        QVERIFY2(result.out.contains(QStringLiteral("not connected"))
                     || result.out.contains(QStringLiteral("refused")),
                 qPrintable(result.out));
        QVERIFY(clock.elapsed() < 50000);
    }
};

QTEST_GUILESS_MAIN(TestViewerDevice)
#include "tst_viewer_device.moc"
