// The wall's selection on a real X server (Xvfb): a wall of bound cards over fake sessions with
// the scope bar, the rubber band and the selection installed and connected as the main window
// does. Ctrl held on the keyboard through XTEST counts for presses whose event carries no
// modifier; a window lying over the wall takes its presses; without hit tests the card widgets
// are asked.
#include "fakedevicemanage.h"
#include "platform/keyboardstate.h"
#include "settingssandbox.h"
#include "support/xtestinput.h"
#include "views/videoview.h"
#include "wall/canvasmarquee.h"
#include "wall/canvasselection.h"
#include "wall/devicewall.h"
#include "wall/fleetscopebar.h"
#include "wall/fleetscoperefresh.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "wallfixture.h"
#include "widgets/flowlayout.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QX11Info>
#include <QtTest>

#include <memory>

namespace {

constexpr xcb_keysym_t kControlL = 0xffe3;

// Ctrl held on the keyboard while it lives.
class HeldControl
{
public:
    HeldControl()
        : code(xtest::keycodeOf(kControlL))
    {
        xtest::key(code, true);
    }
    ~HeldControl() { xtest::key(code, false); }
    bool valid() const { return code != 0; }

private:
    xcb_keycode_t code;
};

// Eight casting phones on a wall of 4 columns under the scope bar, as the main window hosts it.
struct WallRig
{
    WallRig()
    {
        manager.install();
        QStringList serials;
        for (int i = 0; i < 8; ++i)
            serials.append(QStringLiteral("P%1").arg(i));
        roster.add(serials, LinkCasting);
        for (const QString &serial : serials)
            manager.addFake(serial);
        group.addDevices(serials);
        wall = std::make_unique<DeviceWall>(&manager, &roster.list, &group, nullptr, nullptr);

        window.setGeometry(40, 40, 900, 760);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        bar = new FleetScopeBar(&window);
        column->addWidget(bar);
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        canvas = new QWidget;
        layout = new FlowLayout(canvas, 0, 2, 2);
        area->setWidget(canvas);
        column->addWidget(area, 1);

        binder = std::make_unique<WallCanvas>(wall.get(), &group.cards(), area, canvas, layout,
                                              &manager, 200);
        selection = std::make_unique<CanvasSelection>(wall.get(), binder.get());
        selection->setCanvasWidget(canvas);
        selection->setScrollArea(area);
        selection->setScopeBar(bar);
        refresh = std::make_unique<FleetScopeRefresh>(wall.get(), &manager);
        refresh->setScopeBar(bar);
        selection->setScopeRefresh([this] { refresh->refreshFleetScopeBar(); });
        selection->attachScopeBar(bar);
        QObject::connect(binder.get(), &WallCanvas::canvasSelectRequested, selection.get(),
                         &CanvasSelection::onCanvasCardClicked);
        QObject::connect(binder.get(), &WallCanvas::layoutPassApplied, selection.get(),
                         &CanvasSelection::applyCanvasSelectionMarks);
        marquee = std::make_unique<CanvasMarquee>(canvas);
        selection->attachMarquee(marquee.get());
        selection->applyCanvasSelectionMarks();

        window.show();
    }
    ~WallRig()
    {
        marquee.reset();
        binder.reset();
        manager.uninstall();
    }

    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        binder->applyCanvasLayout();
        for (int i = 0; i < 100 && binder->isRelayoutRequested(); ++i)
            QCoreApplication::processEvents();
        selection->applyCanvasSelectionMarks();
        return card("P3") != nullptr;
    }

    VideoView *card(const QString &serial) const
    {
        VideoView *found = nullptr;
        group.cards().forEach([&](const CardRegistry::Card &each) {
            if (each->serial() == serial && each->isVisible())
                found = each;
        });
        return found;
    }

    // A left press and release in the middle of the card's cell, with no modifier in the
    // events, delivered to the widget there as the window would.
    void click(const QString &serial)
    {
        const int position = wall->canvas().positionIndex.value(serial);
        const QPoint at = canvasCellRect(wall->canvas(), position).center();
        QWidget *receiver = canvas->childAt(at);
        QVERIFY(receiver);
        const QPoint local = receiver->mapFrom(canvas, at);
        QMouseEvent press(QEvent::MouseButtonPress, local, canvas->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, canvas->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &release);
    }

    QStringList selected() const { return wall->canvas().selection; }

    SettingsSandbox settings;
    FakeDeviceManage manager;
    TestRoster roster;
    GroupController group {&manager};
    std::unique_ptr<DeviceWall> wall;
    QWidget window;
    FleetScopeBar *bar = nullptr;
    QScrollArea *area = nullptr;
    QWidget *canvas = nullptr;
    FlowLayout *layout = nullptr;
    std::unique_ptr<WallCanvas> binder;
    std::unique_ptr<CanvasSelection> selection;
    std::unique_ptr<FleetScopeRefresh> refresh;
    std::unique_ptr<CanvasMarquee> marquee;
};

} // namespace

