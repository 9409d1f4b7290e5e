#include "roster/devicefilterproxymodel.h"
#include "roster/devicelistmodel.h"
#include "roster/groupnames.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(DeviceListEntry)

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

DeviceListEntry entry(const QString &serial, int status = DeviceListStatus::Online,
                      int transport = TransportUsb, int number = 0, const QStringList &groups = {},
                      const QString &alias = QString())
{
    DeviceListEntry e;
    e.serial = serial;
    e.status = status;
    e.transport = transport;
    e.displayIndex = number;
    e.groups = groups;
    e.alias = alias;
    return e;
}

// The serials the proxy shows, in order.
QStringList shown(const DeviceFilterProxyModel &proxy)
{
    QStringList serials;
    for (int row = 0; row < proxy.rowCount(); ++row)
        serials << proxy.index(row, 0).data(DeviceSerialRole).toString();
    return serials;
}

struct DataChange
{
    int top;
    int bottom;
    int left;
    int right;
    QVector<int> roles;
};

// Records every dataChanged of a model.
struct ChangeLog
{
    QVector<DataChange> changes;
    explicit ChangeLog(QAbstractItemModel *model)
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &a, const QModelIndex &b, const QVector<int> &r) {
                             changes << DataChange {a.row(), b.row(), a.column(), b.column(), r};
                         });
    }
};

} // namespace

class TestDeviceListModel : public QObject
{
    Q_OBJECT

private slots:
    void displayName_data();
    void displayName();
    void cellsAndRoles();
    void flagsByStatus();
    void setDataTicks();
    void filter_data();
    void filter();
    void filterIsNotDynamic();
    void inPlaceUpdate();
    void reorderResetsAndPrunes();
    void selectedSerials();
    void currentControlRepaintsTwoRows();
    void modelTesterThroughChanges();
};

void TestDeviceListModel::displayName_data()
{
    QTest::addColumn<DeviceListEntry>("row");
    QTest::addColumn<QString>("name");

    DeviceListEntry e = entry("192.168.1.20:5555", 2, TransportNetwork, 0, {}, "Phone");
    QTest::newRow("alias") << e << "Phone";
    e.alias = "  ";
    QTest::newRow("network, no ip") << e << "192.168.1.20";
    e.ip = " 10.0.0.9 ";
    QTest::newRow("network ip field") << e << "10.0.0.9";
    QTest::newRow("bracketed") << entry("[fe80::1]:5555", 2, TransportNetwork) << "fe80::1";
    QTest::newRow("empty brackets: the colon rule")
        << entry("[]:5555", 2, TransportNetwork) << "[]";
    QTest::newRow("two colons") << entry("fe80::1:5555", 2, TransportNetwork) << "fe80::1:5555";
    QTest::newRow("port 0") << entry("host:0", 2, TransportNetwork) << "host:0";
    QTest::newRow("port 65536") << entry("host:65536", 2, TransportNetwork) << "host:65536";
    QTest::newRow("port not digits") << entry("host:+55", 2, TransportNetwork) << "host:+55";
    QTest::newRow("colon first") << entry(":5555", 2, TransportNetwork) << ":5555";
    QTest::newRow("host port usb") << entry("h:5555", 2, TransportUsb) << "h:5555";
    e = entry(" R58M ", 2, TransportUsb);
    e.serialReal = " SN-1 ";
    QTest::newRow("usb serialReal") << e << "SN-1";
    e.transport = TransportNetwork;
    QTest::newRow("network ignores serialReal") << e << "R58M";
    QTest::newRow("nothing") << entry("  ") << u("Android 设备");
}

void TestDeviceListModel::displayName()
{
    QFETCH(DeviceListEntry, row);
    QFETCH(QString, name);
    QCOMPARE(DeviceListModel::displayName(row), name);
}

