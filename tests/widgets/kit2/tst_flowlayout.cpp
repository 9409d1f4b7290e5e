#include "widgets/flowlayout.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// A widget of a fixed size hint.
class Block : public QWidget
{
public:
    explicit Block(QSize hint, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_hint(hint)
    { }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

QList<QWidget *> orderOf(const FlowLayout &layout)
{
    QList<QWidget *> widgets;
    for (int i = 0; i < layout.count(); ++i) {
        widgets.append(layout.itemAt(i)->widget());
    }
    return widgets;
}

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridPlacesMappedCellsAndReportsWholeGrid();
    void gridWithoutSlotsIsMarginsOnly();
    void batchUpdatePlacesNothing();
    void flowWrapsWhenTheNextItemPassesTheRightEdge();
    void flowWithoutParentTakesTheItemStyleSpacing();
    void spacingFollowsTheParent();
    void reorderIsAllOrNothing();
    void moveBefore_data();
    void moveBefore();
    void takeAndDestroyLeaveWidgetsAlive();
};

void TestFlowLayout::gridPlacesMappedCellsAndReportsWholeGrid()
{
    QWidget canvas;
    auto *layout = new FlowLayout(&canvas, 0, 2, 2);
    QList<Block *> blocks;
    QHash<QWidget *, int> cells;
    for (int i = 0; i < 4; ++i) {
        blocks.append(new Block(QSize(50, 50), &canvas));
        layout->addWidget(blocks.last());
    }
    blocks[0]->setGeometry(1, 2, 3, 4);
    blocks[3]->setGeometry(5, 6, 7, 8);
    cells.insert(blocks[1], 9);
    cells.insert(blocks[2], 0);
    cells.insert(blocks[0], -1); // outside: keeps its geometry
    cells.insert(blocks[3], 10); // not below the slot count: likewise
    layout->setCellMap(10, QSize(210, 448), cells);

    QVERIFY(layout->isGridMode());
    QCOMPARE(layout->heightForWidth(850), 3 * 448 + 2 * 2);
    layout->setGeometry(QRect(0, 0, 850, 1348));
    QCOMPARE(blocks[1]->geometry(), QRect(212, 900, 210, 448));
    QCOMPARE(blocks[2]->geometry(), QRect(0, 0, 210, 448));
    QCOMPARE(blocks[0]->geometry(), QRect(1, 2, 3, 4));
    QCOMPARE(blocks[3]->geometry(), QRect(5, 6, 7, 8));
    QCOMPARE(layout->minimumSize(), QSize(210, 448));

    // A width below one cell still gives one column.
    QCOMPARE(layout->heightForWidth(100), 10 * 448 + 9 * 2);
}

void TestFlowLayout::gridWithoutSlotsIsMarginsOnly()
{
    QWidget canvas;
    auto *layout = new FlowLayout(&canvas, 7, 2, 2);
    auto *block = new Block(QSize(10, 10), &canvas);
    layout->addWidget(block);
    block->setGeometry(3, 3, 3, 3);
    layout->setCellMap(-5, QSize(210, 448), {{block, 0}});
    QCOMPARE(layout->heightForWidth(850), 14);
    layout->setGeometry(QRect(0, 0, 850, 400));
    QCOMPARE(block->geometry(), QRect(3, 3, 3, 3));
    QCOMPARE(layout->minimumSize(), QSize(14, 14));
}

void TestFlowLayout::batchUpdatePlacesNothing()
{
    QWidget canvas;
    auto *layout = new FlowLayout(&canvas, 0, 10, 10);
    auto *block = new Block(QSize(100, 30), &canvas);
    layout->addWidget(block);
    block->setGeometry(40, 40, 5, 5);
    layout->setBatchUpdate(true);
    QCOMPARE(layout->heightForWidth(300), 0);
    layout->setGeometry(QRect(0, 0, 300, 100));
    QCOMPARE(block->geometry(), QRect(40, 40, 5, 5));
    layout->setBatchUpdate(false);
    QCOMPARE(layout->heightForWidth(300), 30);
    layout->setGeometry(QRect(0, 0, 300, 100));
    QCOMPARE(block->geometry(), QRect(0, 0, 100, 30));
}

void TestFlowLayout::flowWrapsWhenTheNextItemPassesTheRightEdge()
{
    QWidget box;
    auto *layout = new FlowLayout(&box, 5, 10, 4);
    QList<Block *> blocks;
    for (int height : {20, 30, 25}) {
        blocks.append(new Block(QSize(100, height), &box));
        layout->addWidget(blocks.last());
    }
    // Effective width 250 inside the margins of 5.
    layout->setGeometry(QRect(0, 0, 260, 200));
    QCOMPARE(blocks[0]->geometry(), QRect(5, 5, 100, 20));
    QCOMPARE(blocks[1]->geometry(), QRect(115, 5, 100, 30));
    QCOMPARE(blocks[2]->geometry(), QRect(5, 5 + 30 + 4, 100, 25));
    QCOMPARE(layout->heightForWidth(260), 5 + 30 + 4 + 25 + 5);
    // Wide enough for all three on one line.
    QCOMPARE(layout->heightForWidth(340), 5 + 30 + 5);
    // One item wider than the line still gets a line of its own, never an empty one.
    QCOMPARE(layout->heightForWidth(50), 5 + 20 + 4 + 30 + 4 + 25 + 5);
    QCOMPARE(layout->minimumSize(), QSize(110, 40));
    QCOMPARE(layout->expandingDirections(), Qt::Orientations());
    QVERIFY(layout->hasHeightForWidth());
}

void TestFlowLayout::flowWithoutParentTakesTheItemStyleSpacing()
{
    FlowLayout layout(0, -1, -1);
    QCOMPARE(layout.horizontalSpacing(), -1);
    QCOMPARE(layout.verticalSpacing(), -1);
    // The widgets live in a window of their own; the layout has no parent.
    QWidget holder;
    auto &first = *new Block(QSize(100, 20), &holder);
    auto &second = *new Block(QSize(100, 20), &holder);
    layout.addWidget(&first);
    layout.addWidget(&second);
    const int styleSpacing = first.style()->layoutSpacing(QSizePolicy::PushButton,
                                                          QSizePolicy::PushButton, Qt::Horizontal);
    const int vStyleSpacing = second.style()->layoutSpacing(QSizePolicy::PushButton,
                                                            QSizePolicy::PushButton, Qt::Vertical);
    layout.setGeometry(QRect(0, 0, 400, 100));
    QCOMPARE(second.geometry().x(), 100 + styleSpacing);
    QCOMPARE(layout.heightForWidth(150), 20 + vStyleSpacing + 20);
    while (QLayoutItem *item = layout.takeAt(0)) {
        delete item;
    }
}

void TestFlowLayout::spacingFollowsTheParent()
{
    QWidget box;
    auto *layout = new FlowLayout(&box, 0, -1, 3);
    QCOMPARE(layout->horizontalSpacing(),
             box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &box));
    QCOMPARE(layout->verticalSpacing(), 3);

