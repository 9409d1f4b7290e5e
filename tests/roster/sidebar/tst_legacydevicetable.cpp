// The hidden legacy device table with no sidebar view installed: the rebuild's table branch,
// the pager, ticks, double clicks and the table menu, over the real group control and fake
// sessions; and the table kept silent while the sidebar view exists.

#include "fakedevicemanage.h"
#include "roster/devicelist.h"
#include "roster/devicetablepager.h"
#include "roster/groupmembers.h"
#include "roster/legacydevicetable.h"
#include "roster/rosterflags.h"
#include "roster/rosterhost.h"
#include "roster/sidebarlist.h"
#include "roster/sidebarlistview.h"
#include "roster/sidebarrowdelegate.h"
#include "wall/groupcontroller.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class CountingHost : public RosterHost
{
public:
    void syncCanvasModel() override { ++canvasSyncs; }
    int canvasSyncs = 0;
};

// A roster with the list, the legacy table and its pager, wired as the main window does when
// it builds no sidebar view.
struct Fixture
{
    QTemporaryDir dir;
    DeviceList roster {dir.filePath("dlist.db")};
    RosterFlags flags;
    FakeDeviceManage sessions;
    GroupController group {&sessions};
    std::unique_ptr<GroupMembers> members = groupMembersOf(&group);
    CountingHost host;

    QWidget window;
    QLabel footer {&window};
    QTableWidget table {&window};
    QPushButton previous {&window};
    QPushButton page {&window};
    QPushButton next {&window};

    SidebarList list {&roster, &flags, members.get(), &host};
    LegacyDeviceTable legacy {&table, &list, &roster, members.get(), &sessions};
    DeviceTablePager pager {&list};

    QStringList opened;
    QStringList currentControl;
    QStringList castStarts;
    int relayouts = 0;

    Fixture()
    {
        SidebarListWidgets widgets;
        widgets.footerLabel = &footer;
        list.setWidgets(widgets);
        list.setLegacyTable(&legacy, &pager);
        pager.setButtons(&previous, &page, &next);
        pager.setMenuParent(&table);
        pager.setRelayoutRequest([this] { ++relayouts; });

        LegacyTableActions actions;
        actions.addDevices = [this](const QStringList &s) { group.addDevices(s); };
        actions.addDevice = [this](const QString &s) { group.addDevice(s); };
        actions.removeDevice = [this](const QString &s) { group.removeDevice(s); };
        actions.updateDevices = [this](const QStringList &a, const QStringList &r) {
            group.updateDevices(a, r);
        };
        actions.queueCastStart = [this](const QString &s) { castStarts << s; };
        actions.setCurrentControlDevice = [this](const QString &s) { currentControl << s; };
        actions.openDeviceWindow = [this](const QString &s) { opened << s; };
        legacy.setActions(actions);

        table.setGeometry(0, 0, 300, 400);
        page.setGeometry(100, 420, 40, 24);
        window.resize(400, 500);
    }

    // Phones P00.. in the given link states.
    void add(const QVector<int> &links)
    {
        roster.beginBatch();
        for (int i = 0; i < links.size(); ++i) {
            const QString serial = serialOf(i);
            roster.addRecord(serial);
            roster.setLinkStatus(serial, links.at(i));
        }
        roster.endBatch();
    }
    static QString serialOf(int i) { return QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')); }

    int rowOf(const QString &serial) const
    {
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.item(row, 2) && table.item(row, 2)->text() == serial)
                return row;
        }
        return -1;
    }

    void sendMouse(QEvent::Type type, const QPoint &pos)
    {
        QMouseEvent event(type, pos, table.viewport()->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &event);
    }

    void doubleClick(int row, int column)
    {
        const QPoint pos = table.visualRect(table.model()->index(row, column)).center();
        sendMouse(QEvent::MouseButtonPress, pos);
        sendMouse(QEvent::MouseButtonRelease, pos);
        sendMouse(QEvent::MouseButtonDblClick, pos);
        sendMouse(QEvent::MouseButtonRelease, pos);
    }

    QSet<QString> memberSet() const
    {
        const QStringList serials = group.memberSerials();
        return QSet<QString>(serials.cbegin(), serials.cend());
    }

    // The menu the table opened last, with its actions' texts.
    QMenu *openedMenu() const
    {
        const QList<QMenu *> menus =
            table.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
        return menus.isEmpty() ? nullptr : menus.last();
    }
};

