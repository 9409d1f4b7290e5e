#include "batch/taskcenter.h"
#include "core/session/settingsstore.h"
#include "fakedevicemanage.h"
#include "roster/devicelist.h"
#include "roster/devicelistrows.h"
#include "roster/groupmembers.h"
#include "roster/groupnames.h"
#include "roster/rosterflags.h"
#include "roster/rosterhost.h"
#include "roster/sidebarlist.h"
#include "roster/statusline.h"
#include "wall/groupcontroller.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Nicknames and the small-window switch, as the settings hook hands them out.
class TestSettings : public lmc::SettingsStore
{
public:
    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
    bool smallWindowControl() const override { return small; }
    QString deviceNickName(const QString &serial) override
    {
        return nickNames.value(serial, QString::fromLatin1(lmc::kDefaultDeviceNickName));
    }

    QHash<QString, QString> nickNames;
    bool small = false;
};

// Counts what the roster asks of the main window.
class CountingHost : public RosterHost
{
public:
    void refreshFleetScopeBar() override { ++scopeBarRefreshes; }
    void syncCanvasModel() override { ++canvasSyncs; }
    void scheduleCanvasLayout() override { ++canvasLayouts; }
    void setSelectedDeviceCount(int count) override { selectedCount = count; }
    void setOnlineDeviceCount(int count) override { onlineCounts << count; }
    int activeTaskCount() const override { return tasks ? tasks->activeTaskCount() : 0; }

    int scopeBarRefreshes = 0;
    int canvasSyncs = 0;
    int canvasLayouts = 0;
    int selectedCount = -1;
    QVector<int> onlineCounts;
    TaskCenter *tasks = nullptr;
};

struct Phone
{
    QString serial;
    int link = LinkOnline;
    bool wifi = false;
    QStringList groups = {};
};

// A roster with the sidebar's widgets, the real group control over fake sessions (no cards),
// and the list and status line over them.
struct Fixture
{
    QTemporaryDir dir;
    DeviceList list {dir.filePath("dlist.db")};
    RosterFlags flags;
    FakeDeviceManage sessions;
    GroupController group {&sessions};
    std::unique_ptr<GroupMembers> members = groupMembersOf(&group);
    CountingHost host;

    QWidget window;
    QComboBox combo {&window};
    QLineEdit search {&window};
    QPushButton chipAll {&window};
    QPushButton chipUsb {&window};
    QPushButton chipWireless {&window};
    QLabel footer {&window};
    QPushButton clearHistory {&window};
    QTableView view {&window};
    QLabel status {&window};
    QList<QAbstractButton *> batchButtons;

    SidebarList sidebar {&list, &flags, members.get(), &host};
    StatusLine line {&list, members.get(), &host, &sidebar};

    Fixture()
    {
        combo.addItem(u("全部"), allGroupsKey);
        combo.addItem(u("未分组"), ungroupedKey);
        combo.addItem("A", "A");
        for (QPushButton *chip : {&chipAll, &chipUsb, &chipWireless})
            chip->setCheckable(true);
        view.setModel(sidebar.proxy());
        view.verticalHeader()->setDefaultSectionSize(40);
        view.verticalHeader()->hide();
        view.horizontalHeader()->hide();
        view.horizontalHeader()->setMinimumSectionSize(0);
        view.setColumnWidth(0, 24);
        view.setColumnWidth(3, 30);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setGeometry(0, 0, 300, 200);
        for (int i = 0; i < 5; ++i)
            batchButtons << new QPushButton(&window);
        sidebar.setWidgets(
            {&combo, &search, &chipAll, &chipUsb, &chipWireless, &footer, &clearHistory, &view});
        line.setWidgets(&status, batchButtons);
    }

    void add(const QVector<Phone> &phones)
    {
        list.beginBatch();
        for (const Phone &phone : phones) {
            list.addRecord(phone.serial);
            if (phone.wifi)
                list.setNetworkInfo(phone.serial, true, QString(), "5555");
            if (!phone.groups.isEmpty()) {
                QString error;
                bool saved = false;
                list.endBatch(); // moveToGroup refuses inside a batch
                QVERIFY(list.moveToGroup({phone.serial}, phone.groups.first(), &error, &saved));
                list.beginBatch();
            }
            list.setLinkStatus(phone.serial, phone.link);
        }
        list.endBatch();
    }
    void selectGroup(const QString &key) { combo.setCurrentIndex(combo.findData(key)); }

