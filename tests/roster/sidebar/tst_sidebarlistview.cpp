// The sidebar's list view: check gestures (mouse, double click, Shift ranges, Space), the name
// column's width, the repaint on a theme switch, and the group buttons' immediate tips.

#include "roster/devicelistmodel.h"
#include "roster/sidebargrouptips.h"
#include "roster/sidebarlist.h"
#include "roster/sidebarlistview.h"
#include "widgets/casthovertip.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

using Call = QPair<QStringList, bool>;

QString serialOf(int row)
{
    return QStringLiteral("S%1").arg(row, 2, 10, QLatin1Char('0'));
}

// Twelve rows, online unless set: 5 offline, 6 connecting, 7 error, 10 casting; 11 is ticked.
QVector<DeviceListEntry> rows()
{
    QVector<DeviceListEntry> entries;
    for (int row = 0; row < 12; ++row) {
        DeviceListEntry entry;
        entry.serial = serialOf(row);
        entry.transport = TransportUsb;
        entry.status = DeviceListStatus::Online;
        entry.displayIndex = row;
        entries << entry;
    }
    entries[5].status = DeviceListStatus::Offline;
    entries[6].status = DeviceListStatus::Connecting;
    entries[7].status = DeviceListStatus::Error;
    entries[10].status = DeviceListStatus::Casting;
    return entries;
}

// One step of a gesture, written as text: "click R C", "shift-click R C", "double R C",
// "press R C", "release R C", "current R [C]", "key MODS" (MODS: none, shift, ctrl, alt, meta),
// "no-current", "repeat" (an auto-repeated Space).
struct Fixture
{
    QWidget window;
    DeviceListModel model;
    DeviceSidebarView view {&window};
    QList<Call> calls;

    Fixture()
    {
        model.setDevices(rows());
        model.setSelectedSerials({serialOf(11)});
        view.setModel(&model);
        view.setColumnWidth(2, 200);
        view.setCheckCallback(
            [this](const QStringList &serials, bool checked) { calls << Call(serials, checked); });
        window.resize(300, 600);
        view.setGeometry(0, 0, 300, 600);
        window.show();
    }

    QPoint at(int row, int column) const
    {
        return view.visualRect(model.index(row, column)).center();
    }

    void send(QEvent::Type type, int row, int column, Qt::KeyboardModifiers modifiers)
    {
        const QPoint pos = at(row, column);
        QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(view.viewport(), &event);
    }

