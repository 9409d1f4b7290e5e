// The device window's placement on a real X server (Xvfb, 1920 x 1040): a drag of the title bar
// by xdotool is the user's move and is saved 500 ms later; the window's own moves never are;
// its edges do not resize it; Ctrl+F enlarges it inside the screen; the title's link glyph is
// drawn from a font that has it.
#include "devicewindowbinding.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "settingssandbox.h"
#include "views/videoform.h"
#include "widgets/vxwincontrol.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"
#include "yuvframes.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// Where a window of this size lies centred on the area (an odd spare pixel goes right or below).
QPoint centredOn(const QRect &area, const QSize &size)
{
    return area.topLeft()
        + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

const QString serial = QStringLiteral("emulator-5554");

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QString number(int value)
{
    return QString::number(value);
}

struct X11Fixture
{
    SettingsSandbox settings;
    FakeDeviceManage manager;
    FakeDevice *fake = nullptr;
    std::unique_ptr<VideoForm> window;

    explicit X11Fixture(bool wireless = false)
    {
        manager.install();
        fake = manager.addFake(serial);
        window = std::make_unique<VideoForm>();
        window->setFormWidth(480);
        devicewindowbinding::open(window.get(), {serial, QStringLiteral("1"), "Phone", wireless});
    }

    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        fake->deliverFrame(yuvframes::quadrants(QSize(1080, 2400)));
        // The post-construction step: dragged by the title only, not resized by the edges.
        return QTest::qWaitFor([this] { return window->winControl()->isResizeDisabled(); });
    }

    QVariant userMoved() const { return settings.readBackNewSetting(VideoForm::userMovedKey); }
};

// What the screen shows in a rectangle of global coordinates.
QImage onScreen(const QRect &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

} // namespace