    QStringList shownRows()
    {
        QStringList rows;
        for (int row = 0; row < sidebar.proxy()->rowCount(); ++row) {
            const DeviceListEntry entry = sidebar.deviceRowAt(row);
            rows << entry.serial + ":" + QString::number(entry.status);
        }
        return rows;
    }
};

QVector<Phone> phones(const QString &prefix, int count, int link = LinkOnline)
{
    QVector<Phone> result;
    for (int i = 0; i < count; ++i)
        result << Phone {QString("%1%2").arg(prefix).arg(i), link};
    return result;
}

} // namespace

class TestSidebarList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsFromRecords();
    void countText_data();
    void countText();
    void requestsCoalesce();
    void tickedOfflineLeaveInOneCall();
    void castingShowsOnlyWhenTicked();
    void pageSizeFollowsRows();
    void selectableSerialsReadTheRoster();
    void filtersAndChips();
    void statusLine();
    void statusLineFollowsTasks();
    void footer();
    void scrollBarFollowsOverflow();
    void batchButtons();
    void refreshFromAnotherThreadHops();

private:
    TestSettings settings;
};

void TestSidebarList::init()
{
    settings = TestSettings();
    lmc::installSettingsStore(&settings);
}

void TestSidebarList::cleanup()
{
    lmc::installSettingsStore(nullptr);
}

void TestSidebarList::rowsFromRecords()
{
    QVector<DeviceRecord> records(6);
    const int links[] = {LinkOffline, LinkConnecting, LinkCasting, LinkOnline, LinkError, 7};
    for (int i = 0; i < records.size(); ++i) {
        records[i].serial = QString("S%1").arg(i);
        records[i].linkStatus = links[i];
        records[i].number = i;
        records[i].port = QStringList {"5555", "65536", "x", "", "0", "-1"}.at(i);
    }
    records[2].isWiFi = true;
    records[2].ip = "10.0.0.2";
    records[2].groupname = QStringList {"A"};
    records[3].serialReal = "R3";
    settings.nickNames.insert("S3", "  Ann  ");
    settings.nickNames.insert("S4", " ");

    // S0 and S5 ticked: only S0 (link 0 exactly) is an offline member to drop.
    const DeviceListRows built =
        buildDeviceListRows(records, {"S0", "S2", "S5"}, ungroupedKey, lmc::storedDeviceNickName);
    QCOMPARE(built.rows.size(), 6);
    QCOMPARE(built.inGroupCount, 5);
    QCOMPARE(built.offlineMembers, QStringList {"S0"});
    QVector<int> statuses;
    for (const DeviceListEntry &entry : built.rows)
        statuses << entry.status;
    QCOMPARE(statuses, QVector<int>({0, 1, 3, 2, 4, 0}));
    QCOMPARE(built.rows[0].port, quint16(5555));
    QCOMPARE(built.rows[1].port, quint16(0));
    QCOMPARE(built.rows[2].port, quint16(0));
    QCOMPARE(built.rows[2].transport, int(TransportNetwork));
    QCOMPARE(built.rows[3].transport, int(TransportUsb));
    QCOMPARE(built.rows[2].groups, QStringList {"A"});
    QCOMPARE(built.rows[3].alias, QString("Ann"));
    QCOMPARE(built.rows[0].alias, QString("Phone"));
    QCOMPARE(DeviceListModel::displayName(built.rows[4]), QString("S4"));
    QCOMPARE(built.rows[5].displayIndex, 5);
    QVERIFY(built.rows[0].model.isEmpty());

    QCOMPARE(buildDeviceListRows(records, {}, "A", {}).inGroupCount, 1);
    QCOMPARE(buildDeviceListRows(records, {}, "", {}).inGroupCount, 6);
    QCOMPARE(buildDeviceListRows(records, {}, "a", {}).inGroupCount, 0);
}

void TestSidebarList::countText_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("all") << 5 << 5 << u("共 5 台");
    QTest::newRow("some") << 5 << 8 << u("显示 5/8 台");
    QTest::newRow("none") << 0 << 8 << u("显示 0/8 台");
    QTest::newRow("total below shown") << 9 << 3 << u("共 9 台");
    QTest::newRow("negative") << -1 << -3 << u("共 0 台");
}

void TestSidebarList::countText()
{
    QFETCH(int, shown);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(deviceCountText(shown, total), text);
}