    void space(Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, modifiers, QStringLiteral(" "),
                        autoRepeat);
        QApplication::sendEvent(&view, &event);
    }

    void run(const QString &step)
    {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString verb = parts.value(0);
        const int row = parts.value(1).toInt();
        const int column = parts.value(2).toInt();
        if (verb == QLatin1String("click") || verb == QLatin1String("shift-click")) {
            const Qt::KeyboardModifiers modifiers =
                verb == QLatin1String("click") ? Qt::NoModifier : Qt::ShiftModifier;
            send(QEvent::MouseButtonPress, row, column, modifiers);
            send(QEvent::MouseButtonRelease, row, column, modifiers);
        } else if (verb == QLatin1String("double")) {
            // What widgets get of a double click: press, release, double click, release.
            send(QEvent::MouseButtonPress, row, column, Qt::NoModifier);
            send(QEvent::MouseButtonRelease, row, column, Qt::NoModifier);
            send(QEvent::MouseButtonDblClick, row, column, Qt::NoModifier);
            send(QEvent::MouseButtonRelease, row, column, Qt::NoModifier);
        } else if (verb == QLatin1String("press")) {
            send(QEvent::MouseButtonPress, row, column, Qt::NoModifier);
        } else if (verb == QLatin1String("release")) {
            send(QEvent::MouseButtonRelease, row, column, Qt::NoModifier);
        } else if (verb == QLatin1String("no-current")) {
            view.setCurrentIndex(QModelIndex());
        } else if (verb == QLatin1String("current")) {
            view.setCurrentIndex(model.index(row, parts.size() > 2 ? column : 2));
        } else if (verb == QLatin1String("key")) {
            const QString mod = parts.value(1);
            const Qt::KeyboardModifiers modifiers = mod == QLatin1String("shift")
                ? Qt::ShiftModifier
                : mod == QLatin1String("ctrl") ? Qt::ControlModifier
                : mod == QLatin1String("alt")  ? Qt::AltModifier
                : mod == QLatin1String("meta") ? Qt::MetaModifier
                                               : Qt::NoModifier;
            space(modifiers, false);
        } else if (verb == QLatin1String("repeat")) {
            space(Qt::NoModifier, true);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
};

QStringList serials(std::initializer_list<int> rowNumbers)
{
    QStringList list;
    for (int row : rowNumbers)
        list << serialOf(row);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(QList<Call>)

class TestSidebarListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gestures_data();
    void gestures();
    void gesturesWithoutCallback();
    void nameColumnWidth_data();
    void nameColumnWidth();
    void themeSwitchRepaints();
    void groupTips_data();
    void groupTips();
};

void TestSidebarListView::initTestCase()
{
    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
}

void TestSidebarListView::gestures_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<Call>>("expected");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");

    QTest::newRow("click on the check box")
        << QStringList {"click 2 0"} << QList<Call> {{serials({2}), true}} << 0 << 0;
    QTest::newRow("click on a ticked row unticks")
        << QStringList {"click 11 0"} << QList<Call> {{serials({11}), false}} << 0 << 0;
    QTest::newRow("click on a casting row")
        << QStringList {"click 10 0"} << QList<Call> {{serials({10}), true}} << 0 << 0;
    QTest::newRow("offline, connecting and error rows cannot be ticked")
        << QStringList {"click 5 0", "click 6 0", "click 7 0"} << QList<Call> {} << 0 << 0;
    QTest::newRow("click on the name is a plain click")
        << QStringList {"click 2 2"} << QList<Call> {} << 1 << 0;
    QTest::newRow("double click on the check box toggles once")
        << QStringList {"double 2 0"} << QList<Call> {{serials({2}), true}} << 0 << 0;
    QTest::newRow("double click on the name passes on")
        << QStringList {"double 2 2"} << QList<Call> {} << 1 << 1;
    QTest::newRow("press on row 2, release on row 3")
        << QStringList {"press 2 0", "release 3 0"} << QList<Call> {} << 0 << 0;
    QTest::newRow("press on the check box, release on the name")
        << QStringList {"press 2 0", "release 2 2"} << QList<Call> {} << 0 << 0;
    QTest::newRow("Shift range from the anchor skips what cannot be ticked")
        << QStringList {"click 3 0", "shift-click 9 2"}
        << QList<Call> {{serials({3}), true}, {serials({3, 4, 8, 9}), true}} << 0 << 0;
    QTest::newRow("Shift range upwards applies the anchor's state")
        << QStringList {"click 11 0", "shift-click 8 3"}
        << QList<Call> {{serials({11}), false}, {serials({8, 9, 10, 11}), false}} << 0 << 0;
    QTest::newRow("Shift without an anchor is a plain toggle")
        << QStringList {"shift-click 9 2"} << QList<Call> {{serials({9}), true}} << 0 << 0;
    QTest::newRow("Space toggles the current row")
        << QStringList {"current 4", "key none"} << QList<Call> {{serials({4}), true}} << 0 << 0;
    QTest::newRow("auto-repeated Space is swallowed")
        << QStringList {"current 4", "key none", "repeat", "repeat", "repeat"}
        << QList<Call> {{serials({4}), true}} << 0 << 0;
    QTest::newRow("Shift+Space extends from the anchor")
        << QStringList {"current 1", "key none", "current 4", "key shift"}
        << QList<Call> {{serials({1}), true}, {serials({1, 2, 3, 4}), true}} << 0 << 0;
    QTest::newRow("Space without a current row")
        << QStringList {"no-current", "key none"} << QList<Call> {} << 0 << 0;
    for (const char *modifier : {"ctrl", "alt", "meta"}) {
        QTest::addRow("%s+Space is no gesture", modifier)
            << QStringList {"current 4 0", QStringLiteral("key %1").arg(QLatin1String(modifier))}
            << QList<Call> {} << 0 << 0;
    }
}

void TestSidebarListView::gestures()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<Call>, expected);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);

    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QSignalSpy clicked(&fixture.view, &QAbstractItemView::clicked);
    QSignalSpy doubleClicked(&fixture.view, &QAbstractItemView::doubleClicked);
    for (const QString &step : steps)
        fixture.run(step);

    QCOMPARE(fixture.calls, expected);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubleClicked.count(), doubleClicks);
    // The view never ticks the model itself, not even through the table view's own keys.
    QCOMPARE(fixture.model.selectedSerials(), QSet<QString> {serialOf(11)});
}

void TestSidebarListView::gesturesWithoutCallback()
{
    Fixture fixture;
    fixture.view.setCheckCallback({});
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QSignalSpy clicked(&fixture.view, &QAbstractItemView::clicked);
    fixture.run("click 2 0");
    fixture.run("current 3");
    fixture.run("key none");
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(fixture.model.selectedSerials(), QSet<QString> {serialOf(11)});
}

void TestSidebarListView::nameColumnWidth_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<bool>("floored");
    QTest::newRow("wide") << 302 << false;
    QTest::newRow("narrow") << 100 << true;
}

