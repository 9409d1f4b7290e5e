#include "platform/keyboardstate.h"
#include "platform/pointerconfinement.h"
#include "support/xtestinput.h"
#include "views/mousetap.h"

#include <QApplication>
#include <QWidget>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

// Cursor confinement and the held modifier keys against a real X server (Xvfb), driven by
// XTEST as a user's mouse and keyboard would.
class TestPlatformInputX11 : public QObject
{
    Q_OBJECT

    xcb_connection_t *connection() const { return QX11Info::connection(); }
    xcb_window_t root() const { return xcb_window_t(QX11Info::appRootWindow()); }

    QPoint pointer() const
    {
        xcb_query_pointer_reply_t *reply =
            xcb_query_pointer_reply(connection(), xcb_query_pointer(connection(), root()), nullptr);
        if (!reply) {
            return QPoint(-1, -1);
        }
        const QPoint at(reply->root_x, reply->root_y);
        std::free(reply);
        return at;
    }

    void warp(const QPoint &to)
    {
        xcb_warp_pointer(connection(), XCB_NONE, root(), 0, 0, 0, 0, int16_t(to.x()),
                         int16_t(to.y()));
        pointer(); // a round trip: the warp is done
    }

    // A relative move of a pointing device, as a mouse reports it.
    void moveBy(int dx, int dy)
    {
        xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, root(),
                            int16_t(dx), int16_t(dy), 0);
        pointer();
    }

    // Every far move from the middle of the rectangle, as (x, y) after each one.
    QList<QPoint> farMovesFrom(const QPoint &start)
    {
        const QList<QPoint> deltas {{-700, 0},    {700, 0},   {0, -700},   {0, 700},
                                    {-700, -700}, {700, 700}, {-700, 700}, {700, -700}};
        QList<QPoint> reached;
        for (const QPoint &delta : deltas) {
            warp(start);
            // In steps, as a fast mouse sends them.
            for (int i = 0; i < 7; ++i) {
                moveBy(delta.x() / 7, delta.y() / 7);
            }
            reached.append(pointer());
        }
        return reached;
    }

    static bool within(const QPoint &p, int low, int high)
    {
        return p.x() >= low && p.x() <= high && p.y() >= low && p.y() <= high;
    }

    CursorCaptureOwner &owner() { return WinMouseTap::instance()->captureOwner(); }

    const QRect rect {100, 100, 200, 200};

private Q_SLOTS:
    void initTestCase() { QVERIFY(QX11Info::isPlatformX11()); }

    void cleanup()
    {
        owner().release();
        PointerConfinement::release();
    }

    void aCaptureHoldsThePointerInsideTheRectangle()
    {
        QWidget widget;
        QVERIFY(owner().capture(&widget, rect));
        QVERIFY(PointerConfinement::isConfined());
        for (const QPoint &p : farMovesFrom(QPoint(200, 200))) {
            QVERIFY2(within(p, 100, 298),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
    }

    void aCaptureBringsAnOutsidePointerInside()
    {
        warp(QPoint(600, 600));
        QWidget widget;
        QVERIFY(owner().capture(&widget, rect));
        QCOMPARE(pointer(), QPoint(298, 298));
        warp(QPoint(20, 150));
        QVERIFY(owner().capture(&widget, rect.translated(1, 0)));
        QCOMPARE(pointer(), QPoint(101, 150));
    }

    void afterReleaseThePointerLeaves()
    {
        QWidget widget;
        QVERIFY(owner().capture(&widget, rect));
        owner().release();
        QVERIFY(!PointerConfinement::isConfined());
        const QList<QPoint> reached = farMovesFrom(QPoint(200, 200));
        QVERIFY(!within(reached[0], 100, 298));
        QVERIFY(!within(reached[1], 100, 298));
        QVERIFY(!within(reached[2], 100, 298));
        QVERIFY(!within(reached[3], 100, 298));
    }

    void deletingTheOwnerLetsThePointerLeave()
    {
        auto *widget = new QWidget;
        QVERIFY(owner().capture(widget, rect));
        delete widget;
        QVERIFY(!PointerConfinement::isConfined());
        const QList<QPoint> reached = farMovesFrom(QPoint(200, 200));
        QVERIFY(!within(reached[1], 100, 298));
        QVERIFY(!within(reached[3], 100, 298));
    }

    void aCaptureElsewhereLeavesNoBarrierOfTheFirst()
    {
        QWidget widget;
        QVERIFY(owner().capture(&widget, rect));
        const QRect second(600, 600, 200, 200);
        QVERIFY(owner().capture(&widget, second));
        QCOMPARE(pointer(), QPoint(600, 600));
        // Within the second rectangle only its own edges hold.
        for (const QPoint &p : farMovesFrom(QPoint(700, 700))) {
            QVERIFY(within(p, 600, 798));
        }
        owner().release();
        // Crossing where the first rectangle's edges were is free now.
        warp(QPoint(200, 200));
        moveBy(300, 0);
        QCOMPARE(pointer(), QPoint(500, 200));
    }

    void heldModifiersComeFromTheServer_data()
    {
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<int>("modifier");
        QTest::newRow("Control") << 0xffe3u << int(Qt::ControlModifier); // Control_L
        QTest::newRow("Shift") << 0xffe1u << int(Qt::ShiftModifier); // Shift_L
    }

    void heldModifiersComeFromTheServer()
    {
        QFETCH(uint, keysym);
        QFETCH(int, modifier);
        const xcb_keycode_t code = xtest::keycodeOf(keysym);
        QVERIFY(code != 0);
        // No window of ours has the focus and no event is processed: only the server knows.
        QCOMPARE(int(QGuiApplication::keyboardModifiers() & modifier), 0);
        QCOMPARE(int(KeyboardState::heldModifiers() & modifier), 0);
        xtest::key(code, true);
        QCOMPARE(int(KeyboardState::heldModifiers() & modifier), modifier);
        QCOMPARE(KeyboardState::isControlHeld(), modifier == Qt::ControlModifier);
        QCOMPARE(KeyboardState::isShiftHeld(), modifier == Qt::ShiftModifier);
        xtest::key(code, false);
        QCOMPARE(int(KeyboardState::heldModifiers() & modifier), 0);
    }

    void anOverrideWins()
    {
        KeyboardState::setOverride(Qt::ShiftModifier);
        QVERIFY(KeyboardState::isShiftHeld());
        QVERIFY(!KeyboardState::isControlHeld());
        KeyboardState::setOverride(std::nullopt);
        QVERIFY(!KeyboardState::isShiftHeld());
    }
};

QTEST_MAIN(TestPlatformInputX11)
#include "tst_platforminput_x11.moc"