void TestDeviceListModel::cellsAndRoles()
{
    DeviceListModel model;
    DeviceListEntry e = entry("S1", DeviceListStatus::Casting, TransportUsb, 7, {"A", "B"}, "Ann");
    model.setDevices({e, entry("N1", DeviceListStatus::Offline, TransportNetwork, 8)});
    model.setSelectedSerials({"S1"});
    model.setCurrentControlSerial("S1");

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);

    const auto cell = [&model](int row, int column, int role) {
        return model.index(row, column).data(role);
    };
    QCOMPARE(cell(0, 0, Qt::DisplayRole), QVariant(QString()));
    QCOMPARE(cell(0, 1, Qt::DisplayRole), QVariant(7));
    QCOMPARE(cell(0, 2, Qt::DisplayRole), QVariant("S1"));
    QCOMPARE(cell(0, 3, Qt::DisplayRole).toString(), u("投屏中"));
    QCOMPARE(cell(0, 4, Qt::DisplayRole).toString(), QString("USB"));
    QCOMPARE(cell(1, 3, Qt::DisplayRole).toString(), u("离线"));
    QCOMPARE(cell(1, 4, Qt::DisplayRole).toString(), QString("OTG"));
    QCOMPARE(cell(0, 0, Qt::CheckStateRole), QVariant(2));
    QCOMPARE(cell(1, 0, Qt::CheckStateRole), QVariant(0));
    QVERIFY(!cell(0, 1, Qt::CheckStateRole).isValid());
    QCOMPARE(cell(0, 3, DeviceMetaTextRole).toString(), u("USB · S1"));
    QCOMPARE(cell(1, 0, DeviceMetaTextRole).toString(), u("OTG · N1"));
    QCOMPARE(cell(0, 2, DeviceDisplayNameRole).toString(), QString("Ann"));
    QCOMPARE(cell(0, 4, DeviceGroupsRole).toStringList(), QStringList({"A", "B"}));
    QCOMPARE(cell(0, 0, DeviceSelectedRole), QVariant(true));
    QCOMPARE(cell(1, 0, DeviceSelectedRole), QVariant(false));
    QCOMPARE(cell(0, 0, DeviceOfflineRole), QVariant(false));
    QCOMPARE(cell(1, 0, DeviceOfflineRole), QVariant(true));
    QCOMPARE(cell(0, 0, DeviceCurrentControlRole), QVariant(true));
    QCOMPARE(cell(1, 0, DeviceCurrentControlRole), QVariant(false));
    QCOMPARE(cell(1, 0, DeviceTransportRole), QVariant(int(TransportNetwork)));
    QCOMPARE(cell(1, 0, DeviceDisplayIndexRole), QVariant(8));
    QVERIFY(!cell(0, 0, Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(QModelIndex(), DeviceSerialRole).isValid());

    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.size(), 10);
    QCOMPARE(names.value(257), QByteArray("serial"));
    QCOMPARE(names.value(266), QByteArray("currentControl"));

    for (int status = 0; status <= 6; ++status) {
        const QString text = DeviceListModel::statusText(status);
        QCOMPARE(text.isEmpty(), status == 6);
    }
    QCOMPARE(DeviceListModel::transportText(entry("x", 2, TransportEmulator)), u("模拟器"));
    QCOMPARE(DeviceListModel::transportText(entry("x", 2, 9)), u("未知"));
}

void TestDeviceListModel::flagsByStatus()
{
    DeviceListModel model;
    QVector<DeviceListEntry> rows;
    for (int status = 0; status <= 5; ++status)
        rows << entry(QString("S%1").arg(status), status);
    model.setDevices(rows);
    for (int status = 0; status <= 5; ++status) {
        const bool tickable = status == 2 || status == 3;
        QCOMPARE(int(model.flags(model.index(status, 0))), tickable ? 49 : 33);
        for (int column = 1; column < 5; ++column)
            QCOMPARE(int(model.flags(model.index(status, column))), 33);
    }
    QCOMPARE(int(model.flags(QModelIndex())), 0);

    // A row that comes online gains its check box without a reset.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    rows[0].status = DeviceListStatus::Online;
    model.setDevices(rows);
    QCOMPARE(int(model.flags(model.index(0, 0))), 49);
    QCOMPARE(resets.count(), 0);
}

void TestDeviceListModel::setDataTicks()
{
    DeviceListModel model;
    model.setDevices({entry("A"), entry("B")});
    ChangeLog log(&model);

    QVERIFY(model.setData(model.index(1, 0), 2, Qt::CheckStateRole));
    QCOMPARE(model.selectedSerials(), QSet<QString>({"B"}));
    QVERIFY(model.setData(model.index(1, 0), 2, Qt::CheckStateRole)); // already so: no signal
    QVERIFY(model.setData(model.index(1, 0), false, DeviceSelectedRole));
    QVERIFY(model.selectedSerials().isEmpty());
    QCOMPARE(log.changes.size(), 2);
    QCOMPARE(log.changes[0].top, 1);
    QCOMPARE(log.changes[0].bottom, 1);
    QCOMPARE(log.changes[0].right, 4);
    QCOMPARE(log.changes[0].roles, QVector<int>({Qt::CheckStateRole, DeviceSelectedRole}));

    QVERIFY(!model.setData(model.index(0, 1), 2, Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(0, 0), "x", Qt::EditRole));
    QVERIFY(!model.setData(QModelIndex(), 2, Qt::CheckStateRole));
    QCOMPARE(log.changes.size(), 2);
}

