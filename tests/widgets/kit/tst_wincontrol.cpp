#include "widgets/vxwincontrol.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest>

namespace {

const QRect targetGeometry(100, 100, 800, 600);

// A plain frameless window with a controller at (100, 100), 800 x 600.
struct Target
{
    QWidget window;
    vxWinControl *control = nullptr;
    QPoint cursor;
    bool exposed = false;

    Target()
    {
        control = new vxWinControl(&window);
        control->setCursorSource([this] { return cursor; });
        window.setGeometry(targetGeometry);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // Sends a left-button event at a global position straight to the window, as Qt does when the
    // widget under the cursor does not take it.
    void send(QEvent::Type type, const QPoint &global)
    {
        cursor = global;
        const QPoint local = window.mapFromGlobal(global);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }

    void hover(const QPoint &global)
    {
        const QPoint local = window.mapFromGlobal(global);
        QHoverEvent event(QEvent::HoverMove, local, local);
        QApplication::sendEvent(&window, &event);
    }
};

} // namespace

Q_DECLARE_METATYPE(vxWinControl::Edge)

class TestWinControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructionPreparesTheTarget()
    {
        QWidget window;
        auto *control = new vxWinControl(&window);
        QCOMPARE(control->parent(), &window);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.hasMouseTracking());
        QVERIFY(window.testAttribute(Qt::WA_Hover));
        QVERIFY(window.acceptDrops());
        QVERIFY(!control->isFollowing()); // no timer runs before a drag
    }

    void pressSelectsResizeOrDrag_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<vxWinControl::Edge>("edge");
        QTest::addColumn<bool>("drags");
        QTest::newRow("left") << QPoint(102, 400) << vxWinControl::Left << false;
        QTest::newRow("top-left") << QPoint(102, 102) << vxWinControl::TopLeft << false;
        QTest::newRow("top") << QPoint(400, 102) << vxWinControl::Top << false;
        QTest::newRow("body") << QPoint(400, 400) << vxWinControl::NoEdge << true;
        QTest::newRow("right") << QPoint(898, 400) << vxWinControl::Right << false;
        QTest::newRow("bottom-right") << QPoint(898, 698) << vxWinControl::BottomRight << false;
        QTest::newRow("bottom") << QPoint(400, 698) << vxWinControl::Bottom << false;
    }

    void pressSelectsResizeOrDrag()
    {
        QFETCH(QPoint, press);
        QFETCH(vxWinControl::Edge, edge);
        QFETCH(bool, drags);
        Target target;
        target.send(QEvent::MouseButtonPress, press);
        QVERIFY(target.control->isPressed());
        QCOMPARE(target.control->pressEdges(), edge);
        QCOMPARE(target.control->isDragging(), drags);
        QCOMPARE(target.control->isFollowing(), drags);
        target.send(QEvent::MouseButtonRelease, press);
        QVERIFY(!target.control->isPressed());
        QVERIFY(!target.control->isDragging());
        QVERIFY(!target.control->isFollowing());
    }

    void dragFollowsTheCursor()
    {
        Target target;
        target.send(QEvent::MouseButtonPress, QPoint(400, 400));
        target.control->followTick(); // nothing moves before the cursor does
        QCOMPARE(target.window.pos(), QPoint(100, 100));
        target.send(QEvent::MouseMove, QPoint(450, 430));
        target.control->followTick();
        QCOMPARE(target.window.pos(), QPoint(150, 130));
        // Off every screen the window stays where it is.
        target.cursor = QPoint(-5000, -5000);
        target.control->followTick();
        QCOMPARE(target.window.pos(), QPoint(150, 130));
        target.send(QEvent::MouseButtonRelease, QPoint(450, 430));
        target.cursor = QPoint(500, 500);
        target.control->followTick();
        QCOMPARE(target.window.pos(), QPoint(150, 130));
    }

    void resizeFromEdges()
    {
        Target target;
        target.send(QEvent::MouseButtonPress, QPoint(898, 698));
        target.send(QEvent::MouseMove, QPoint(948, 748));
        QCOMPARE(target.window.geometry(), QRect(100, 100, 849, 649));
        target.send(QEvent::MouseButtonRelease, QPoint(948, 748));

        target.send(QEvent::MouseButtonPress, QPoint(102, 400));
        target.send(QEvent::MouseMove, QPoint(150, 400));
        QCOMPARE(target.window.geometry(), QRect(150, 100, 799, 649));
    }

    void shrinkBelowTheMinimumSnapsToTheFallbackAtTheCurrentPosition()
    {
        Target target;
        target.window.setMinimumSize(600, 300);
        target.send(QEvent::MouseButtonPress, QPoint(102, 400));
        target.send(QEvent::MouseMove, QPoint(320, 400)); // 580 wide
        QCOMPARE(target.window.geometry(), QRect(100, 100, 600, 600));
        target.send(QEvent::MouseButtonRelease, QPoint(320, 400));

        target.send(QEvent::MouseButtonPress, QPoint(400, 102));
        target.send(QEvent::MouseMove, QPoint(400, 450)); // 250 high
        QCOMPARE(target.window.geometry(), QRect(100, 100, 600, 300));
    }

    void topStripDragMode()
    {
        Target target;
        target.control->setDragMode(1);
        target.control->topStripHeight = 32;
        target.send(QEvent::MouseButtonPress, QPoint(400, 132));
        QVERIFY(target.control->isDragging());
        target.send(QEvent::MouseButtonRelease, QPoint(400, 132));
        target.send(QEvent::MouseButtonPress, QPoint(400, 133));
        QVERIFY(!target.control->isDragging());
        QCOMPARE(target.control->pressEdges(), vxWinControl::NoEdge);
    }

    void pressOnAControlNeitherDragsNorResizes_data()
    {
        QTest::addColumn<int>("kind");
        const char *names[] = {"push button", "scroll area",        "slider",  "spin box",
                               "line edit",   "combo box",          "tab bar", "menu bar",
                               "list view",   "scroll area content"};
        for (int kind = 0; kind < int(std::size(names)); ++kind) {
            QTest::newRow(names[kind]) << kind;
        }
    }

    void pressOnAControlNeitherDragsNorResizes()
    {
        QFETCH(int, kind);
        Target target;
        QWidget *control = nullptr;
        switch (kind) {
        case 0:
            control = new QPushButton(&target.window);
            break;
        case 1:
            control = new QScrollArea(&target.window);
            break;
        case 2:
            control = new QSlider(&target.window);
            break;
        case 3:
            control = new QSpinBox(&target.window);
            break;
        case 4:
            control = new QLineEdit(&target.window);
            break;
        case 5:
            control = new QComboBox(&target.window);
            break;
        case 6:
            control = new QTabBar(&target.window);
            break;
        case 7:
            control = new QMenuBar(&target.window);
            break;
        case 8:
            control = new QListWidget(&target.window);
            break;
        case 9: {
            auto *area = new QScrollArea(&target.window);
            area->setWidget(new QWidget);
            area->setWidgetResizable(true);
            control = area;
            break;
        }
        }
        // Placed over the left edge band and the body.
        control->setGeometry(0, 200, 400, 100);
        control->show();
        target.send(QEvent::MouseButtonPress, QPoint(102, 350));
        QVERIFY(!target.control->isPressed());
        target.send(QEvent::MouseButtonPress, QPoint(300, 350));
        QVERIFY(!target.control->isPressed());
        QVERIFY(!target.control->isDragging());
        QVERIFY(!target.control->isFollowing());
    }

    void maximisedNeitherDragsNorResizesAndRestoreKeepsTheOwnersBlock()
    {
        Target target;
        target.control->setResizeDisabled(true);
        target.window.showMaximized();
        QTRY_VERIFY(target.window.isMaximized());
        target.hover(target.window.frameGeometry().topLeft() + QPoint(1, 300));
        QVERIFY(target.window.cursor().shape() == Qt::ArrowCursor);
        target.send(QEvent::MouseButtonPress, target.window.geometry().center());
        QVERIFY(!target.control->isDragging());
        QCOMPARE(target.control->pressEdges(), vxWinControl::NoEdge);
        target.send(QEvent::MouseButtonRelease, target.window.geometry().center());

        target.window.showNormal();
        QTRY_VERIFY(!target.window.isMaximized());
        target.window.setGeometry(targetGeometry);
        target.send(QEvent::MouseButtonPress, QPoint(102, 400));
        QCOMPARE(target.control->pressEdges(), vxWinControl::NoEdge);
        target.send(QEvent::MouseButtonRelease, QPoint(102, 400));

        // Without the owner's block, restoring gives edges back.
        target.control->setResizeDisabled(false);
        target.window.showMaximized();
        QTRY_VERIFY(target.window.isMaximized());
        target.send(QEvent::MouseButtonPress, target.window.geometry().topLeft() + QPoint(1, 300));
        QCOMPARE(target.control->pressEdges(), vxWinControl::NoEdge);
        target.send(QEvent::MouseButtonRelease, QPoint(0, 0));
        target.window.showNormal();
        QTRY_VERIFY(!target.window.isMaximized());
        target.window.setGeometry(targetGeometry);
        target.send(QEvent::MouseButtonPress, QPoint(102, 400));
        QCOMPARE(target.control->pressEdges(), vxWinControl::Left);
    }

    void hoverCursors_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("shape");
        QTest::newRow("left") << QPoint(102, 400) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom") << QPoint(400, 698) << int(Qt::SizeVerCursor);
        QTest::newRow("top-left") << QPoint(102, 102) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << QPoint(898, 102) << int(Qt::SizeBDiagCursor);
        QTest::newRow("body") << QPoint(400, 400) << int(Qt::ArrowCursor);
    }

    void hoverCursors()
    {
        QFETCH(QPoint, at);
        QFETCH(int, shape);
        Target target;
        target.hover(at);
        QCOMPARE(int(target.window.cursor().shape()), shape);
        target.control->setResizeDisabled(true);
        target.hover(at);
        QVERIFY(target.window.cursor().shape() == Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestWinControl)
#include "tst_wincontrol.moc"