    QVBoxLayout outer;
    outer.setSpacing(11);
    auto *inner = new FlowLayout(0, -1, -1);
    outer.addLayout(inner);
    QCOMPARE(inner->horizontalSpacing(), 11);
    QCOMPARE(inner->verticalSpacing(), 11);
}

void TestFlowLayout::reorderIsAllOrNothing()
{
    QWidget box;
    auto *layout = new FlowLayout(&box, 0, 0, 0);
    QWidget *p = new Block(QSize(10, 10), &box);
    QWidget *q = new Block(QSize(10, 10), &box);
    QWidget *r = new Block(QSize(10, 10), &box);
    QWidget stranger;
    for (QWidget *w : {p, q, r}) {
        layout->addWidget(w);
    }
    const QList<QWidget *> start {p, q, r};
    QVERIFY(!layout->reorderWidgets({p, q}));
    QVERIFY(!layout->reorderWidgets({p, q, r, r}));
    QVERIFY(!layout->reorderWidgets({p, q, q}));
    QVERIFY(!layout->reorderWidgets({p, q, &stranger}));
    QCOMPARE(orderOf(*layout), start);

    // The current order changes nothing, so a settled layout stays settled.
    layout->activate();
    QVERIFY(layout->reorderWidgets(start));
    QVERIFY(layout->reorderWidgets({r, p, q}));
    QCOMPARE(orderOf(*layout), (QList<QWidget *> {r, p, q}));
}

void TestFlowLayout::moveBefore_data()
{
    QTest::addColumn<int>("widget");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("order");
    QTest::newRow("first before last") << 0 << 2 << true << "QPR";
    QTest::newRow("last before first") << 2 << 0 << true << "RPQ";
    QTest::newRow("before its successor") << 0 << 1 << true << "PQR";
    QTest::newRow("itself") << 1 << 1 << false << "PQR";
    QTest::newRow("missing widget") << 3 << 0 << false << "PQR";
    QTest::newRow("null target") << 0 << -1 << false << "PQR";
}

void TestFlowLayout::moveBefore()
{
    QFETCH(int, widget);
    QFETCH(int, target);
    QFETCH(bool, moved);
    QFETCH(QString, order);
    QWidget box;
    auto *layout = new FlowLayout(&box, 0, 0, 0);
    QList<QWidget *> widgets;
    for (const char *name : {"P", "Q", "R", "S"}) {
        widgets.append(new Block(QSize(10, 10), &box));
        widgets.last()->setObjectName(name);
    }
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(widgets.at(i));
    }
    QWidget *targetWidget = target < 0 ? nullptr : widgets.at(target);
    QCOMPARE(layout->moveWidgetBefore(widgets.at(widget), targetWidget), moved);
    QString names;
    for (QWidget *w : orderOf(*layout)) {
        names += w->objectName();
    }
    QCOMPARE(names, order);
}

void TestFlowLayout::takeAndDestroyLeaveWidgetsAlive()
{
    QWidget box;
    QPointer<QWidget> kept = new Block(QSize(10, 10), &box);
    QPointer<QWidget> taken = new Block(QSize(10, 10), &box);
    auto layout = std::make_unique<FlowLayout>(0, 0, 0);
    layout->addWidget(kept);
    layout->addWidget(taken);
    layout->setCellMap(2, QSize(10, 10), {{kept, 0}, {taken, 1}});
    QCOMPARE(layout->itemAt(2), nullptr);
    QCOMPARE(layout->itemAt(-1), nullptr);
    QCOMPARE(layout->takeAt(5), nullptr);
    delete layout->takeAt(1);
    QCOMPARE(layout->count(), 1);
    layout.reset();
    QVERIFY(kept);
    QVERIFY(taken);
}

QTEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