QStringList texts(const QMenu *menu)
{
    QStringList list;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            list << action->text();
    }
    return list;
}

QAction *actionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestLegacyDeviceTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.roster.debug=true"));
    }

    void init();
    void cleanup();
    void setUp();
    void fillsRowsByContentKey();
    void growsByFiftyThenCuts();
    void pagerOverThreePages();
    void pagerWithOnePage();
    void checkToggles();
    void doubleClicks_data();
    void doubleClicks();
    void tableMenu();
    void recolorFollowsTheTheme();
    void staysSilentBesideTheSidebarView();
};

void TestLegacyDeviceTable::init()
{
    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
}

void TestLegacyDeviceTable::cleanup()
{
    for (QWidget *popup = QApplication::activePopupWidget(); popup;
         popup = QApplication::activePopupWidget())
        popup->close();
    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
}

void TestLegacyDeviceTable::setUp()
{
    Fixture f;
    QCOMPARE(f.table.rowCount(), 0);
    QCOMPARE(f.table.columnCount(), 5);
    QVERIFY(f.table.isColumnHidden(1));
    QVERIFY(f.table.isColumnHidden(4));
    QCOMPARE(f.table.columnWidth(0), 24);
    QCOMPARE(f.table.columnWidth(3), 64);
    QCOMPARE(f.table.focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.table.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(qobject_cast<DeviceSidebarDelegate *>(f.table.itemDelegate()));

    f.legacy.tableManager()->initTable(2, 5);
    QCOMPARE(f.table.item(1, 0)->flags(), Qt::ItemFlags(49));
    QCOMPARE(f.table.item(1, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(f.table.item(1, 0)->textAlignment(), int(Qt::AlignCenter));
    QVERIFY(f.table.item(1, 4)->text().isEmpty());
    f.legacy.tableManager()->addRows(3);
    QCOMPARE(f.table.rowCount(), 5);
    QVERIFY(f.table.item(4, 3));
}

void TestLegacyDeviceTable::fillsRowsByContentKey()
{
    Fixture f;
    f.add({LinkOnline, LinkCasting, LinkConnecting, LinkError, LinkOffline});
    f.roster.setNetworkInfo(f.serialOf(1), true, "10.0.0.5", "5555");
    f.group.addDevice(f.serialOf(1));
    f.sessions.addFake(f.serialOf(1));
    f.list.model()->setCurrentControlSerial(f.serialOf(1));
    f.list.reloadDevice_2();

    // The offline phone is hidden; the others in roster order.
    QCOMPARE(f.table.rowCount(), 4);
    QCOMPARE(f.list.listedRowCount(), 4);
    QCOMPARE(f.footer.text(), u("显示 4/5 台"));
    const QTableWidgetItem *name = f.table.item(1, 2);
    QCOMPARE(name->text(), f.serialOf(1));
    QCOMPARE(name->toolTip(), QStringLiteral("Phone\nP01"));
    QCOMPARE(name->data(LegacyNameRole).toString(), QStringLiteral("Phone"));
    QCOMPARE(name->data(LegacyMetaTextRole).toString(), u("OTG · P01 · 当前控制"));
    QCOMPARE(name->data(LegacyCurrentControlRole).toBool(), true);
    QCOMPARE(name->data(LegacyListStatusRole).toInt(), int(DeviceListStatus::Casting));
    QCOMPARE(name->data(LegacyContentKeyRole).toString(),
             u("P01|Phone|OTG · P01 · 当前控制|投屏中|2|2|1"));
    QCOMPARE(f.table.item(1, 4)->text(), u("🌐"));
    QCOMPARE(f.table.item(0, 4)->text(), u("🔌"));
    QCOMPARE(f.table.item(1, 1)->text(), QStringLiteral("1"));
    QCOMPARE(f.table.item(1, 3)->text(), u("投屏中"));
    QCOMPARE(f.table.item(2, 3)->text(), u("连接中"));
    QCOMPARE(f.table.item(2, 3)->data(LegacyStateColorRole).toString(), QStringLiteral("#B48435"));
    QCOMPARE(f.table.item(1, 0)->checkState(), Qt::Checked);
    QCOMPARE(f.table.item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(f.table.item(0, 0)->flags(), Qt::ItemFlags(49));
    QCOMPARE(f.table.item(2, 0)->flags(), Qt::ItemFlags(17));
    QCOMPARE(f.table.rowHeight(0), 40);
    QVERIFY(f.table.isEnabled());
    QVERIFY(!f.table.signalsBlocked());

    // Nothing changed: no row is written again, and the wall is left alone.
    QSignalSpy writes(f.table.model(), &QAbstractItemModel::dataChanged);
    const int syncs = f.host.canvasSyncs;
    f.list.reloadDevice_2();
    QCOMPARE(writes.count(), 0);
    QCOMPARE(f.host.canvasSyncs, syncs);

    // One phone changes: only its row is written.
    f.roster.setLinkStatus(f.serialOf(3), LinkOnline);
    f.list.reloadDevice_2();
    QVERIFY(writes.count() > 0);
    for (const QList<QVariant> &write : writes) {
        QCOMPARE(write.at(0).toModelIndex().row(), 3);
        QCOMPARE(write.at(1).toModelIndex().row(), 3);
    }
    QCOMPARE(f.table.item(3, 3)->text(), u("在线"));
    QCOMPARE(f.table.item(3, 0)->flags(), Qt::ItemFlags(49));
    QCOMPARE(f.host.canvasSyncs, syncs + 1);
}

void TestLegacyDeviceTable::growsByFiftyThenCuts()
{
    Fixture f;
    f.add(QVector<int>(60, LinkOnline));
    QSignalSpy inserted(f.table.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(f.table.model(), &QAbstractItemModel::rowsRemoved);
    f.list.reloadDevice_2();

    QCOMPARE(inserted.count(), 2);
    for (const QList<QVariant> &insert : inserted)
        QCOMPARE(insert.at(2).toInt() - insert.at(1).toInt() + 1, 50);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(2).toInt() - removed.first().at(1).toInt() + 1, 40);
    QCOMPARE(f.table.rowCount(), 60);
    QCOMPARE(f.footer.text(), u("共 60 台"));

    // Most phones leave: the table follows, and so does the footer.
    for (int i = 3; i < 60; ++i)
        f.roster.setLinkStatus(f.serialOf(i), LinkOffline);
    f.list.reloadDevice_2();
    QCOMPARE(f.table.rowCount(), 3);
    QCOMPARE(f.footer.text(), u("显示 3/60 台"));
}

void TestLegacyDeviceTable::pagerOverThreePages()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.add(QVector<int>(60, LinkOnline));
    f.list.reloadDevice_2();
    QCOMPARE(f.list.pageSize(), 24);
    QCOMPARE(f.pager.pageCount(), 3);
    QVERIFY(f.page.isVisible() && f.previous.isVisible() && f.next.isVisible());
    QCOMPARE(f.page.text(), QStringLiteral("1"));

    struct Step
    {
        QPushButton *button;
        int page;
    };
    const Step steps[] = {{&f.next, 2},     {&f.next, 3},     {&f.next, 3},
                          {&f.previous, 2}, {&f.previous, 1}, {&f.previous, 1}};
    int relayouts = 0;
    for (const Step &step : steps) {
        step.button->click();
        QCOMPARE(f.list.currentPage(), step.page);
        QCOMPARE(f.page.text(), QString::number(step.page));
        QCOMPARE(f.relayouts, ++relayouts);
    }

    // The page menu: "1" to "3", 12 px left of the page button's bottom-left corner.
    f.page.click();
    QMenu *menu = f.pager.pageMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(texts(menu), (QStringList {"1", "2", "3"}));
    QCOMPARE(menu->pos(), f.page.mapToGlobal(f.page.rect().bottomLeft()) - QPoint(12, 0));
    QCOMPARE(f.list.currentPage(), 1);
    actionNamed(menu, "3")->trigger();
    QCOMPARE(f.list.currentPage(), 3);
    QCOMPARE(f.page.text(), QStringLiteral("3"));

    // The rebuild keeps the page within the pages.
    for (int i = 30; i < 60; ++i)
        f.roster.setLinkStatus(f.serialOf(i), LinkOffline);
    f.list.reloadDevice_2();
    QCOMPARE(f.pager.pageCount(), 2);
    QCOMPARE(f.list.currentPage(), 2);
    QCOMPARE(f.page.text(), QStringLiteral("2"));
}

void TestLegacyDeviceTable::pagerWithOnePage()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.add(QVector<int>(10, LinkOnline));
    f.list.reloadDevice_2();
    QCOMPARE(f.list.pageSize(), 50);
    QVERIFY(!f.page.isVisible() && !f.previous.isVisible() && !f.next.isVisible());

    // At or above the total the page is 1 and the buttons stay hidden; a relayout only when the
    // page moved.
    f.pager.changePage(DeviceTablePager::Next, true);
    QCOMPARE(f.list.currentPage(), 1);
    QCOMPARE(f.relayouts, 0);
    f.list.setCurrentPage(2);
    f.pager.changePage(DeviceTablePager::Apply, true);
    QCOMPARE(f.list.currentPage(), 1);
    QCOMPARE(f.relayouts, 1);
    QVERIFY(!f.page.isVisible());
}

void TestLegacyDeviceTable::checkToggles()
{
    Fixture f;
    f.add({LinkOnline, LinkCasting, LinkConnecting, LinkError});
    f.sessions.addFake(f.serialOf(1));
    f.list.reloadDevice_2();

    struct Case
    {
        int row;
        bool member;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const Case &c : cases) {
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(QStringLiteral("^行号: %1 +选中状态: true$").arg(c.row)));
        f.table.item(c.row, 0)->setCheckState(Qt::Checked);
        QCOMPARE(f.group.containsDevice(f.serialOf(c.row)), c.member);
    }
    // The ticked rows get the checked background at once.
    QCOMPARE(f.table.item(0, 2)->background().color(), QColor("#F0F5F8"));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(u("^行号: 0 +选中状态: false$")));
    f.table.item(0, 0)->setCheckState(Qt::Unchecked);
    QVERIFY(!f.group.containsDevice(f.serialOf(0)));
    QCOMPARE(f.table.item(0, 2)->background().color(), QColor("#FFFFFF"));
}