void TestSidebarList::requestsCoalesce()
{
    Fixture f;
    f.add(phones("P", 3));
    for (int i = 0; i < 5; ++i)
        f.sidebar.reloadDevice();
    int rebuilds = 0;
    for (int turn = 0; turn < 3; ++turn) {
        if (f.sidebar.takeReloadRequest()) {
            f.sidebar.reloadDevice_2();
            ++rebuilds;
        }
    }
    QCOMPARE(rebuilds, 1);
    QCOMPARE(f.host.canvasSyncs, 1);
    QCOMPARE(f.host.canvasLayouts, 1);
    QCOMPARE(f.sidebar.model()->rowCount(), 3);
    QVERIFY(!f.flags.groupComboDirty()); // the list's request leaves the combo alone
}

void TestSidebarList::tickedOfflineLeaveInOneCall()
{
    Fixture f;
    f.add(phones("P", 4));
    f.group.addDevices({"P0", "P1", "P2"});
    // The members handler as the main window wires it: ticks into the model, one more rebuild.
    QSignalSpy memberChanges(&f.group, &GroupController::deviceCountChanged);
    QObject::connect(&f.group, &GroupController::deviceCountChanged, &f.sidebar, [&f] {
        const QStringList members = f.group.memberSerials();
        f.sidebar.model()->setSelectedSerials(QSet<QString>(members.begin(), members.end()));
        f.sidebar.reloadDevice();
        f.sidebar.RefreshViewList();
    });
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.hiddenOfflineCount(), 0);
    QCOMPARE(f.sidebar.model()->selectedSerials(), QSet<QString>({"P0", "P1", "P2"}));

    // A hub of two ticked phones unplugged: one removal, one follow-up rebuild.
    f.list.setLinkStatus("P0", LinkOffline);
    f.list.setLinkStatus("P2", LinkOffline);
    f.sidebar.reloadDevice_2();
    QCOMPARE(memberChanges.count(), 1);
    QCOMPARE(f.group.memberSerials(), QStringList {"P1"});
    QCOMPARE(f.sidebar.model()->selectedSerials(), QSet<QString>({"P1"}));
    QCOMPARE(f.sidebar.hiddenOfflineCount(), 2);
    QCOMPARE(f.shownRows(), QStringList({"P1:2", "P3:2"}));

    QVERIFY(f.sidebar.takeReloadRequest());
    f.sidebar.reloadDevice_2();
    QVERIFY(!f.sidebar.takeReloadRequest());
    QCOMPARE(memberChanges.count(), 1);

    f.list.setLinkStatus("P1", LinkOffline);
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.hiddenOfflineCount(), 3);
    QCOMPARE(memberChanges.count(), 2);
    QVERIFY(f.group.memberSerials().isEmpty());
}

void TestSidebarList::castingShowsOnlyWhenTicked()
{
    Fixture f;
    f.add({{"C", LinkCasting}, {"O", LinkOnline}});
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.proxy()->index(0, 3).data().toString(), u("在线"));
    QCOMPARE(f.sidebar.deviceRowAt(0).status, int(DeviceListStatus::Online));
    QCOMPARE(f.host.onlineCounts.last(), 2);

    f.group.addDevice("C");
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.proxy()->index(0, 3).data().toString(), u("投屏中"));
    QCOMPARE(f.sidebar.proxy()->index(0, 0).data(Qt::CheckStateRole), QVariant(2));
    QCOMPARE(f.host.onlineCounts.last(), 2);

    f.list.setLinkStatus("O", LinkConnecting);
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.host.onlineCounts.last(), 1);
    QCOMPARE(f.sidebar.deviceRowAt(-1).serial, QString());
    QCOMPARE(f.sidebar.deviceRowAt(2).serial, QString());
}

void TestSidebarList::pageSizeFollowsRows()
{
    Fixture f;
    f.add(phones("P", 20));
    f.add(phones("Q", 1, LinkOffline));
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.listedRowCount(), 20);
    QCOMPARE(f.sidebar.pageSize(), 50);

    f.sidebar.setCurrentPage(3);
    f.list.setLinkStatus("Q0", LinkOnline);
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.listedRowCount(), 21);
    QCOMPARE(f.sidebar.pageSize(), 24);
    QCOMPARE(f.sidebar.currentPage(), 1);

    f.sidebar.setCurrentPage(2);
    f.sidebar.reloadDevice_2(); // same size: the page stays
    QCOMPARE(f.sidebar.currentPage(), 2);
    f.list.setLinkStatus("Q0", LinkOffline);
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.pageSize(), 50);
    QCOMPARE(f.sidebar.currentPage(), 1);
}

