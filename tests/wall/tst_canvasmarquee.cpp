// The rubber band offscreen: which presses start a band, reach a card or report a card click,
// the click slop, Escape, deactivation, presses that are not the wall's, and the grid hit tests.
// The X11 test covers windows lying over the wall and the card widgets as hit tests.
#include "modifieroverride.h"
#include "wall/canvaslayoutstate.h"
#include "wall/canvasmarquee.h"
#include "wall/canvasselection.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A widget that counts the presses it receives.
class PressCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

// Cells of 100 x 200 with 10 px spacing in 4 columns, ten phones S0..S9: cells 0..9, of which
// only the first row has card widgets. Cell 10 and beyond are empty space. The canvas is 900 px
// high in a 500 px viewport, so its lower part is scrolled out of view.
struct Rig
{
    Rig()
    {
        window.setGeometry(100, 100, 480, 560);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        heading = new QLabel(QStringLiteral("wall"), &window);
        heading->setFixedHeight(60);
        layout->addWidget(heading);
        area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area->setFixedHeight(500);
        layout->addWidget(area);
        canvas = new PressCounter;
        canvas->setFixedSize(460, 900);
        area->setWidget(canvas);

        state.cellSize = QSize(100, 200);
        state.columns = 4;
        state.horizontalSpacing = 10;
        state.verticalSpacing = 10;
        for (int i = 0; i < 10; ++i)
            state.canvasSerials.append(QStringLiteral("S%1").arg(i));
        state.reindex();
        for (int i = 0; i < 4; ++i) {
            auto *card = new PressCounter(canvas);
            card->setGeometry(QRect(QPoint(i * 110, 0), QSize(100, 200)));
            cards.append(card);
        }

        marquee = std::make_unique<CanvasMarquee>(canvas);
        marquee->setResolvers([this](const QPoint &p) { return canvasCardAt(state, p); },
                              [this](const QRect &r) { return canvasCardsInRect(state, r); });
        window.show();
    }

    bool ready() { return QTest::qWaitForWindowExposed(&window); }

    // The deepest widget at a canvas point, as the window would deliver to.
    QWidget *receiverAt(const QPoint &p) const
    {
        QWidget *child = canvas->childAt(p);
        return child ? child : canvas;
    }
    // A mouse event at a canvas point, delivered to the widget there (or to the given one).
    bool send(QEvent::Type type, const QPoint &p, Qt::KeyboardModifiers modifiers = {},
              QWidget *to = nullptr)
    {
        QWidget *receiver = to ? to : receiverAt(p);
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, receiver->mapFrom(canvas, p), canvas->mapToGlobal(p), button,
                          buttons, modifiers);
        return QApplication::sendEvent(receiver, &event) && event.isAccepted();
    }
    // The same through the window system, as the platform delivers it.
    void sendThroughWindow(QEvent::Type type, const QPoint &p, Qt::KeyboardModifiers modifiers)
    {
        const QPoint at = canvas->mapTo(&window, p);
        if (type == QEvent::MouseButtonPress)
            QTest::mousePress(window.windowHandle(), Qt::LeftButton, modifiers, at);
        else if (type == QEvent::MouseButtonRelease)
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, modifiers, at);
        else
            QTest::mouseMove(window.windowHandle(), at);
    }
    void press(const QPoint &p, Qt::KeyboardModifiers modifiers, bool throughWindow)
    {
        if (throughWindow)
            sendThroughWindow(QEvent::MouseButtonPress, p, modifiers);
        else
            send(QEvent::MouseButtonPress, p, modifiers);
    }
    void release(const QPoint &p, bool throughWindow)
    {
        if (throughWindow)
            sendThroughWindow(QEvent::MouseButtonRelease, p, {});
        else
            send(QEvent::MouseButtonRelease, p);
    }
    void move(const QPoint &p, bool throughWindow)
    {
        if (throughWindow)
            sendThroughWindow(QEvent::MouseMove, p, {});
        else
            send(QEvent::MouseMove, p);
    }
    int cardPresses() const
    {
        int total = 0;
        for (const PressCounter *card : cards)
            total += card->presses;
        return total;
    }

    QWidget window;
    QLabel *heading = nullptr;
    QScrollArea *area = nullptr;
    PressCounter *canvas = nullptr;
    QList<PressCounter *> cards;
    CanvasLayoutState state;
    std::unique_ptr<CanvasMarquee> marquee;
};

