#include "batch/taskcenter.h"
#include "batch/vxadbcmd.h"
#include "widgets/vxtable.h"
#include "widgets/workbenchtheme.h"

#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The console window on a real X server in each theme: one screenshot per theme, kept beside
// the test as adbconsole-<theme>.png, with a history row drawn.
class TestAdbConsoleX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light); }

    void screenshotPerTheme_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("light") << int(WorkbenchTheme::Light) << "light";
        QTest::newRow("dark") << int(WorkbenchTheme::Dark) << "dark";
    }

    void screenshotPerTheme()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::ThemeMode(mode));
        TaskCenter center {QString()};
        vxAdbCmd console(dir.filePath("adbCmd.db"), &center);
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        console.onNewRow("127.0.0.1:5555", "shell getprop ro.product.model", "Fake Phone 1");
        QTest::qWait(50);
        const QImage image = console.grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 400 && image.height() >= 300);
        QVERIFY(
            image.save(QDir::current().filePath(QStringLiteral("adbconsole-%1.png").arg(name))));
        // Something is drawn: the picture is not one colour.
        const QRgb corner = image.pixel(image.width() / 2, image.height() - 5);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; y += 7) {
            for (int x = 0; x < image.width() && !varied; x += 7) {
                varied = image.pixel(x, y) != corner;
            }
        }
        QVERIFY(varied);
        QCOMPARE(console.historyTable()->table()->rowCount(), 1);
    }
};

QTEST_MAIN(TestAdbConsoleX11)
#include "tst_adbconsole_x11.moc"