void TestLegacyDeviceTable::doubleClicks_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("log");
    QTest::newRow("casting with a session")
        << true << int(LinkCasting) << true << u("此设备 已连接");
    QTest::newRow("online with a session")
        << true << int(LinkOnline) << false << u("此设备 已连接");
    QTest::newRow("casting without a session")
        << false << int(LinkCasting) << false << u("尝试 连接");
}

void TestLegacyDeviceTable::doubleClicks()
{
    QFETCH(bool, session);
    QFETCH(int, link);
    QFETCH(bool, opens);
    QFETCH(QString, log);

    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.add({LinkOnline, link});
    if (session)
        f.sessions.addFake(f.serialOf(1));
    f.group.addDevice(f.serialOf(1)); // ticked: a casting phone shows as casting
    f.list.reloadDevice_2();

    // The first click of the pair already makes a casting row the current-control phone.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^" + log + " \"P01\"$"));
    f.doubleClick(1, 2);
    QCOMPARE(f.opened, opens ? QStringList {f.serialOf(1)} : QStringList());
    const bool casting = link == LinkCasting;
    QCOMPARE(f.currentControl.isEmpty(), !casting);
}

void TestLegacyDeviceTable::tableMenu()
{
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.add({LinkOnline, LinkCasting, LinkOnline, LinkError});
    f.roster.setNetworkInfo(f.serialOf(0), true, "10.0.0.5", "5555");
    f.roster.setSerialReal(f.serialOf(0), "R0");
    f.roster.setSerialReal(f.serialOf(1), "R1"); // no address: no information submenu
    f.group.addDevice(f.serialOf(1));
    f.sessions.addFake(f.serialOf(1));
    f.list.reloadDevice_2();

    const auto menuFor = [&](int row) {
        f.table.setCurrentCell(row, 2);
        f.legacy.showDeviceTableMenu(f.table.visualRect(f.table.model()->index(row, 2)).center());
        QMenu *menu = f.openedMenu();
        return menu;
    };

    QMenu *menu = menuFor(0);
    QVERIFY(menu);
    QCOMPARE(texts(menu), (QStringList {u("全选"), u("反选"), u("开始投屏"), u("设备信息")}));
    QMenu *info = actionNamed(menu, u("设备信息"))->menu();
    QCOMPARE(texts(info), (QStringList {"Ip: 10.0.0.5", "Serial: R0"}));
    actionNamed(info, "Serial: R0")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("R0"));
    actionNamed(menu, u("开始投屏"))->trigger();
    QVERIFY(f.group.containsDevice(f.serialOf(0)));
    QCOMPARE(f.castStarts, QStringList {f.serialOf(0)});
    menu->close();
    delete menu;

    // A casting row offers neither start nor reconnect; an error row reconnects.
    f.list.reloadDevice_2();
    menu = menuFor(1);
    QCOMPARE(texts(menu), (QStringList {u("全选"), u("反选")}));
    menu->close();
    delete menu;
    menu = menuFor(3);
    QCOMPARE(texts(menu), (QStringList {u("全选"), u("反选"), u("重新连接")}));

    // Invert: one membership change; select all: every online or casting row.
    QSignalSpy changes(&f.group, &GroupController::deviceCountChanged);
    actionNamed(menu, u("反选"))->trigger();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.memberSet(), QSet<QString> {f.serialOf(2)});
    actionNamed(menu, u("全选"))->trigger();
    QCOMPARE(f.memberSet(), (QSet<QString> {f.serialOf(0), f.serialOf(1), f.serialOf(2)}));
    menu->close();
    delete menu;

    // No current row: no menu.
    f.table.setCurrentCell(-1, -1);
    f.legacy.showDeviceTableMenu(QPoint(5, 5));
    QVERIFY(!f.openedMenu());
}