void TestDeviceListModel::filter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("transport");
    QTest::addColumn<QStringList>("serials");

    // Numbers 1, 7, 10, 19, 100, 199, 20; one offline phone whose serial matches everything.
    QTest::newRow("no filter") << ""
                               << "" << -1
                               << QStringList {"p1", "p7", "p10", "p19", "p100", "p199", "w20"};
    QTest::newRow("#07") << "#07"
                         << "" << -1 << QStringList {"p7"};
    QTest::newRow("07") << "07"
                        << "" << -1 << QStringList {"p7"};
    QTest::newRow("#7") << "#7"
                        << "" << -1 << QStringList {};
    QTest::newRow("#1") << "#1"
                        << "" << -1 << QStringList {"p10", "p19", "p100", "p199"};
    QTest::newRow("usb via meta text")
        << "usb"
        << "" << -1 << QStringList {"p1", "p7", "p10", "p19", "p100", "p199"};
    QTest::newRow("name, any case") << " aLiCe "
                                    << "" << -1 << QStringList {"p19"};
    QTest::newRow("offline hidden whatever the search") << "gone"
                                                        << "" << -1 << QStringList {};
    QTest::newRow("ungrouped") << "" << u("未分组") << -1
                               << QStringList {"p1", "p19", "p100", "p199", "w20"};
    QTest::newRow("all groups") << "" << u("全部") << -1
                                << QStringList {"p1", "p7", "p10", "p19", "p100", "p199", "w20"};
    QTest::newRow("group exact") << ""
                                 << "A" << -1 << QStringList {"p7", "p10"};
    QTest::newRow("group case") << ""
                                << "a" << -1 << QStringList {};
    QTest::newRow("network") << ""
                             << "" << 2 << QStringList {"w20"};
    QTest::newRow("usb in group") << ""
                                  << "A" << 1 << QStringList {"p7", "p10"};
}

void TestDeviceListModel::filter()
{
    QFETCH(QString, search);
    QFETCH(QString, group);
    QFETCH(int, transport);
    QFETCH(QStringList, serials);

    DeviceListModel model;
    model.setDevices({
        entry("p1", 2, TransportUsb, 1),
        entry("p7", 3, TransportUsb, 7, {"A"}),
        entry("p10", 1, TransportUsb, 10, {"A", "B"}),
        entry("p19", 4, TransportUsb, 19, {}, "Alice"),
        entry("p100", 2, TransportUsb, 100),
        entry("p199", 5, TransportUsb, 199),
        entry("w20", 2, TransportNetwork, 20),
        entry("gone #07 #1 usb", 0, TransportUsb, 1),
    });
    DeviceFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilter(search, group, transport);
    QCOMPARE(shown(proxy), serials);
    QCOMPARE(proxy.searchText(), search.trimmed());
}

void TestDeviceListModel::filterIsNotDynamic()
{
    DeviceListModel model;
    QVector<DeviceListEntry> rows {entry("A"), entry("B")};
    model.setDevices(rows);
    DeviceFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QCOMPARE(shown(proxy), QStringList({"A", "B"}));

    rows[1].status = DeviceListStatus::Offline;
    model.setDevices(rows);
    QCOMPARE(shown(proxy), QStringList({"A", "B"})); // not until told
    proxy.setFilter(" ", "", -1); // unchanged filter: still nothing
    QCOMPARE(shown(proxy), QStringList({"A", "B"}));
    proxy.refilter();
    QCOMPARE(shown(proxy), QStringList({"A"}));
}

