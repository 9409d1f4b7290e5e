#include "app/workbenchtitlebar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A bare top-level window with the bar across its top and one button inside the bar.
struct Fixture
{
    QWidget window;
    WorkbenchTitleBar *bar = nullptr;
    QToolButton *button = nullptr;

    Fixture()
    {
        auto *outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        bar = new WorkbenchTitleBar(&window);
        bar->setFixedHeight(44);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        button = new QToolButton(bar);
        button->setFixedSize(40, 40);
        row->addWidget(button);
        row->addStretch();
        outer->addWidget(bar);
        outer->addStretch();
        window.setGeometry(100, 100, 400, 300);
        window.show();
    }

    QPoint emptySpot() const { return bar->mapToGlobal(QPoint(bar->width() - 20, 10)); }
    QPoint buttonSpot() const { return button->mapToGlobal(QPoint(10, 10)); }

    void drag(const QPoint &from, const QPoint &delta)
    {
        sendMouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(bar, QEvent::MouseMove, from + delta, Qt::NoButton, Qt::LeftButton);
    }
};

} // namespace

class TestWorkbenchTitleBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restoredGrabX_data()
    {
        QTest::addColumn<int>("grabX");
        QTest::addColumn<int>("maximisedWidth");
        QTest::addColumn<int>("restoredWidth");
        QTest::addColumn<int>("expected");
        QTest::newRow("1920 grabbed at 480") << 480 << 1920 << 1200 << 300;
        QTest::newRow("left edge") << 0 << 1920 << 1200 << 0;
        QTest::newRow("beyond the right edge") << 2500 << 1920 << 1200 << 1200;
        QTest::newRow("negative") << -10 << 1920 << 1200 << 0;
        QTest::newRow("rounded") << 1 << 3 << 100 << 33;
        QTest::newRow("width below 2") << 1 << 1 << 640 << 640;
    }
    void restoredGrabX()
    {
        QFETCH(int, grabX);
        QFETCH(int, maximisedWidth);
        QFETCH(int, restoredWidth);
        QFETCH(int, expected);
        QCOMPARE(WorkbenchTitleBar::restoredGrabX(grabX, maximisedWidth, restoredWidth), expected);
    }

    void buttonPressNeitherMovesNorMaximises()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint before = f.window.pos();
        QVERIFY(f.bar->isOverButton(f.bar->mapFromGlobal(f.buttonSpot())));
        f.drag(f.buttonSpot(), QPoint(120, 80));
        QVERIFY(!f.bar->isDragArmed());
        QCOMPARE(f.window.pos(), before);
        sendMouse(f.bar, QEvent::MouseButtonDblClick, f.buttonSpot(), Qt::LeftButton,
                  Qt::LeftButton);
        QVERIFY(!f.window.isMaximized());
    }

    void moveBelowDragDistanceIsIgnored()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint before = f.window.pos();
        const int small = QApplication::startDragDistance() - 1;
        f.drag(f.emptySpot(), QPoint(small, 0));
        QVERIFY(f.bar->isDragArmed());
        QVERIFY(!f.bar->isManualMove());
        QCOMPARE(f.window.pos(), before);
        sendMouse(f.bar, QEvent::MouseButtonRelease, f.emptySpot(), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!f.bar->isDragArmed());
    }

    void manualMoveFollowsThePointerAndEndsOnDeactivation()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint before = f.window.pos();
        const QPoint start = f.emptySpot();
        f.drag(start, QPoint(60, 30));
        QVERIFY(f.bar->isManualMove());
        QCOMPARE(QWidget::mouseGrabber(), f.bar);
        QCOMPARE(f.window.pos(), before + QPoint(60, 30));
        sendMouse(f.bar, QEvent::MouseMove, start + QPoint(90, 50), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.window.pos(), before + QPoint(90, 50));

        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(f.bar, &deactivate);
        QVERIFY(!f.bar->isDragArmed());
        QVERIFY(!f.bar->isManualMove());
        QVERIFY(QWidget::mouseGrabber() != f.bar);
        sendMouse(f.bar, QEvent::MouseMove, start + QPoint(200, 200), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.window.pos(), before + QPoint(90, 50));
    }

    void maximisedWindowIsRestoredUnderThePointer()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.showMaximized();
        QTRY_VERIFY(f.window.isMaximized());
        QTRY_VERIFY(f.window.width() > 400);
        const int maximisedWidth = f.window.width();
        const QPoint press = f.window.frameGeometry().topLeft() + QPoint(maximisedWidth / 4, 60);
        f.drag(press, QPoint(40, 40));
        QVERIFY(!f.window.isMaximized());
        const QPoint grab = press + QPoint(40, 40) - f.window.frameGeometry().topLeft();
        QCOMPARE(
            grab.x(),
            WorkbenchTitleBar::restoredGrabX(maximisedWidth / 4, maximisedWidth, f.window.width()));
        QCOMPARE(grab.x(), f.window.width() / 4);
        // A grab point below the bar is kept inside it.
        QCOMPARE(grab.y(), f.bar->height() - 1);
    }

    void doubleClickTogglesMaximised()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        sendMouse(f.bar, QEvent::MouseButtonDblClick, f.emptySpot(), Qt::LeftButton,
                  Qt::LeftButton);
        QTRY_VERIFY(f.window.isMaximized());
        sendMouse(f.bar, QEvent::MouseButtonDblClick, f.emptySpot(), Qt::LeftButton,
                  Qt::LeftButton);
        QTRY_VERIFY(!f.window.isMaximized());
        f.window.showFullScreen();
        QTRY_VERIFY(f.window.isFullScreen());
        const QPoint before = f.window.pos();
        sendMouse(f.bar, QEvent::MouseButtonDblClick, f.emptySpot(), Qt::LeftButton,
                  Qt::LeftButton);
        f.drag(f.emptySpot(), QPoint(80, 80));
        QVERIFY(f.window.isFullScreen());
        QCOMPARE(f.window.pos(), before);
    }

    void toggleFollowsTheSidebarWithoutFeedback()
    {
        SidebarToggleButton toggle;
        QVERIFY(toggle.isChecked());
        QSignalSpy toggled(&toggle, &QToolButton::toggled);
        toggle.setExpanded(false);
        QVERIFY(!toggle.isChecked());
        QCOMPARE(toggled.count(), 0);
        QCOMPARE(toggle.toolTip(), QStringLiteral("展开左侧栏"));
        QVERIFY(!toggle.signalsBlocked());

        const QImage off = toggle.grab().toImage();
        const QColor knob = toggle.palette().color(QPalette::HighlightedText);
        const int centreY = 7 + 9;
        QCOMPARE(off.pixelColor(SidebarToggleButton::knobOffX + 9, centreY), knob);
        QVERIFY(off.pixelColor(SidebarToggleButton::knobOnX + 9, centreY) != knob);

        toggle.setExpanded(true);
        QCOMPARE(toggle.toolTip(), QStringLiteral("折叠左侧栏"));
        const QImage on = toggle.grab().toImage();
        QCOMPARE(on.pixelColor(SidebarToggleButton::knobOnX + 9, centreY), knob);
        QVERIFY(on.pixelColor(SidebarToggleButton::knobOffX + 9, centreY) != knob);
        QCOMPARE(toggled.count(), 0);
    }
};

QTEST_MAIN(TestWorkbenchTitleBar)
#include "tst_workbenchtitlebar.moc"