void TestLegacyDeviceTable::recolorFollowsTheTheme()
{
    Fixture f;
    f.add({LinkOnline, LinkError});
    f.group.addDevice(f.serialOf(0));
    f.list.reloadDevice_2();
    QCOMPARE(f.table.item(0, 2)->background().color(), QColor("#F0F5F8"));
    QCOMPARE(f.table.item(1, 2)->background().color(), QColor("#FBF1F0"));
    QCOMPARE(f.table.item(1, 3)->data(LegacyStateColorRole).toString(), QStringLiteral("#B0524C"));
    QCOMPARE(f.table.item(1, 3)->data(LegacyStatusTextColorRole).toString(),
             QStringLiteral("#9A4642"));

    WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Dark);
    QTRY_COMPARE(f.table.item(0, 2)->background().color(), QColor("#172A35"));
    QCOMPARE(f.table.item(1, 2)->background().color(), QColor("#321F24"));
    QCOMPARE(f.table.item(1, 3)->data(LegacyStateColorRole).toString(), QStringLiteral("#E56B72"));
    QCOMPARE(f.table.item(0, 2)->data(LegacyRecolorKeyRole).toString(),
             QStringLiteral("1|0|1|0|0"));
}

void TestLegacyDeviceTable::staysSilentBesideTheSidebarView()
{
    Fixture f;
    DeviceSidebarView view(&f.window);
    view.setModel(f.list.proxy());
    SidebarListWidgets widgets;
    widgets.footerLabel = &f.footer;
    widgets.listView = &view;
    f.list.setWidgets(widgets);
    f.add({LinkOnline, LinkOnline});
    f.list.reloadDevice_2();
    f.list.reloadDevice_2();

    QCOMPARE(f.table.rowCount(), 0);
    QVERIFY(!f.table.isEnabled());
    QVERIFY(!f.table.updatesEnabled());
    QVERIFY(f.table.signalsBlocked());
    QCOMPARE(view.model()->rowCount(), 2);
    QCOMPARE(f.footer.text(), u("共 2 台"));
}

QTEST_MAIN(TestLegacyDeviceTable)
#include "tst_legacydevicetable.moc"
