#include "platform/winutils.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// Under a real X server (Xvfb): what a themed window looks like on screen, and the title-bar
// variant the window manager reads.
class TestThemeOnX11 : public QObject
{
    Q_OBJECT

    static QString screenColourAt(const QPoint &global)
    {
        const QImage pixel =
            QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
        return pixel.isNull() ? QString() : QColor(pixel.pixel(0, 0)).name();
    }

    static QString themeVariantOf(const QWidget &window)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window.winId()),
                     QStringLiteral("_GTK_THEME_VARIANT")});
        if (!xprop.waitForFinished(10000)) {
            return QStringLiteral("xprop did not finish");
        }
        return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void windowShowsTheModeOnScreen()
    {
        WorkbenchTheme theme;
        theme.install();
        QWidget window;
        window.setProperty("workbenchWindow", true);
        window.setGeometry(120, 100, 360, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint centre = window.mapToGlobal(window.rect().center());

        struct Step
        {
            WorkbenchTheme::ThemeMode mode;
            const char *background;
            const char *variant;
        };
        const Step steps[] = {{WorkbenchTheme::Light, "#f4f6f8", "\"light\""},
                              {WorkbenchTheme::Dark, "#11151b", "\"dark\""},
                              {WorkbenchTheme::Light, "#f4f6f8", "\"light\""}};
        for (const Step &step : steps) {
            theme.applyMode(step.mode);
            QTRY_COMPARE_WITH_TIMEOUT(screenColourAt(centre), QString::fromLatin1(step.background),
                                      10000);
            QCOMPARE(themeVariantOf(window),
                     QStringLiteral("_GTK_THEME_VARIANT(UTF8_STRING) = %1").arg(step.variant));
        }
    }

    // A window created after the switch gets the variant when it is first shown.
    void laterWindowsGetTheVariantOnShow()
    {
        WorkbenchTheme theme;
        theme.install();
        theme.applyMode(WorkbenchTheme::Dark);
        QWidget window;
        window.resize(200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(themeVariantOf(window),
                 QStringLiteral("_GTK_THEME_VARIANT(UTF8_STRING) = \"dark\""));
        theme.applyMode(WorkbenchTheme::Light);
    }

    void refusedRequestIsReported()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             "WinUtils::setDarkBorderToWindow: Unable to set dark window border.");
        // No such window on the server.
        QVERIFY(!WinUtils::setDarkBorderToWindow(WId(0x1), true));
    }
};

QTEST_MAIN(TestThemeOnX11)
#include "tst_themeonx11.moc"
