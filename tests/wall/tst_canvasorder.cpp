// The wall's order model: the default order, the merge that keeps a user-made order, the move
// of a card before another, and the synchronisation from the roster and the members.
#include "wall/canvaslayoutstate.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"

#include "fakedevicemanage.h"
#include "wallfixture.h"

#include <QtTest>

namespace {

QStringList serialsOf(const QVector<CanvasEntry> &entries)
{
    QStringList serials;
    for (const CanvasEntry &entry : entries)
        serials.append(entry.serial);
    return serials;
}

QVector<CanvasEntry> entriesOf(const QStringList &serials)
{
    QVector<CanvasEntry> entries;
    for (int i = 0; i < serials.size(); ++i)
        entries.append({serials.at(i), i, false});
    return entries;
}

// The invariants every merge and move keeps.
bool consistent(const CanvasLayoutState &state)
{
    if (state.entries.size() != state.canvasSerials.size()
        || state.positionIndex.size() != state.canvasSerials.size())
        return false;
    for (int i = 0; i < state.entries.size(); ++i) {
        const QString &serial = state.canvasSerials.at(i);
        if (serial.isEmpty() || state.entries.at(i).serial != serial
            || state.positionIndex.value(serial, -1) != i)
            return false;
    }
    for (const QString &serial : state.selection) {
        if (!state.positionIndex.contains(serial))
            return false;
    }
    if (!state.anchor.isEmpty() && !state.positionIndex.contains(state.anchor))
        return false;
    return !(state.canvasSerials.isEmpty() && state.customOrder);
}

} // namespace

class TestCanvasOrder : public QObject
{
    Q_OBJECT

private slots:
    void defaultOrderSortsByNumberThenSerial()
    {
        const QHash<QString, int> numbers {{"Q", 3}, {"P", 3}, {"R", 1}};
        const QVector<CanvasEntry> order =
            buildDeviceOrder({"Q", "P", "R", "", "unlisted"}, numbers, {"P"});
        QCOMPARE(serialsOf(order), QStringList({"R", "P", "Q"}));
        QCOMPARE(order.at(0).number, 1);
        QVERIFY(order.at(1).casting);
        QVERIFY(!order.at(2).casting);
    }

    void laterRecordOfASerialWins()
    {
        QVector<DeviceRecord> records(3);
        records[0].serial = "A";
        records[0].number = 9;
        records[1].serial = "B";
        records[1].number = 5;
        records[2].serial = "A";
        records[2].number = 1;
        records[2].linkStatus = LinkCasting;
        const QVector<CanvasEntry> order = buildDeviceOrder({"B", "A"}, records);
        QCOMPARE(serialsOf(order), QStringList({"A", "B"}));
        QCOMPARE(order.at(0).number, 1);
        QVERIFY(order.at(0).casting);
    }