void TestSidebarList::selectableSerialsReadTheRoster()
{
    Fixture f;
    f.add({{"A", LinkOnline},
           {"B", LinkCasting},
           {"C", LinkConnecting},
           {"D", LinkError},
           {"E", LinkOnline, true}});
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.selectableSerials(), QStringList({"A", "B", "E"}));

    f.list.setLinkStatus("A", LinkConnecting); // since the last rebuild: the row still says online
    QCOMPARE(f.sidebar.deviceRowAt(0).status, int(DeviceListStatus::Online));
    QCOMPARE(f.sidebar.selectableSerials(), QStringList({"B", "E"}));

    f.sidebar.setConnectionFilter(SidebarList::NetworkOnly);
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.selectableSerials(), QStringList({"E"}));
}

void TestSidebarList::filtersAndChips()
{
    Fixture f;
    f.add({{"U1", LinkOnline}, {"W1", LinkOnline, true}, {"U2", LinkError, false, {"A"}}});
    const auto chips = [&f] {
        return QVector<bool> {f.chipAll.isChecked(), f.chipUsb.isChecked(),
                              f.chipWireless.isChecked()};
    };
    f.sidebar.reloadDevice_2();
    QCOMPARE(chips(), QVector<bool>({true, false, false}));
    QCOMPARE(f.sidebar.listErrorCount(), 1);

    f.sidebar.setConnectionFilter(SidebarList::UsbOnly);
    f.sidebar.reloadDevice_2();
    QCOMPARE(chips(), QVector<bool>({false, true, false}));
    QCOMPARE(f.shownRows(), QStringList({"U1:2", "U2:4"}));

    f.sidebar.setConnectionFilter(SidebarList::NetworkOnly);
    f.sidebar.reloadDevice_2();
    QCOMPARE(chips(), QVector<bool>({false, false, true}));
    QCOMPARE(f.shownRows(), QStringList({"W1:2"}));
    QCOMPARE(f.sidebar.listErrorCount(), 0); // only errors the filter shows

    f.sidebar.setConnectionFilter(9);
    f.search.setText("  u  ");
    f.selectGroup("A");
    f.sidebar.reloadDevice_2();
    QCOMPARE(chips(), QVector<bool>({true, false, false}));
    QCOMPARE(f.shownRows(), QStringList({"U2:4"}));
    QCOMPARE(f.sidebar.proxy()->searchText(), QString("u"));
    QCOMPARE(f.sidebar.groupDeviceCount(), 1);
    QCOMPARE(f.host.scopeBarRefreshes, 4);
}

void TestSidebarList::statusLine()
{
    Fixture f;
    // 12 records, 5 offline, 3 ticked of which 2 casting, and one unticked casting phone.
    f.add({{"C1", LinkCasting},
           {"C2", LinkCasting},
           {"T3", LinkOnline},
           {"C4", LinkCasting},
           {"O5", LinkOnline},
           {"K6", LinkConnecting},
           {"O7", LinkOnline}});
    f.add(phones("X", 5, LinkOffline));
    f.group.addDevices({"C1", "C2", "T3"});
    f.sidebar.reloadDevice_2();
    f.line.updateBottomInfo();
    QCOMPARE(f.status.text(),
             u("设备 12 · 在线 7 · 投屏 2 · 已选 3 · 异常 0 · 活动任务 0 · 小窗口控制 关"));
    QCOMPARE(f.host.selectedCount, 3);

    // Whatever the filter, and an error row counts only while the filter shows it.
    f.list.setLinkStatus("O7", LinkError);
    f.sidebar.reloadDevice_2();
    f.line.updateBottomInfo();
    QVERIFY(f.status.text().contains(u("在线 7 · 投屏 2 · 已选 3 · 异常 1 ·")));
    f.search.setText("C");
    settings.small = true;
    f.sidebar.reloadDevice_2();
    f.line.updateBottomInfo();
    QCOMPARE(f.status.text(),
             u("设备 12 · 在线 7 · 投屏 2 · 已选 3 · 异常 0 · 活动任务 0 · 小窗口控制 开"));

    const int refreshes = f.host.scopeBarRefreshes;
    f.line.updateBottomInfo();
    QCOMPARE(f.host.scopeBarRefreshes, refreshes + 1);
}

void TestSidebarList::statusLineFollowsTasks()
{
    Fixture f;
    TaskCenter tasks {QString()};
    f.host.tasks = &tasks;
    f.add(phones("P", 2));
    QObject::connect(&tasks, &TaskCenter::changed, &f.line, &StatusLine::updateBottomInfo);
    f.line.updateBottomInfo();
    QVERIFY(f.status.text().contains(u("活动任务 0")));

    const QString id = tasks.createTask("adb", "t", {"P0"});
    QVERIFY(f.status.text().contains(u("活动任务 1")));
    tasks.cancelTask(id);
    QVERIFY(f.status.text().contains(u("活动任务 0")));
}

