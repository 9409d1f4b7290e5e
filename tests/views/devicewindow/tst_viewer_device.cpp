// vantu-viewer on Xvfb against a fake phone: its arguments, the width setting applied as the
// main window does, the window bound and shown in the picture's shape, the signal lines, and an
// orderly end.
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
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

    // A data folder of its own, with the width setting given.
    QProcessEnvironment environment(const QString &width)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString data = scratch.filePath(QStringLiteral("data"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("xdg")));
        QDir().mkpath(data + QStringLiteral("/vantu/config"));
        QSettings user(data + QStringLiteral("/vantu/config/userdata.ini"), QSettings::IniFormat);
        user.setValue(QStringLiteral("newsetting/indepformwidth"), width);
        user.sync();
        return env;
    }

private Q_SLOTS:
    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no serial") << QStringList();
        QTest::newRow("empty serial") << QStringList({"--window", " "});
        QTest::newRow("seconds not a number") << QStringList({"--window", "x", "--seconds", "a"});
        QTest::newRow("negative seconds") << QStringList({"--window", "x", "--seconds", "-1"});
        QTest::newRow("unknown") << QStringList({"--window", "x", "--fast"});
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        const ViewerResult result = runViewer(arguments, environment("480"));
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
        const ViewerResult result =
            runViewer({"--window", fleet.serial(0), "--seconds", "4", "--server-file", server},
                      environment("2000"));
        QVERIFY2(result.exitCode == 0, qPrintable(result.out + result.err));
        QVERIFY2(result.out.contains(QStringLiteral("form_width=1080")), qPrintable(result.out));
        QVERIFY(result.out.contains(
            QStringLiteral("deviceConnected serial=%1 success=1").arg(fleet.serial(0))));
        // Portrait from the start: a picture 1080 px high plus the title is limited to the
        // 1080 px screen.
        const QRegularExpressionMatch shown =
            QRegularExpression(QStringLiteral("window shown size=(\\d+)x(\\d+)")).match(result.out);
        QVERIFY2(shown.hasMatch(), qPrintable(result.out));
        QVERIFY(shown.captured(2).toInt() <= 1080);
        QVERIFY(shown.captured(1).toInt() < shown.captured(2).toInt());
        QVERIFY(result.out.contains(QStringLiteral("ending reason=\"seconds are over\"")));
        QVERIFY(result.out.contains(QStringLiteral("shutdown finished")));
        QVERIFY(!result.out.contains(QStringLiteral("formClose")));

        QSettings user(scratch.filePath(QStringLiteral("data/vantu/config/userdata.ini")),
                       QSettings::IniFormat);
        QCOMPARE(user.value(QStringLiteral("newsetting/indepformwidth")).toInt(), 1080);
    }
};

QTEST_GUILESS_MAIN(TestViewerDevice)
#include "tst_viewer_device.moc"