    void moves_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("P onto R") << "P"
                                  << "R" << true << QStringList({"Q", "P", "R"});
        QTest::newRow("R onto P") << "R"
                                  << "P" << true << QStringList({"R", "P", "Q"});
        QTest::newRow("P onto Q") << "P"
                                  << "Q" << false << QStringList({"P", "Q", "R"});
        QTest::newRow("onto itself") << "Q"
                                     << "Q" << false << QStringList({"P", "Q", "R"});
        QTest::newRow("unknown source") << "X"
                                        << "Q" << false << QStringList({"P", "Q", "R"});
        QTest::newRow("unknown target") << "P"
                                        << "X" << false << QStringList({"P", "Q", "R"});
    }
    void moves()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, moved);
        QFETCH(QStringList, order);
        CanvasLayoutState state;
        state.merge(entriesOf({"P", "Q", "R"}));
        QCOMPARE(state.move(source, target), moved);
        QCOMPARE(state.canvasSerials, order);
        QCOMPARE(serialsOf(state.entries), order);
        QCOMPARE(state.customOrder, moved);
        QVERIFY(consistent(state));
        if (moved)
            QCOMPARE(state.positionIndex.value(source) + 1, state.positionIndex.value(target));
    }

    void customOrderSurvivesAndNewMembersGoLast()
    {
        CanvasLayoutState state;
        state.merge(entriesOf({"P", "Q", "R"}));
        QVERIFY(state.move("R", "P"));
        // Refreshed numbers and casting flags, a new member with the lowest number, one left.
        QVector<CanvasEntry> next {{"N", -1, false}, {"P", 0, true}, {"R", 2, false}};
        state.merge(next);
        QCOMPARE(state.canvasSerials, QStringList({"R", "P", "N"}));
        QVERIFY(state.entries.at(1).casting);
        QVERIFY(state.customOrder);
        QVERIFY(consistent(state));
    }

    void mergeTakesFirstOfRepeatedSerialsAndSkipsEmpty()
    {
        CanvasLayoutState state;
        state.merge({{"A", 1, false}, {"", 2, false}, {"A", 3, true}, {"B", 4, false}});
        QCOMPARE(state.canvasSerials, QStringList({"A", "B"}));
        QCOMPARE(state.entries.at(0).number, 1);
        QVERIFY(consistent(state));
    }

    void mergePrunesSelectionAndAnchor()
    {
        CanvasLayoutState state;
        state.merge(entriesOf({"A", "B", "C", "D"}));
        state.selection = QStringList {"C", "A", "D"};
        state.anchor = "D";
        state.merge(entriesOf({"A", "B", "C"}));
        QCOMPARE(state.selection, QStringList({"C", "A"}));
        QVERIFY(state.anchor.isEmpty());
        state.anchor = "B";
        state.merge(entriesOf({"B", "C"}));
        QCOMPARE(state.anchor, QString("B"));
        QVERIFY(consistent(state));
    }

    void emptyWallClearsEverything()
    {
        CanvasLayoutState state;
        state.merge(entriesOf({"P", "Q", "R"}));
        QVERIFY(state.move("R", "P"));
        state.selection = QStringList {"Q"};
        state.anchor = "Q";
        state.merge({});
        QVERIFY(state.canvasSerials.isEmpty());
        QVERIFY(state.selection.isEmpty());
        QVERIFY(state.anchor.isEmpty());
        QVERIFY(!state.customOrder);
        QVERIFY(consistent(state));
        state.merge({{"Z", 2, false}, {"Y", 1, false}});
        QCOMPARE(state.canvasSerials, QStringList({"Z", "Y"})); // as given: no custom order
    }

    void syncFollowsRosterAndMembers()
    {
        TestRoster roster;
        roster.add({"R", "P", "Q"}); // numbers 0, 1, 2
        auto *membership = new TestMembership(&roster.list);
        membership->members = QStringList {"Q", "missing", "P", "R"};
        FakeDeviceManage sessions;
        DeviceWall wall(&sessions, &roster.list, std::unique_ptr<WallMembership>(membership), {},
                        {});
        wall.canvas().selection = QStringList {"missing", "Q"};
        wall.syncCanvasModel();
        QCOMPARE(wall.canvas().canvasSerials, QStringList({"R", "P", "Q"}));
        QCOMPARE(membership->targets, QStringList({"Q"}));
        QCOMPARE(membership->lockedCalls, 0);
        QVERIFY(roster.list.mutex().tryLock());
        roster.list.mutex().unlock();

        // A member gets its record later; a phone starts casting: the order stays.
        QVERIFY(!wall.canvas().entries.at(1).casting);
        roster.add({"missing"});
        roster.list.setLinkStatus("P", LinkCasting);
        wall.syncCanvasModel();
        QCOMPARE(wall.canvas().canvasSerials, QStringList({"R", "P", "Q", "missing"}));
        QVERIFY(wall.canvas().entries.at(1).casting);

        // Once closing, nothing changes.
        membership->members.clear();
        wall.setClosing(true);
        wall.syncCanvasModel();
        QCOMPARE(wall.canvas().canvasSerials.size(), 4);
        QCOMPARE(membership->targetCalls, 2);
    }

    void syncOverGroupControl()
    {
        TestRoster roster;
        roster.add({"B", "A", "C"});
        FakeDeviceManage sessions;
        GroupController group(&sessions);
        group.addDevices({"C", "A"});
        DeviceWall wall(&sessions, &roster.list, &group, {}, {});
        QCOMPARE(wall.groupController(), &group);
        wall.canvas().selection = QStringList {"C", "B"};
        wall.syncCanvasModel();
        QCOMPARE(wall.canvas().canvasSerials, QStringList({"A", "C"}));
        QCOMPARE(group.targetSerials(), QStringList({"C"}));
        group.removeDevice("C");
        wall.syncCanvasModel();
        QCOMPARE(wall.canvas().canvasSerials, QStringList({"A"}));
        QVERIFY(group.targetSerials().isEmpty());
    }

    void syncWithoutRosterDoesNothing()
    {
        auto *membership = new TestMembership;
        membership->members = QStringList {"A"};
        DeviceWall wall(nullptr, nullptr, std::unique_ptr<WallMembership>(membership), {}, {});
        wall.syncCanvasModel();
        QVERIFY(wall.canvas().canvasSerials.isEmpty());
        QCOMPARE(membership->targetCalls, 0);
    }
};

QTEST_GUILESS_MAIN(TestCanvasOrder)
#include "tst_canvasorder.moc"
