#include "core/adb/adbpath.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which adb the program runs: the configured one, else the application folder's, else PATH's.
class TestAdbPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolution_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("bundledExists");
        QTest::addColumn<QString>("onPath");
        QTest::addColumn<QString>("expected"); // "<app>" stands for the application folder

        QTest::newRow("configured wins") << " /opt/tools/adb " << true << "/usr/bin/adb"
                                         << "/opt/tools/adb";
        QTest::newRow("application folder") << "" << true << "/usr/bin/adb"
                                            << "<app>/adb";
        QTest::newRow("blank setting is no setting") << "   " << true << ""
                                                     << "<app>/adb";
        QTest::newRow("PATH") << "" << false << "/usr/bin/adb"
                              << "/usr/bin/adb";
        QTest::newRow("nowhere") << "" << false << ""
                                 << "adb";
    }

    void resolution()
    {
        QFETCH(QString, configured);
        QFETCH(bool, bundledExists);
        QFETCH(QString, onPath);
        QFETCH(QString, expected);

        QTemporaryDir appDir;
        if (bundledExists) {
            QFile bundled(appDir.filePath(QStringLiteral("adb")));
            QVERIFY(bundled.open(QIODevice::WriteOnly));
        }
        QString asked;
        const QString program =
            lmc::resolveAdbProgram(configured, appDir.path(), [&](const QString &name) {
                asked = name;
                return onPath;
            });
        QCOMPARE(program, QString(expected).replace(QStringLiteral("<app>"), appDir.path()));
        if (expected == onPath)
            QCOMPARE(asked, QStringLiteral("adb"));
    }

    void folderNamedAdbIsNoProgram()
    {
        QTemporaryDir appDir;
        QVERIFY(QDir(appDir.path()).mkdir(QStringLiteral("adb")));
        QCOMPARE(
            lmc::resolveAdbProgram({}, appDir.path(),
                                   [](const QString &) { return QStringLiteral("/usr/bin/adb"); }),
            QStringLiteral("/usr/bin/adb"));
    }
};

QTEST_GUILESS_MAIN(TestAdbPath)
#include "tst_adbpath.moc"
