#include "tools/viewer/vieweroptions.h"

#include <QtTest>

// The command line of vantu-viewer.
class TestViewerOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("summary");

        QTest::newRow("cards only") << QStringList {"--cards", "S1, 10.0.0.2:5555"} << true
                                    << "S1|10.0.0.2:5555 w200 swc0 light s0";
        QTest::newRow("everything")
            << QStringList {"--cards", "A",    "--card-width", "120", "--small-window-control",
                            "--theme", "dark", "--seconds",    "5",   "--forward"}
            << true << "A w120 swc1 dark s5";
        QTest::newRow("screenshot") << QStringList {"--cards", "A", "--screenshot", "/tmp/s.png"}
                                    << true << "A w200 swc0 light s0";
        QTest::newRow("screenshot without path")
            << QStringList {"--cards", "A", "--screenshot"} << false << "";
        QTest::newRow("help needs no cards") << QStringList {"--help"} << true << "";
        QTest::newRow("no cards") << QStringList {"--theme", "dark"} << false << "";
        QTest::newRow("empty serial") << QStringList {"--cards", "A,,B"} << false << "";
        QTest::newRow("serial twice") << QStringList {"--cards", "A,A"} << false << "";
        QTest::newRow("width too small")
            << QStringList {"--cards", "A", "--card-width", "10"} << false << "";
        QTest::newRow("width not a number")
            << QStringList {"--cards", "A", "--card-width", "wide"} << false << "";
        QTest::newRow("unknown theme")
            << QStringList {"--cards", "A", "--theme", "blue"} << false << "";
        QTest::newRow("missing value") << QStringList {"--cards"} << false << "";
        QTest::newRow("unknown argument") << QStringList {"--cards", "A", "--x"} << false << "";
    }

    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ok);
        QFETCH(QString, summary);
        ViewerOptions options;
        QString error;
        QCOMPARE(parseViewerArguments(arguments, &options, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
        if (ok && !options.help) {
            QCOMPARE(QStringLiteral("%1 w%2 swc%3 %4 s%5")
                         .arg(options.cardSerials.join(QLatin1Char('|')))
                         .arg(options.cardWidth)
                         .arg(options.smallWindowControl ? 1 : 0)
                         .arg(options.theme)
                         .arg(options.seconds),
                     summary);
        }
    }

    void parsesTheDeviceWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("width");
        QTest::newRow("window only") << QStringList {"--window", " S1 "} << true << "S1" << 0;
        QTest::newRow("with cards and width")
            << QStringList {"--cards", "A,B", "--window", "B", "--window-width", "2000"} << true
            << "B" << 2000;
        QTest::newRow("empty serial") << QStringList {"--window", ""} << false << "" << 0;
        QTest::newRow("width zero")
            << QStringList {"--window", "A", "--window-width", "0"} << false << "" << 0;
        QTest::newRow("width not a number")
            << QStringList {"--window", "A", "--window-width", "x"} << false << "" << 0;
        QTest::newRow("width alone") << QStringList {"--window-width", "600"} << false << "" << 0;
    }
    void parsesTheDeviceWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ok);
        QFETCH(QString, window);
        QFETCH(int, width);
        ViewerOptions options;
        QString error;
        QCOMPARE(parseViewerArguments(arguments, &options, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
        if (ok) {
            QCOMPARE(options.windowSerial, window);
            QCOMPARE(options.windowWidth, width);
        }
    }
};

QTEST_MAIN(TestViewerOptions)
#include "tst_vieweroptions.moc"