void TestDeviceListModel::inPlaceUpdate()
{
    DeviceListModel model;
    QVector<DeviceListEntry> rows;
    for (int i = 0; i < 6; ++i)
        rows << entry(QString("S%1").arg(i));
    model.setDevices(rows);
    model.setSelectedSerials({"S1", "S4"});
    const QPersistentModelIndex kept(model.index(3, 2));
    ChangeLog log(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    rows[1].status = DeviceListStatus::Casting;
    rows[4].groups = QStringList {"G"};
    model.setDevices(rows);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(log.changes.size(), 1);
    const DataChange &change = log.changes.first();
    QCOMPARE(change.top, 1);
    QCOMPARE(change.bottom, 4);
    QCOMPARE(change.left, 0);
    QCOMPARE(change.right, 4);
    QCOMPARE(change.roles.size(), 12);
    QVERIFY(change.roles.contains(Qt::DisplayRole));
    QVERIFY(change.roles.contains(Qt::CheckStateRole));
    for (int role = 257; role <= 266; ++role)
        QVERIFY(change.roles.contains(role));
    QVERIFY(kept.isValid());
    QCOMPARE(kept.row(), 3);
    QCOMPARE(model.selectedSerials(), QSet<QString>({"S1", "S4"}));
    QCOMPARE(model.entryAt(4).groups, QStringList({"G"}));

    model.setDevices(rows); // nothing differs: nothing
    QCOMPARE(log.changes.size(), 1);
    QCOMPARE(model.entryAt(-1).serial, QString());
    QCOMPARE(model.entryAt(6).serial, QString());
}

void TestDeviceListModel::reorderResetsAndPrunes()
{
    DeviceListModel model;
    model.setDevices({entry("A"), entry("B"), entry("C")});
    model.setSelectedSerials({"A", "C"});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setDevices({entry("C"), entry("B")});
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.selectedSerials(), QSet<QString>({"C"}));
    model.setDevices({entry("B"), entry("C")}); // same serials, other order
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.entryAt(0).serial, QString("B"));
}

void TestDeviceListModel::selectedSerials()
{
    DeviceListModel empty;
    ChangeLog emptyLog(&empty);
    empty.setSelectedSerials({"A"});
    QCOMPARE(empty.selectedSerials(), QSet<QString>({"A"}));
    QVERIFY(emptyLog.changes.isEmpty());

    DeviceListModel model;
    model.setDevices({entry("A"), entry("B"), entry("C")});
    ChangeLog log(&model);
    model.setSelectedSerials({"B"});
    model.setSelectedSerials({"B"});
    QCOMPARE(log.changes.size(), 1);
    QCOMPARE(log.changes[0].top, 0);
    QCOMPARE(log.changes[0].bottom, 2);
    QCOMPARE(log.changes[0].right, 4);
    QCOMPARE(log.changes[0].roles, QVector<int>({Qt::CheckStateRole, DeviceSelectedRole}));
}

void TestDeviceListModel::currentControlRepaintsTwoRows()
{
    DeviceListModel model;
    model.setDevices({entry("A"), entry("B"), entry("C"), entry("D")});
    model.setCurrentControlSerial("B");
    ChangeLog log(&model);

    model.setCurrentControlSerial("D");
    model.setCurrentControlSerial("D");
    QCOMPARE(log.changes.size(), 2);
    QCOMPARE(log.changes[0].top, 1);
    QCOMPARE(log.changes[0].bottom, 1);
    QCOMPARE(log.changes[1].top, 3);
    QCOMPARE(log.changes[1].bottom, 3);
    for (const DataChange &change : log.changes) {
        QCOMPARE(change.right, 4);
        QCOMPARE(change.roles, QVector<int>({DeviceCurrentControlRole}));
    }
    QCOMPARE(model.index(3, 2).data(DeviceCurrentControlRole), QVariant(true));
    QCOMPARE(model.index(1, 2).data(DeviceCurrentControlRole), QVariant(false));
}

void TestDeviceListModel::modelTesterThroughChanges()
{
    DeviceListModel model;
    DeviceFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester modelTester(&model,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&proxy,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);

    QVector<DeviceListEntry> rows;
    for (int i = 0; i < 30; ++i)
        rows << entry(QString("S%1").arg(i), i % 5, i % 3 ? TransportUsb : TransportNetwork, i,
                      i % 4 ? QStringList {} : QStringList {"G"});
    model.setDevices(rows);
    proxy.refilter();
    for (int round = 0; round < 5; ++round) {
        for (int i = round; i < rows.size(); i += 4)
            rows[i].status = (rows[i].status + 1) % 5;
        model.setDevices(rows); // in place
        proxy.refilter();
        proxy.setFilter(round % 2 ? "S1" : "", round == 3 ? "G" : "", round == 4 ? 2 : -1);
        model.setSelectedSerials({QString("S%1").arg(round)});
        model.setCurrentControlSerial(QString("S%1").arg(round + 1));
    }
    rows.removeAt(3);
    std::reverse(rows.begin(), rows.end());
    model.setDevices(rows); // reset
    proxy.refilter();
    model.setDevices({});
    proxy.refilter();
    QCOMPARE(proxy.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestDeviceListModel)
#include "tst_devicelistmodel.moc"