void TestSidebarListView::nameColumnWidth()
{
    QFETCH(int, viewWidth);
    QFETCH(bool, floored);

    QWidget window;
    DeviceSidebarView *view = new DeviceSidebarView(&window);
    SidebarList list(nullptr, nullptr, nullptr, nullptr);
    view->setModel(list.proxy());
    SidebarListWidgets widgets;
    widgets.listView = view;
    list.setWidgets(widgets);
    view->setGeometry(0, 0, viewWidth, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    list.fitSidebarNameColumn();
    // The viewport's width less the check and state columns, at least 80.
    const int free = view->viewport()->width() - 24 - 30;
    QCOMPARE(free < 80, floored);
    QCOMPARE(view->columnWidth(2), floored ? 80 : free);
    QCOMPARE(view->columnWidth(0), 24);
    QCOMPARE(view->columnWidth(3), 30);
    QVERIFY(view->isColumnHidden(1));
    QVERIFY(view->isColumnHidden(4));
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(2), QHeaderView::Fixed);
    QCOMPARE(view->verticalHeader()->defaultSectionSize(), 40);
}

void TestSidebarListView::themeSwitchRepaints()
{
    Fixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QCoreApplication::processEvents();
    const QPoint sample =
        fixture.view.visualRect(fixture.model.index(0, 2)).topRight() + QPoint(-2, 2);
    QCOMPARE(fixture.view.viewport()->grab().toImage().pixelColor(sample), QColor("#FFFFFF"));

    int paints = 0;
    struct PaintCounter : QObject
    {
        int *count;
        explicit PaintCounter(int *c)
            : count(c)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    fixture.view.viewport()->installEventFilter(&counter);
    QSignalSpy resets(&fixture.model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&fixture.model, &QAbstractItemModel::dataChanged);

    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Dark);
    QTRY_VERIFY(paints > 0);
    QCOMPARE(fixture.view.viewport()->grab().toImage().pixelColor(sample), QColor("#181E26"));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), 0);

    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
    fixture.view.viewport()->removeEventFilter(&counter);
}

void TestSidebarListView::groupTips_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("toWindow");
    QTest::addColumn<bool>("tipAfter");

    QTest::newRow("leave") << int(QEvent::Leave) << false << false;
    QTest::newRow("press") << int(QEvent::MouseButtonPress) << false << false;
    QTest::newRow("hide") << int(QEvent::Hide) << false << false;
    QTest::newRow("window close") << int(QEvent::Close) << true << false;
    QTest::newRow("window deactivated") << int(QEvent::WindowDeactivate) << true << false;
    QTest::newRow("window hidden") << int(QEvent::Hide) << true << false;
    QTest::newRow("mouse move passes") << int(QEvent::MouseMove) << false << true;
    QTest::newRow("focus in passes") << int(QEvent::FocusIn) << false << true;
}

void TestSidebarListView::groupTips()
{
    QFETCH(int, eventType);
    QFETCH(bool, toWindow);
    QFETCH(bool, tipAfter);

    QWidget window;
    QPushButton add(QStringLiteral("+"), &window);
    QPushButton remove(QStringLiteral("-"), &window);
    QPushButton rename(QStringLiteral("*"), &window);
    add.setStyleSheet(QStringLiteral("color: red;"));
    add.setToolTip(QStringLiteral("add a group"));
    remove.setGeometry(40, 0, 30, 30);
    SidebarGroupTipFilter *filter = installSidebarGroupTips(&window, {&add, &remove, &rename});
    QVERIFY(add.styleSheet().isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *tip = castHoverTipLabel();
    tip->hide();

    // Entering shows the tip at once and passes the event on.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&add, &enter);
    QVERIFY(tip->isVisible());
    QCOMPARE(static_cast<QLabel *>(tip)->text(), QStringLiteral("add a group"));
    QVERIFY(filter->isShowingTip());

    // Qt's own tool tip never shows: the tool-tip event is taken.
    tip->hide();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), add.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QApplication::sendEvent(&add, &help));
    QVERIFY(tip->isVisible());
    QVERIFY(!QToolTip::isVisible());

    QSignalSpy clicked(&add, &QPushButton::clicked);
    QObject *target = toWindow ? static_cast<QObject *>(&window) : &add;
    const auto type = QEvent::Type(eventType);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
        QMouseEvent mouse(type, QPointF(5, 5), add.mapToGlobal(QPoint(5, 5)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &mouse);
        if (type == QEvent::MouseButtonPress) {
            // The press reached the button: its release clicks it.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                                add.mapToGlobal(QPoint(5, 5)), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(target, &release);
            QCOMPARE(clicked.count(), 1);
        }
    } else if (type == QEvent::FocusIn) {
        QFocusEvent focus(type);
        QApplication::sendEvent(target, &focus);
    } else {
        QEvent event(type);
        QApplication::sendEvent(target, &event);
    }
    QCOMPARE(tip->isVisible(), tipAfter);
    QCOMPARE(filter->isShowingTip(), tipAfter);
    tip->hide();
}

QTEST_MAIN(TestSidebarListView)
#include "tst_sidebarlistview.moc"