class TestVideoFormX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1040));
    }

    // Both link glyphs come from an installed font and reach the screen, in either theme, not
    // as the box of a glyph that no font has.
    void theTitlesLinkGlyphIsDrawn_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("theme");
        QTest::newRow("plug light") << false << int(WorkbenchTheme::Light);
        QTest::newRow("globe dark") << true << int(WorkbenchTheme::Dark);
    }
    void theTitlesLinkGlyphIsDrawn()
    {
        QFETCH(bool, wireless);
        QFETCH(int, theme);
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::ThemeMode(theme));
        X11Fixture f(wireless);
        QVERIFY(f.ready());
        auto *label = f.window->findChild<QLabel *>(QStringLiteral("label_title"));
        QVERIFY(label);
        const QString text = label->text();
        QVERIFY(text.endsWith(QString::fromUcs4(wireless ? U"\U0001F310" : U"\U0001F50C")));
        QTest::qWait(100);
        const QRect area(label->mapToGlobal(QPoint(0, 0)), label->size());
        const QImage shown = onScreen(area);
        // A character of the last private-use plane stands for one that no font has: it is drawn
        // as the missing glyph's box.
        label->setText(text.left(text.size() - 2) + QString::fromUcs4(U"\U0010FFFD"));
        QTest::qWait(100);
        const QImage missing = onScreen(area);
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
        QVERIFY(shown != missing);
    }

    void draggingTheTitleBarIsTheUsersMoveAndIsSavedLater()
    {
        X11Fixture f;
        QVERIFY(f.ready());
        QVERIFY(!f.window->isUserPlaced());
        const QPoint before = f.window->pos();
        WinButtons *bar = f.window->titleBar();
        const QPoint from = bar->mapToGlobal(QPoint(40, bar->height() / 2));
        const QPoint to = from + QPoint(150, 80);

        QVERIFY(xdotool({"mousemove", number(from.x()), number(from.y())}));
        QTest::qWait(100);
        QVERIFY(xdotool({"mousedown", "1"}));
        QTest::qWait(100);
        QVERIFY(xdotool({"mousemove", number(from.x() + 70), number(from.y() + 40)}));
        QTest::qWait(30);
        QVERIFY(xdotool({"mousemove", number(to.x()), number(to.y())}));
        QTRY_COMPARE(f.window->pos(), before + QPoint(150, 80));
        QElapsedTimer sinceMove;
        sinceMove.start();
        QVERIFY(f.window->isUserPlaced());
        QVERIFY(!f.userMoved().isValid()); // not yet
        QVERIFY(xdotool({"mouseup", "1"}));

        QTRY_VERIFY_WITH_TIMEOUT(f.userMoved().isValid(), 3000);
        QVERIFY2(sinceMove.elapsed() >= 400, qPrintable(QString::number(sinceMove.elapsed())));
        QCOMPARE(f.userMoved().toBool(), true);
        const QRect geometry = f.window->geometry();
        QCOMPARE(f.settings.readBack("independentForm/WindowRectX").toInt(), geometry.x());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectY").toInt(), geometry.y());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectW").toInt(), geometry.width());
        QCOMPARE(f.settings.readBack("independentForm/WindowRectH").toInt(), geometry.height());
    }

    // Centring after each sizing, a width change, enlarging and restoring: all by code.
    void movesByCodeNeverMarkOrSave()
    {
        X11Fixture f;
        QVERIFY(f.ready());
        f.fake->deliverFrame(yuvframes::quadrants(QSize(2400, 1080)));
        QTest::qWait(100);
        f.window->setFormWidth(640);
        QTest::qWait(250);
        f.window->toggleEnlarged(true);
        QTest::qWait(100);
        f.window->toggleEnlarged(false);
        f.fake->deliverFrame(yuvframes::quadrants(QSize(1080, 2400)));
        f.window->hide();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::qWait(800);
        QVERIFY(!f.window->isUserPlaced());
        QVERIFY(!f.userMoved().isValid());
        QVERIFY(!f.settings.readBack("independentForm/WindowRectX").isValid());
        const QRect available = f.window->screen()->availableGeometry();
        QCOMPARE(f.window->pos(), centredOn(available, f.window->size()));
    }

    // Ctrl+F from the keyboard: the enlarged window fills the screen's height and lies inside it.
    void ctrlFEnlargesInsideTheScreen()
    {
        X11Fixture f;
        QVERIFY(f.ready());
        QTRY_VERIFY(f.window->isActiveWindow());
        QVERIFY(xdotool({"key", "ctrl+f"}));
        QTRY_VERIFY(f.window->isEnlarged());
        const QRect available = f.window->screen()->availableGeometry();
        QTRY_COMPARE(f.window->frameGeometry().height(), available.height());
        QTRY_COMPARE(f.window->frameGeometry().top(), available.top());
        QVERIFY(available.contains(f.window->frameGeometry()));
        QVERIFY(xdotool({"key", "Escape"}));
        QTRY_VERIFY(!f.window->isEnlarged());
    }

    void draggingAnEdgeDoesNotResize()
    {
        X11Fixture f;
        QVERIFY(f.ready());
        const QRect before = f.window->frameGeometry();
        const QPoint edge(before.right() - 1, before.top() + before.height() / 2);
        QVERIFY(xdotool({"mousemove", number(edge.x()), number(edge.y())}));
        QTest::qWait(100);
        QVERIFY(xdotool({"mousedown", "1"}));
        QTest::qWait(100);
        QVERIFY(xdotool({"mousemove", number(edge.x() + 60), number(edge.y())}));
        QTest::qWait(50);
        QVERIFY(xdotool({"mousemove", number(edge.x() + 120), number(edge.y())}));
        QTest::qWait(300);
        QVERIFY(xdotool({"mouseup", "1"}));
        QTest::qWait(200);
        QCOMPARE(f.window->size(), before.size());
        QCOMPARE(f.window->frameGeometry(), before);
    }
};

QTEST_MAIN(TestVideoFormX11)
#include "tst_videoform_x11.moc"