const QPoint kEmptyCell(270, 450); // cell 10: past the last phone, in view
const QPoint kGap(212, 100); // between the second and the third column

using Modifiers = Qt::KeyboardModifiers;

} // namespace

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestCanvasMarquee : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<Qt::KeyboardModifiers>(); }
    void cleanup() { KeyboardState::setOverride(std::nullopt); }

    void pressOnEmptySpaceStartsABand_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("throughWindow");
        QTest::newRow("past the last card") << kEmptyCell << false;
        QTest::newRow("between cells") << kGap << false;
        QTest::newRow("between rows") << QPoint(50, 205) << false;
        QTest::newRow("right of the grid") << QPoint(445, 50) << false;
        QTest::newRow("past the last card, window") << kEmptyCell << true;
        QTest::newRow("between cells, window") << kGap << true;
    }

    void pressOnEmptySpaceStartsABand()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, throughWindow);
        Rig rig;
        QVERIFY(rig.ready());
        QSignalSpy finished(rig.marquee.get(), &CanvasMarquee::marqueeFinished);
        rig.press(at, Qt::ShiftModifier, throughWindow);
        QVERIFY(rig.marquee->isActive());
        QVERIFY(rig.marquee->band() && rig.marquee->band()->isVisible());
        QCOMPARE(rig.canvas->presses, 0);
        QCOMPARE(rig.cardPresses(), 0);
        rig.release(at, throughWindow);
        QVERIFY(!rig.marquee->isActive());
        QVERIFY(!rig.marquee->band()->isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toStringList(), QStringList());
        QCOMPARE(finished.first().at(1).value<Qt::KeyboardModifiers>(),
                 Modifiers(Qt::ShiftModifier));
        QCOMPARE(finished.first().at(2).toBool(), true);
    }

    void plainPressReachesTheCard_data()
    {
        QTest::addColumn<bool>("throughWindow");
        QTest::newRow("direct") << false;
        QTest::newRow("window") << true;
    }

    void plainPressReachesTheCard()
    {
        QFETCH(bool, throughWindow);
        Rig rig;
        QVERIFY(rig.ready());
        QSignalSpy clicked(rig.marquee.get(), &CanvasMarquee::cardClicked);
        QSignalSpy finished(rig.marquee.get(), &CanvasMarquee::marqueeFinished);
        rig.press(QPoint(160, 100), Qt::NoModifier, throughWindow);
        rig.release(QPoint(160, 100), throughWindow);
        QCOMPARE(rig.cards.at(1)->presses, 1);
        // A cell whose card is not bound: the press goes on to the canvas.
        rig.press(QPoint(160, 300), Qt::NoModifier, throughWindow);
        rig.release(QPoint(160, 300), throughWindow);
        QCOMPARE(rig.canvas->presses, 1);
        QVERIFY(!rig.marquee->isActive());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(finished.count(), 0);
    }

    void modifiedPressIsACardClick_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Modifiers>("inEvent");
        QTest::addColumn<Modifiers>("held");
        QTest::addColumn<bool>("throughWindow");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<Modifiers>("reported");
        const QPoint card1(160, 100);
        const Modifiers none;
        QTest::newRow("ctrl in the event") << card1 << Modifiers(Qt::ControlModifier) << none
                                           << false << "S1" << Modifiers(Qt::ControlModifier);
        QTest::newRow("shift in the event, window") << card1 << Modifiers(Qt::ShiftModifier) << none
                                                    << true << "S1" << Modifiers(Qt::ShiftModifier);
        QTest::newRow("ctrl held only") << card1 << none << Modifiers(Qt::ControlModifier) << false
                                        << "S1" << Modifiers(Qt::ControlModifier);
        QTest::newRow("shift held only, window") << card1 << none << Modifiers(Qt::ShiftModifier)
                                                 << true << "S1" << Modifiers(Qt::ShiftModifier);
        QTest::newRow("ctrl held, shift in the event")
            << QPoint(380, 150) << Modifiers(Qt::ShiftModifier) << Modifiers(Qt::ControlModifier)
            << false << "S3" << Modifiers(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("alt held does not count")
            << card1 << Modifiers(Qt::ControlModifier) << Modifiers(Qt::AltModifier) << false
            << "S1" << Modifiers(Qt::ControlModifier);
        QTest::newRow("a cell without a card, window")
            << QPoint(270, 300) << Modifiers(Qt::ControlModifier) << none << true << "S6"
            << Modifiers(Qt::ControlModifier);
    }

    void modifiedPressIsACardClick()
    {
        QFETCH(QPoint, at);
        QFETCH(Modifiers, inEvent);
        QFETCH(Modifiers, held);
        QFETCH(bool, throughWindow);
        QFETCH(QString, serial);
        QFETCH(Modifiers, reported);
        Rig rig;
        QVERIFY(rig.ready());
        ModifierOverride keys(held);
        QSignalSpy clicked(rig.marquee.get(), &CanvasMarquee::cardClicked);
        rig.press(at, inEvent, throughWindow);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).toString(), serial);
        QCOMPARE(clicked.first().at(1).value<Qt::KeyboardModifiers>(), reported);
        QCOMPARE(rig.cardPresses(), 0);
        QCOMPARE(rig.canvas->presses, 0);
        QVERIFY(!rig.marquee->isActive());
        keys.set({});
        rig.release(at, throughWindow);
        QCOMPARE(clicked.count(), 1);
    }

    void clickOrBand_data()
    {
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<bool>("emptyClick");
        QTest::addColumn<QStringList>("serials");
        const QList<QPoint> none;
        // Rectangles from two corners: origin + 5 is 6 px wide.
        QTest::newRow("6 px wide is a click")
            << kGap << none << kGap + QPoint(5, 0) << true << QStringList();
        QTest::newRow("6 x 6 after wandering")
            << kGap << QList<QPoint> {kGap + QPoint(2, 4), kGap + QPoint(5, 1)}
            << kGap + QPoint(5, 5) << true << QStringList();
        QTest::newRow("7 px wide is a band")
            << kGap << none << kGap + QPoint(6, 0) << false << QStringList();
        QTest::newRow("7 px high is a band")
            << kGap << none << kGap + QPoint(0, -6) << false << QStringList();
        QTest::newRow("back to the origin is still a band")
            << QPoint(218, 100) << QList<QPoint> {QPoint(300, 300)} << QPoint(221, 101) << false
            << QStringList {"S2"};
        QTest::newRow("cards with and without widgets")
            << kGap << QList<QPoint> {QPoint(300, 200)} << QPoint(430, 320) << false
            << QStringList {"S2", "S3", "S6", "S7"};
        QTest::newRow("upwards and left") << kEmptyCell << QList<QPoint> {QPoint(200, 420)}
                                          << QPoint(105, 415) << false << QStringList {"S9"};
    }

    void clickOrBand()
    {
        QFETCH(QPoint, origin);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QPoint, end);
        QFETCH(bool, emptyClick);
        QFETCH(QStringList, serials);
        for (const bool throughWindow : {false, true}) {
            Rig rig;
            QVERIFY(rig.ready());
            QSignalSpy finished(rig.marquee.get(), &CanvasMarquee::marqueeFinished);
            rig.press(origin, Qt::ControlModifier, throughWindow);
            for (const QPoint &p : moves)
                rig.move(p, throughWindow);
            rig.move(end, throughWindow);
            QCOMPARE(rig.marquee->isDragged(), !emptyClick);
            QCOMPARE(rig.marquee->band()->geometry(), QRect(origin, end).normalized());
            rig.release(end, throughWindow);
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.first().at(0).toStringList(), serials);
            QCOMPARE(finished.first().at(1).value<Qt::KeyboardModifiers>(),
                     Modifiers(Qt::ControlModifier));
            QCOMPARE(finished.first().at(2).toBool(), emptyClick);
            QCOMPARE(rig.canvas->presses + rig.cardPresses(), 0);
        }
    }

    void deactivationCancelsSilently_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("window") << int(QEvent::WindowDeactivate);
        QTest::newRow("application") << int(QEvent::ApplicationDeactivate);
    }

    void deactivationCancelsSilently()
    {
        QFETCH(int, type);
        Rig rig;
        QVERIFY(rig.ready());
        QSignalSpy finished(rig.marquee.get(), &CanvasMarquee::marqueeFinished);
        rig.press(kGap, Qt::NoModifier, false);
        rig.move(kGap + QPoint(100, 100), false);
        QVERIFY(rig.marquee->isDragged());
        QEvent deactivate(static_cast<QEvent::Type>(type));
        // Any receiver counts, and the event goes on.
        QObject *receiver =
            type == QEvent::WindowDeactivate ? static_cast<QObject *>(&rig.window) : qApp;
        QApplication::sendEvent(receiver, &deactivate);
        QVERIFY(!rig.marquee->isActive());
        QVERIFY(!rig.marquee->isDragged());
        QVERIFY(!rig.marquee->band()->isVisible());
        rig.release(kGap + QPoint(100, 100), false);
        QCOMPARE(finished.count(), 0);
    }

    void escape()
    {
        Rig rig;
        QVERIFY(rig.ready());
        QSignalSpy finished(rig.marquee.get(), &CanvasMarquee::marqueeFinished);
        QSignalSpy escapes(rig.marquee.get(), &CanvasMarquee::escapePressed);

        // During a band: an empty report, consumed, no clearing.
        rig.press(kGap, Qt::ShiftModifier, false);
        rig.move(QPoint(400, 400), false);
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QVERIFY(QApplication::sendEvent(rig.canvas, &repeated));
        QVERIFY(!rig.marquee->isActive());
        QVERIFY(!rig.marquee->band()->isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toStringList(), QStringList());
        QCOMPARE(finished.first().at(1).value<Qt::KeyboardModifiers>(), Modifiers());
        QCOMPARE(finished.first().at(2).toBool(), true);
        QCOMPARE(escapes.count(), 0);
        rig.release(QPoint(400, 400), false);
        QCOMPARE(finished.count(), 1);

        // Without a band: clearing is asked for once, and the key goes on.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(rig.canvas, &key);
        QCOMPARE(escapes.count(), 1);
        QApplication::sendEvent(rig.canvas, &key);
        QCOMPARE(escapes.count(), 2);
        // Auto-repeats and other keys do not ask.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(rig.canvas, &held);
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(rig.canvas, &other);
        QCOMPARE(escapes.count(), 2);

        // Through the window system the key reaches the window, then the focus widget and its
        // parents: still one request per press.
        rig.canvas->setFocusPolicy(Qt::StrongFocus);
        rig.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        rig.canvas->setFocus();
        QTest::keyClick(rig.window.windowHandle(), Qt::Key_Escape);
        QCOMPARE(escapes.count(), 3);
        rig.canvas->clearFocus();
        QTest::keyClick(rig.window.windowHandle(), Qt::Key_Escape);
        QCOMPARE(escapes.count(), 4);

        // Another window's Escape is not the wall's.
        QWidget other2;
        other2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other2));
        QApplication::sendEvent(&other2, &key);
        QCOMPARE(escapes.count(), 4);
    }

    void pressesThatAreNotTheWalls()
    {
        Rig rig;
        QVERIFY(rig.ready());
        QSignalSpy clicked(rig.marquee.get(), &CanvasMarquee::cardClicked);

        // Scrolled out of view: the press goes on to the canvas.
        QVERIFY(rig.send(QEvent::MouseButtonPress, QPoint(50, 700), Qt::ControlModifier));
        QVERIFY(!rig.marquee->isActive());
        QCOMPARE(rig.canvas->presses, 1);
        rig.send(QEvent::MouseButtonRelease, QPoint(50, 700));

        // Outside the canvas, in the same window.
        QMouseEvent onHeading(QEvent::MouseButtonPress, QPoint(5, 5),
                              rig.heading->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rig.heading, &onHeading);
        QVERIFY(!rig.marquee->isActive());

        // Another window (the X11 test covers one lying over the wall).
        PressCounter other;
        other.setGeometry(rig.window.geometry());
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const QPoint global = rig.canvas->mapToGlobal(kEmptyCell);
        QMouseEvent onOther(QEvent::MouseButtonPress, other.mapFromGlobal(global), global,
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&other, &onOther);
        QCOMPARE(other.presses, 1);
        QVERIFY(!rig.marquee->isActive());

        other.hide();

        // Right and middle presses are not the marquee's.
        QMouseEvent right(QEvent::MouseButtonPress, kEmptyCell, rig.canvas->mapToGlobal(kEmptyCell),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(rig.canvas, &right);
        QVERIFY(!rig.marquee->isActive());

        // Once the marquee is gone the canvas gets every press.
        const int before = rig.canvas->presses;
        rig.marquee.reset();
        rig.send(QEvent::MouseButtonPress, kEmptyCell);
        QCOMPARE(rig.canvas->presses, before + 1);
    }

    // What lies over the wall keeps its presses: a panel of the same window (as the drawers
    // are), a button on it, and an open pop-up, which takes the press that closes it.
    void overlaysKeepTheirPresses_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<bool>("throughWindow");
        for (const bool throughWindow : {false, true}) {
            const char *how = throughWindow ? ", window" : "";
            QTest::newRow(qPrintable(QStringLiteral("panel%1").arg(how)))
                << "panel" << throughWindow;
            QTest::newRow(qPrintable(QStringLiteral("button on a panel%1").arg(how)))
                << "button" << throughWindow;
        }
        QTest::newRow("open pop-up, window") << "popup" << true;
    }

    void overlaysKeepTheirPresses()
    {
        QFETCH(QString, overlay);
        QFETCH(bool, throughWindow);
        Rig rig;
        QVERIFY(rig.ready());
        // Over the empty part of the wall, a child of the window as the drawers are.
        auto *panel = new PressCounter(&rig.window);
        panel->setGeometry(QRect(rig.canvas->mapTo(&rig.window, QPoint(240, 400)), QSize(200, 90)));
        auto *button = new QPushButton(QStringLiteral("cancel"), panel);
        button->setGeometry(10, 10, 120, 40);
        QSignalSpy clicks(button, &QPushButton::clicked);
        panel->show();
        panel->raise();
        std::unique_ptr<QMenu> menu;
        if (overlay == QLatin1String("popup")) {
            panel->hide();
            menu = std::make_unique<QMenu>();
            menu->addAction(QStringLiteral("entry"));
            menu->popup(rig.window.mapToGlobal(QPoint(5, 5)));
            QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        }
        const QPoint at = overlay == QLatin1String("button")
            ? rig.canvas->mapFrom(&rig.window, button->mapTo(&rig.window, QPoint(20, 20)))
            : QPoint(420, 470);
        if (throughWindow) {
            rig.sendThroughWindow(QEvent::MouseButtonPress, at, {});
        } else {
            QWidget *receiver =
                overlay == QLatin1String("button") ? static_cast<QWidget *>(button) : panel;
            const QPoint global = rig.canvas->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, receiver->mapFromGlobal(global), global,
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(receiver, &press);
        }
        QVERIFY(!rig.marquee->isActive());
        QCOMPARE(rig.canvas->presses, 0);
        if (overlay == QLatin1String("panel")) {
            QCOMPARE(panel->presses, 1);
        } else if (overlay == QLatin1String("popup")) {
            QTRY_VERIFY(menu->isHidden());
        }
        if (throughWindow) {
            rig.sendThroughWindow(QEvent::MouseButtonRelease, at, {});
        } else if (overlay == QLatin1String("button")) {
            const QPoint global = rig.canvas->mapToGlobal(at);
            QMouseEvent release(QEvent::MouseButtonRelease, button->mapFromGlobal(global), global,
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &release);
        }
        QCOMPARE(clicks.count(), overlay == QLatin1String("button") ? 1 : 0);
        QVERIFY(!rig.marquee->isActive());
    }

    void theCanvasGoingFirstLeavesNothing()
    {
        auto canvas = std::make_unique<QWidget>();
        CanvasMarquee marquee(canvas.get());
        canvas->show();
        QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), canvas->mapToGlobal(QPoint(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &press);
        QVERIFY(marquee.isActive());
        canvas.reset(); // the band was the canvas's child
        QVERIFY(!marquee.band());
        QWidget stranger;
        QMouseEvent move(QEvent::MouseMove, QPoint(9, 9), QPoint(9, 9), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&stranger, &move);
    }

    void gridHitTests_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("serial");
        QTest::newRow("first cell") << QPoint(0, 0) << "S0";
        QTest::newRow("last pixel of a cell") << QPoint(99, 199) << "S0";
        QTest::newRow("spacing right") << QPoint(100, 10) << "";
        QTest::newRow("spacing below") << QPoint(10, 209) << "";
        QTest::newRow("second row") << QPoint(110, 210) << "S5";
        QTest::newRow("last phone") << QPoint(150, 500) << "S9";
        QTest::newRow("past the last phone") << QPoint(250, 500) << "";
        QTest::newRow("right of the columns") << QPoint(441, 10) << "";
        QTest::newRow("left of the wall") << QPoint(-1, 10) << "";
        QTest::newRow("above the wall") << QPoint(10, -1) << "";
    }

    void gridHitTests()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, serial);
        Rig rig;
        QCOMPARE(canvasCardAt(rig.state, at), serial);
    }

    void gridRectangles_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("empty") << QRect(10, 10, 0, 50) << QStringList();
        QTest::newRow("spacing only") << QRect(101, 0, 8, 400) << QStringList();
        QTest::newRow("one pixel") << QRect(120, 220, 1, 1) << QStringList {"S5"};
        QTest::newRow("two rows") << QRect(50, 150, 100, 100)
                                  << QStringList {"S0", "S1", "S4", "S5"};
        QTest::newRow("from above the wall") << QRect(-50, -50, 60, 60) << QStringList {"S0"};
        QTest::newRow("past the end") << QRect(0, 420, 440, 400) << QStringList {"S8", "S9"};
        QTest::newRow("everything")
            << QRect(-10, -10, 1000, 1000)
            << QStringList {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"};
    }

    void gridRectangles()
    {
        QFETCH(QRect, rect);
        QFETCH(QStringList, serials);
        Rig rig;
        QCOMPARE(canvasCardsInRect(rig.state, rect), serials);
    }

    void gridWithoutCellsHitsNothing()
    {
        CanvasLayoutState state;
        state.canvasSerials = QStringList {"A"};
        state.reindex();
        QCOMPARE(canvasCardAt(state, QPoint(0, 0)), QString());
        QCOMPARE(canvasCardsInRect(state, QRect(0, 0, 10, 10)), QStringList());
    }
};

QTEST_MAIN(TestCanvasMarquee)
#include "tst_canvasmarquee.moc"