class TestWallSelectionX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QX11Info::isPlatformX11());
        qRegisterMetaType<Qt::KeyboardModifiers>();
    }

    void heldControlSelectsAdditively()
    {
        WallRig rig;
        QVERIFY(rig.ready());
        QVERIFY(!KeyboardState::isControlHeld());
        VideoView *second = rig.card("P2");
        QSignalSpy cardRequests(second, &VideoView::canvasSelectRequested);

        // A plain click selects one card alone (small-window control is off).
        rig.click("P0");
        QCOMPARE(rig.selected(), QStringList {"P0"});
        {
            HeldControl control;
            QVERIFY(control.valid());
            QVERIFY(KeyboardState::isControlHeld());
            rig.click("P2");
            rig.click("P3");
        }
        QCOMPARE(rig.selected(), QStringList({"P0", "P2", "P3"}));
        // The marquee took the presses; the card never saw them.
        QCOMPARE(cardRequests.count(), 0);
        QCOMPARE(rig.group.targetSerials(), QStringList({"P0", "P2", "P3"}));
        QCOMPARE(second->selectionPosition(), 2);
        QCOMPARE(rig.card("P3")->selectionPosition(), 3);
        QCOMPARE(rig.card("P0")->selectionPosition(), 1);
        QCOMPARE(rig.card("P1")->selectionPosition(), 0);
        QCOMPARE(rig.bar->findChild<QLabel *>("canvasModeLabel")->text(),
                 QStringLiteral("画布选中 3 台"));

        // A relayout marks the cards again, also those it rebinds.
        second->setSelectionOrder(false, 0);
        rig.binder->applyCanvasLayout();
        QCOMPARE(second->selectionPosition(), 2);
        rig.group.removeDevice(QStringLiteral("P0"));
        rig.binder->applyCanvasLayout();
        QCOMPARE(rig.selected(), QStringList({"P2", "P3"}));
        QCOMPARE(second->selectionPosition(), 1);
        QCOMPARE(rig.card("P3")->selectionPosition(), 2);
        QCOMPARE(rig.bar->findChild<QLabel *>("canvasModeLabel")->text(),
                 QStringLiteral("画布选中 2 台"));

        // Released: a plain click selects alone again.
        QVERIFY(!KeyboardState::isControlHeld());
        rig.click("P1");
        QCOMPARE(rig.selected(), QStringList {"P1"});
    }

    void aBandOverTheCardsSelectsThem()
    {
        WallRig rig;
        QVERIFY(rig.ready());
        const CanvasLayoutState &state = rig.wall->canvas();
        // From the spacing right of the first card down into the second row.
        const QRect first = canvasCellRect(state, 0);
        const QPoint from(first.right() + 1, first.top() + 10);
        const QPoint to = canvasCellRect(state, 6).center();
        QWidget *receiver = rig.canvas->childAt(from);
        QVERIFY(!receiver || receiver == rig.canvas);
        QMouseEvent press(QEvent::MouseButtonPress, from, rig.canvas->mapToGlobal(from),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rig.canvas, &press);
        QVERIFY(rig.marquee->isActive());
        QMouseEvent release(QEvent::MouseButtonRelease, to, rig.canvas->mapToGlobal(to),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rig.canvas, &release);
        QCOMPARE(rig.selected(), QStringList({"P1", "P2", "P5", "P6"}));

        // Escape without a band clears it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(rig.canvas, &escape);
        QVERIFY(rig.selected().isEmpty());
        QCOMPARE(rig.card("P1")->selectionPosition(), 0);
    }

    void aWindowOverTheWallTakesItsPresses()
    {
        WallRig rig;
        QVERIFY(rig.ready());
        const QPoint at = canvasCellRect(rig.wall->canvas(), 1).center();
        const QPoint global = rig.canvas->mapToGlobal(at);
        QWidget cover;
        cover.setWindowFlags(Qt::ToolTip);
        cover.setGeometry(QRect(global - QPoint(40, 40), QSize(80, 80)));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTRY_COMPARE(QApplication::widgetAt(global), &cover);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(rig.canvas, &press);
        QVERIFY(rig.selected().isEmpty());
        QVERIFY(!rig.marquee->isActive());
        cover.hide();
        QTRY_VERIFY(QApplication::widgetAt(global) != &cover);
        QApplication::sendEvent(rig.canvas, &press);
        QCOMPARE(rig.selected(), QStringList {"P1"});
    }

    // Without hit tests the marquee asks the card widgets.
    void cardWidgetsWithoutResolvers()
    {
        SettingsSandbox settings;
        QWidget canvas;
        canvas.resize(400, 500);
        auto *shown = new VideoView(&canvas);
        shown->setSerial(QStringLiteral("V1"));
        shown->setGeometry(0, 0, 150, 300);
        auto *hidden = new VideoView(&canvas);
        hidden->setSerial(QStringLiteral("V2"));
        hidden->setGeometry(160, 0, 150, 300);
        auto *blank = new VideoView(&canvas);
        blank->setGeometry(0, 310, 150, 150);
        CanvasMarquee marquee(&canvas);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        hidden->hide();
        QSignalSpy clicked(&marquee, &CanvasMarquee::cardClicked);
        QSignalSpy finished(&marquee, &CanvasMarquee::marqueeFinished);

        // A press on a part inside the card finds the card.
        const QPoint onCard(75, 150);
        QWidget *inner = canvas.childAt(onCard);
        QVERIFY(inner && (inner == shown || shown->isAncestorOf(inner)));
        QMouseEvent press(QEvent::MouseButtonPress, inner->mapFrom(&canvas, onCard),
                          canvas.mapToGlobal(onCard), Qt::LeftButton, Qt::LeftButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(inner, &press);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toString(), QStringLiteral("V1"));

        // A card without a serial is empty space; a band over all three reports only the shown
        // card with a serial.
        const QPoint start(75, 400);
        QMouseEvent begin(QEvent::MouseButtonPress, start, canvas.mapToGlobal(start),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas.childAt(start), &begin);
        QVERIFY(marquee.isActive());
        const QPoint end(390, 10);
        QMouseEvent stop(QEvent::MouseButtonRelease, end, canvas.mapToGlobal(end), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &stop);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toStringList(), QStringList {"V1"});
    }
};

QTEST_MAIN(TestWallSelectionX11)
#include "tst_wallselection_x11.moc"
