#include "memorystore.h"
#include "widgets/vxwin2.h"
#include "widgets/vxwincontrol.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

class TestVxWin2 : public QObject
{
    Q_OBJECT

    MemoryStore m_store;

private Q_SLOTS:
    void initTestCase() { lmc::installSettingsStore(&m_store); }
    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }
    // Every test starts with an empty store and the light look.
    void init() { m_store = MemoryStore(); }
    void cleanup() { WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light); }

    void placement_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QSize>("minimum");
        const QRect area(0, 0, 1920, 1040);
        const QSize minimum(639, 300);
        QTest::newRow("nothing saved") << QRect() << area << QRect(360, 20, 1200, 1000) << minimum;
        QTest::newRow("smaller than the minimum")
            << QRect(10, 10, 500, 200) << area << QRect(360, 20, 1200, 1000) << minimum;
        QTest::newRow("clamped to 0.72 of the area")
            << QRect(0, 0, 1800, 1000) << area << QRect(0, 0, 1382, 749) << minimum;
        QTest::newRow("120 px visible: pulled back")
            << QRect(1800, 100, 1000, 700) << area << QRect(920, 100, 1000, 700) << minimum;
        QTest::newRow("20 px visible: centred")
            << QRect(1900, 100, 1000, 700) << area << QRect(460, 170, 1000, 700) << minimum;
        QTest::newRow("centred keeps the clamped size")
            << QRect(1900, 100, 1800, 1000) << area << QRect(269, 145, 1382, 749) << minimum;
        QTest::newRow("above the top")
            << QRect(100, -300, 1000, 700) << area << QRect(100, 0, 1000, 700) << minimum;
        QTest::newRow("small area")
            << QRect() << QRect(0, 0, 600, 280) << QRect(0, 0, 600, 280) << QSize(600, 280);
        QTest::newRow("area not at the origin")
            << QRect() << QRect(1920, 40, 1920, 1040) << QRect(2280, 60, 1200, 1000) << minimum;
    }

    void placement()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QFETCH(QSize, minimum);
        const vxWin2::Placement placement = vxWin2::placementFor(saved, area, 1200, 1000);
        QCOMPARE(placement.rect, expected);
        QCOMPARE(placement.minimum, minimum);
    }

    void initWindowRestoresTheSavedGeometryAndState()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect saved(available.x() + 20, available.y() + 30, 639, 320);
        m_store.rects.insert(QStringLiteral("tool"), saved);
        m_store.values.insert(QStringLiteral("windowMaximized/tool"), true);
        vxWin2 window;
        window.initWindow(nullptr, QStringLiteral(" tool "), false, 700, 500);
        QCOMPARE(window.windowName(), QStringLiteral("tool"));
        QCOMPARE(window.geometry(), saved);
        QCOMPARE(window.minimumSize(),
                 QSize(std::min(available.width(), 639), std::min(available.height(), 300)));
        QVERIFY(window.restoredMaximized());
        QVERIFY(window.property("workbenchToolWindow").toBool());
        QVERIFY(window.property("workbenchWindow").toBool());
        QVERIFY(window.winControl());

        vxWin2 main;
        main.initWindow(nullptr, QStringLiteral("mainwinxx"), false, 1200, 1000);
        QVERIFY(!main.property("workbenchWindow").isValid());
        QVERIFY(!main.restoredMaximized());
    }

    void closeSavesUnderTheName()
    {
        vxWin2 window;
        window.initWindow(nullptr, QStringLiteral("mainwinxx"), false, 700, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect normal = window.geometry();
        window.close();
        QCOMPARE(m_store.rects.value(QStringLiteral("mainwinxx")), normal);
        QCOMPARE(m_store.values.value(QStringLiteral("windowMaximized/mainwinxx")),
                 QVariant(false));

        // Closing maximised stores the state and keeps the last normal rectangle.
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        window.close();
        QCOMPARE(m_store.values.value(QStringLiteral("windowMaximized/mainwinxx")), QVariant(true));
        QCOMPARE(m_store.rects.value(QStringLiteral("mainwinxx")), normal);
    }

    void emptyNameSavesNothing()
    {
        vxWin2 window;
        window.initWindow(nullptr, QStringLiteral("  "), true, 700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QCOMPARE(m_store.rectWrites, 0);
        QVERIFY(m_store.values.isEmpty());
    }

    void backgroundFollowsTheTheme_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("dark") << int(WorkbenchTheme::Dark) << QColor(QStringLiteral("#11151B"));
        QTest::newRow("light") << int(WorkbenchTheme::Light) << QColor(QStringLiteral("#F4F6F8"));
    }

    void backgroundFollowsTheTheme()
    {
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::ThemeMode(mode));
        vxWin2 window;
        window.setProperty("workbenchWindow", true);
        window.resize(300, 200);
        const QImage image = window.grab().toImage();
        for (const QPoint &at : {QPoint(150, 100), QPoint(2, 2), QPoint(297, 197)}) {
            QCOMPARE(image.pixelColor(at).rgb(), colour.rgb());
        }

        // Without the property the background colour and the side panel show.
        vxWin2 plain;
        plain.setBackgroundColor(Qt::red);
        plain.resize(600, 200);
        const QImage plainImage = plain.grab().toImage();
        QCOMPARE(plainImage.pixelColor(500, 100).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(plainImage.pixelColor(100, 100).rgb(),
                 plain.palette().color(QPalette::Window).rgb());
    }
};

QTEST_MAIN(TestVxWin2)
#include "tst_vxwin2.moc"