void TestSidebarList::footer()
{
    Fixture f;
    f.add(phones("P", 5));
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.footer.text(), u("共 5 台"));
    QCOMPARE(f.footer.toolTip(), QString());
    QVERIFY(!f.clearHistory.isEnabled());

    // One offline record enables the button, even when the group hides it.
    f.add({{"G", LinkOffline, false, {"A"}}});
    f.selectGroup(ungroupedKey);
    f.sidebar.reloadDevice_2();
    QVERIFY(f.clearHistory.isEnabled());
    QCOMPARE(f.footer.text(), u("共 5 台"));

    // "未分组" with 8 ungrouped records of which 3 offline; the tip counts the whole roster.
    f.add(phones("X", 3, LinkOffline));
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.sidebar.groupDeviceCount(), 8);
    QCOMPARE(f.footer.text(), u("显示 5/8 台"));
    QCOMPARE(f.footer.toolTip(), u("已隐藏 4 台离线设备；设备重新上线后会自动出现"));

    f.search.setText("nothing like it");
    f.sidebar.reloadDevice_2();
    QCOMPARE(f.footer.text(), u("显示 0/8 台"));

    f.list.purgeOffline();
    f.sidebar.updateDeviceListFooter(); // as the clear-history action does
    QVERIFY(!f.clearHistory.isEnabled());
}

void TestSidebarList::scrollBarFollowsOverflow()
{
    Fixture f;
    f.window.resize(400, 400);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QScrollBar *bar = f.view.verticalScrollBar();

    f.add(phones("P", 3));
    f.sidebar.reloadDevice_2();
    QTRY_COMPARE(f.view.columnWidth(2), f.view.viewport()->width() - 24 - 30);
    const int wideName = f.view.columnWidth(2);
    QCOMPARE(f.view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(bar->property("deviceListScrollActive"), QVariant(false));

    f.add(phones("Q", 20));
    f.sidebar.reloadDevice_2();
    QTRY_COMPARE(f.view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(bar->property("deviceListScrollActive"), QVariant(true));
    QTRY_VERIFY(f.view.columnWidth(2) < wideName);
    QCOMPARE(f.view.columnWidth(2), f.view.viewport()->width() - 24 - 30);

    // A narrower sidebar: the main window's resize handling fits the column.
    f.view.resize(90, 200);
    QTRY_VERIFY(f.view.viewport()->width() < 90);
    f.sidebar.fitSidebarNameColumn();
    QCOMPARE(f.view.columnWidth(2), SidebarList::minNameColumnWidth);

    f.view.resize(300, 200);
    for (int i = 0; i < 20; ++i)
        f.list.setLinkStatus(QString("Q%1").arg(i), LinkOffline);
    f.sidebar.reloadDevice_2();
    QTRY_COMPARE(f.view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(bar->property("deviceListScrollActive"), QVariant(false));
    QTRY_COMPARE(f.view.columnWidth(2), wideName);
}

void TestSidebarList::batchButtons()
{
    Fixture f;
    f.add(phones("P", 4));
    f.line.updateBottomInfo();
    for (QAbstractButton *button : qAsConst(f.batchButtons)) {
        QVERIFY(button->isEnabled());
        QCOMPARE(button->toolTip(), u("可先打开任务设置；执行前请在设备列表中勾选设备"));
        QCOMPARE(button->accessibleDescription(), button->toolTip());
    }
    f.group.addDevices({"P0", "P1", "P3"});
    f.line.updateBottomInfo();
    for (QAbstractButton *button : qAsConst(f.batchButtons)) {
        QVERIFY(button->isEnabled());
        QCOMPARE(button->toolTip(), u("将作用于当前已选的 3 台设备"));
    }
}

void TestSidebarList::refreshFromAnotherThreadHops()
{
    Fixture f;
    std::unique_ptr<QThread> worker(QThread::create([&f] { f.sidebar.RefreshViewList(); }));
    worker->start();
    QVERIFY(worker->wait(5000));
    QCOMPARE(f.host.canvasSyncs, 0); // not on the worker
    QTRY_COMPARE(f.host.canvasSyncs, 1);
    QCOMPARE(f.host.canvasLayouts, 1);
}

QTEST_MAIN(TestSidebarList)
#include "tst_sidebarlist.moc"
