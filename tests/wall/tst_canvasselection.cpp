// The wall's selection through its handlers, with the real wall model, group control, cards, the
// scope bar and casting over fake sessions: the click and band rules, select all, invert, clear,
// the card marks and group-control targets after each change, pruning, the count text and the
// empty state, the bar's refresh from the device list, and start and stop casting from the bar.
#include "fakedevicemanage.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "roster/groupmembers.h"
#include "roster/groupnames.h"
#include "roster/rosterflags.h"
#include "roster/sidebarlist.h"
#include "views/videoview.h"
#include "wall/canvaslayoutstate.h"
#include "wall/canvasselection.h"
#include "wall/castingwalladapter.h"
#include "wall/devicecounttext.h"
#include "wall/devicewall.h"
#include "wall/fleetscopebar.h"
#include "wall/fleetscoperefresh.h"
#include "wall/groupcontroller.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

namespace {

const QStringList kWall {"A", "B", "C", "D", "E", "F"};

// Six phones A..F on the wall in that order, each with a card, and the bar, casting and the
// device list around them.
struct Rig
{
    explicit Rig(const QStringList &serials = kWall)
    {
        for (const QString &serial : serials) {
            roster.addRecord(serial);
            roster.setLinkStatus(serial, LinkOnline);
            auto card = std::make_unique<VideoView>();
            card->setSerial(serial);
            group.cards().append(card.get());
            cards[serial] = std::move(card);
        }
        group.addDevices(serials);
        casting = std::make_unique<CastingControl>(&roster, &flags, &adapter, &sessions);
        area.resize(900, 600);
        area.setWidget(new QWidget);
        emptyState = new QLabel(QStringLiteral("暂无在线设备"), area.viewport());
        emptyState->setWordWrap(true);
        emptyState->setMinimumSize(CanvasSelection::kEmptyStateMinimum);
        emptyState->hide();
        selection.setCanvasWidget(area.widget());
        selection.setScrollArea(&area);
        selection.setScopeBar(&bar);
        selection.setEmptyStateLabel(emptyState);
        selection.setScopeRefresh([this] {
            ++refreshes;
            refresh.refreshFleetScopeBar();
        });
        selection.attachScopeBar(&bar);
        refresh.setScopeBar(&bar);
        wall.syncCanvasModel();
    }

    CanvasLayoutState &state() { return wall.canvas(); }
    // Puts the selection and anchor in place as a previous run of the rules would have.
    void start(const QStringList &selected, const QString &anchor)
    {
        wall.syncCanvasModel();
        state().selection = selected;
        state().anchor = anchor;
        selection.applyCanvasSelectionMarks();
    }
    // The cards' places: serial -> shown place, 0 when not selected.
    QMap<QString, int> places() const
    {
        QMap<QString, int> shown;
        for (const auto &entry : cards) {
            // A card shows a place exactly while it is framed.
            const bool framed = entry.second->isSelected();
            shown.insert(entry.first,
                         framed == (entry.second->selectionPosition() > 0)
                             ? entry.second->selectionPosition()
                             : -1);
        }
        return shown;
    }
    // The places the selection implies.
    static QMap<QString, int> placesOf(const QStringList &serials, const QStringList &selected)
    {
        QMap<QString, int> expected;
        for (const QString &serial : serials)
            expected.insert(serial, selected.indexOf(serial) + 1);
        return expected;
    }
    QAbstractButton *barButton(const QString &accessible)
    {
        for (QAbstractButton *button : bar.findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == accessible)
                return button;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    DeviceList roster {dir.filePath(QStringLiteral("dlist.db"))};
    RosterFlags flags;
    FakeDeviceManage sessions;
    GroupController group {&sessions};
    QStringList connects;
    DeviceWall wall {&sessions, &roster, &group,
                     [this](const QString &serial) { connects.append(serial); }, [] {}};
    CastingWallAdapter adapter {&wall, &group};
    std::unique_ptr<CastingControl> casting;
    std::map<QString, std::unique_ptr<VideoView>> cards;
    QScrollArea area;
    QLabel *emptyState = nullptr;
    FleetScopeBar bar;
    CanvasSelection selection {&wall, nullptr};
    FleetScopeRefresh refresh {&wall, &sessions};
    int refreshes = 0;
};

constexpr int kNone = int(Qt::NoModifier);
constexpr int kCtrl = int(Qt::ControlModifier);
constexpr int kShift = int(Qt::ShiftModifier);

} // namespace

class TestCanvasSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("expectedAnchor");

        using L = QStringList;
        // Clicks.
        QTest::newRow("ctrl adds at the end")
            << L {"C", "A"} << "A" << L {"E"} << kCtrl << true << L {"C", "A", "E"} << "E";
        QTest::newRow("ctrl removes, still the anchor")
            << L {"A", "C"} << "A" << L {"C"} << kCtrl << true << L {"A"} << "C";
        QTest::newRow("ctrl wins over shift")
            << L {"A"} << "A" << L {"D"} << (kCtrl | kShift) << true << L {"A", "D"} << "D";
        QTest::newRow("shift adds the range")
            << L {"B"} << "B" << L {"E"} << kShift << true << L {"B", "C", "D", "E"} << "B";
        QTest::newRow("shift backwards keeps all")
            << L {"D", "F"} << "D" << L {"B"} << kShift << true << L {"D", "F", "B", "C"} << "D";
        QTest::newRow("shift from a deselected anchor")
            << L {"A"} << "C" << L {"E"} << kShift << true << L {"A", "C", "D", "E"} << "C";
        QTest::newRow("shift on the anchor itself")
            << L {"A"} << "C" << L {"C"} << kShift << true << L {"A", "C"} << "C";
        QTest::newRow("shift without anchor replaces")
            << L {"A", "C"} << "" << L {"C"} << kShift << true << L {"C"} << "C";
        QTest::newRow("plain click on the only selected")
            << L {"B"} << "B" << L {"B"} << kNone << true << L {} << "";
        QTest::newRow("plain click on a selected non-anchor")
            << L {"B", "D"} << "B" << L {"D"} << kNone << true << L {"B"} << "B";
        QTest::newRow("plain click on an unselected")
            << L {"B", "D"} << "D" << L {"F"} << kNone << true << L {"F"} << "F";
        QTest::newRow("click off the wall")
            << L {"B"} << "B" << L {"Z"} << kCtrl << true << L {"B"} << "B";
        QTest::newRow("click without serial")
            << L {"B"} << "B" << L {""} << kNone << true << L {"B"} << "B";
        // Bands.
        QTest::newRow("band replaces, repeats and strangers dropped")
            << L {"A"} << "A" << L {"D", "C", "D", "Z"} << kNone << false << L {"D", "C"} << "C";
        QTest::newRow("band of one replaces, no toggle")
            << L {"A", "B"} << "A" << L {"B"} << kNone << false << L {"B"} << "B";
        QTest::newRow("empty band clears")
            << L {"A", "B"} << "B" << L {} << kNone << false << L {} << "";
        QTest::newRow("empty band with shift clears")
            << L {"A", "B"} << "B" << L {} << kShift << false << L {} << "";
        QTest::newRow("empty band with ctrl keeps")
            << L {"A", "B"} << "B" << L {} << kCtrl << false << L {"A", "B"} << "B";
        QTest::newRow("band with ctrl toggles each")
            << L {"A", "B"} << "A" << L {"B", "C"} << kCtrl << false << L {"A", "C"} << "C";
        QTest::newRow("band with shift adds the range to its last")
            << L {"B"} << "B" << L {"E", "D"} << kShift << false << L {"B", "C", "D"} << "B";
    }

    void rules()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, anchor);
        QFETCH(QStringList, serials);
        QFETCH(int, modifiers);
        QFETCH(bool, click);
        QFETCH(QStringList, expected);
        QFETCH(QString, expectedAnchor);

        Rig rig;
        rig.start(selected, anchor);
        if (click)
            rig.selection.onCanvasCardClicked(serials.first(), Qt::KeyboardModifiers(modifiers));
        else
            rig.selection.onMarqueeFinished(serials, Qt::KeyboardModifiers(modifiers), false);
        QCOMPARE(rig.state().selection, expected);
        QCOMPARE(rig.state().anchor, expectedAnchor);
        QCOMPARE(rig.group.targetSerials(), expected);
        QCOMPARE(rig.places(), Rig::placesOf(kWall, expected));
    }

    // Two Shift clicks on either side of the anchor give the union of both ranges.
    void shiftRangesAddUp()
    {
        Rig rig;
        rig.selection.onCanvasCardClicked("C", Qt::NoModifier);
        rig.selection.onCanvasCardClicked("E", Qt::ShiftModifier);
        rig.selection.onCanvasCardClicked("A", Qt::ShiftModifier);
        QCOMPARE(rig.state().selection, QStringList({"C", "D", "E", "A", "B"}));
        QCOMPARE(rig.state().anchor, QStringLiteral("C"));
        QCOMPARE(rig.places().value("A"), 4);
    }

    void emptyClicksAndEscapedBandsKeepTheSelection()
    {
        Rig rig;
        rig.start({"B", "C"}, "C");
        const int refreshes = rig.refreshes;
        rig.selection.onMarqueeFinished({}, Qt::NoModifier, true);
        rig.selection.onMarqueeFinished({"A"}, Qt::ShiftModifier, true);
        QCOMPARE(rig.state().selection, QStringList({"B", "C"}));
        QCOMPARE(rig.refreshes, refreshes);
    }

    void selectAllAndInvert_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("expectedAnchor");
        QTest::newRow("select all") << QStringList {"E", "B"} << false << kWall << "F";
        QTest::newRow("invert none") << QStringList {} << true << kWall << "F";
        QTest::newRow("invert all") << kWall << true << QStringList {} << "";
        QTest::newRow("invert some")
            << QStringList {"F", "B"} << true << QStringList {"A", "C", "D", "E"} << "E";
    }

    void selectAllAndInvert()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, invert);
        QFETCH(QStringList, expected);
        QFETCH(QString, expectedAnchor);

        Rig rig;
        rig.start(selected, selected.value(0));
        invert ? rig.selection.invertCanvasSelection() : rig.selection.selectAllCanvas();
        QCOMPARE(rig.state().selection, expected);
        QCOMPARE(rig.state().anchor, expectedAnchor);
        QCOMPARE(rig.group.targetSerials(), expected);
        QCOMPARE(rig.places(), Rig::placesOf(kWall, expected));
    }

    void selectAllOnAnEmptyWall()
    {
        Rig rig(QStringList {});
        rig.selection.selectAllCanvas();
        rig.selection.invertCanvasSelection();
        QVERIFY(rig.state().selection.isEmpty());
        QVERIFY(rig.state().anchor.isEmpty());
    }

    void clear()
    {
        Rig rig;
        rig.start({"D", "A"}, "A");
        rig.selection.clearCanvasSelection();
        QVERIFY(rig.state().selection.isEmpty());
        QVERIFY(rig.state().anchor.isEmpty());
        QVERIFY(rig.group.targetSerials().isEmpty());
        QCOMPARE(rig.places(), Rig::placesOf(kWall, {}));

        // An anchor alone is cleared too.
        rig.state().anchor = "C";
        rig.selection.clearCanvasSelection();
        QVERIFY(rig.state().anchor.isEmpty());
    }

    void clearOnNothingTouchesNothing()
    {
        Rig rig;
        rig.start({}, QString());
        // Marks that a clear would overwrite, and targets it would replace.
        rig.cards.at("B")->setSelectionOrder(true, 7);
        rig.group.setTargetSerials({"C"});
        const int refreshes = rig.refreshes;
        rig.selection.clearCanvasSelection();
        QCOMPARE(rig.cards.at("B")->selectionPosition(), 7);
        QCOMPARE(rig.group.targetSerials(), QStringList {"C"});
        QCOMPARE(rig.refreshes, refreshes);
    }

    void handlersSynchroniseFirst()
    {
        Rig rig;
        rig.start({"A"}, "A");
        // A phone ticked since the last synchronisation is on the wall for the click.
        rig.roster.addRecord("G");
        rig.roster.setLinkStatus("G", LinkOnline);
        auto card = std::make_unique<VideoView>();
        card->setSerial("G");
        rig.group.cards().append(card.get());
        rig.group.addDevice("G");
        rig.selection.onCanvasCardClicked("G", Qt::ControlModifier);
        QCOMPARE(rig.state().selection, QStringList({"A", "G"}));
        QCOMPARE(card->selectionPosition(), 2);
    }

    void cardsLeavingTheWallAreRenumbered()
    {
        Rig rig;
        rig.start({"E", "A", "C"}, "A");
        QCOMPARE(rig.places().value("C"), 3);
        rig.group.removeDevice("A");
        // The wall's relayout synchronises and marks.
        rig.wall.syncCanvasModel();
        rig.selection.applyCanvasSelectionMarks();
        QCOMPARE(rig.state().selection, QStringList({"E", "C"}));
        QVERIFY(rig.state().anchor.isEmpty());
        QCOMPARE(rig.group.targetSerials(), QStringList({"E", "C"}));
        QCOMPARE(rig.cards.at("E")->selectionPosition(), 1);
        QCOMPARE(rig.cards.at("C")->selectionPosition(), 2);
    }

    void marksWaitForTheCanvasWidget()
    {
        Rig rig;
        rig.selection.setCanvasWidget(nullptr);
        rig.state().selection = QStringList {"B"};
        rig.selection.applyCanvasSelectionMarks();
        QCOMPARE(rig.cards.at("B")->selectionPosition(), 0);
        QCOMPARE(rig.refreshes, 0);
    }

    void countText_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("no cards") << 0 << 0 << "暂无画布设备";
        QTest::newRow("all") << 3 << 3 << "画布已全选";
        QTest::newRow("some") << 3 << 2 << "画布选中 2 台";
        QTest::newRow("none") << 3 << 0 << "画布未选中";
        QTest::newRow("one of one") << 1 << 1 << "画布已全选";
    }

    void countText()
    {
        QFETCH(int, cards);
        QFETCH(int, selected);
        QFETCH(QString, text);
        QCOMPARE(canvasCountText(cards, selected), text);

        Rig rig(kWall.mid(0, cards));
        rig.start(kWall.mid(0, selected), QString());
        auto *mode = rig.bar.findChild<QLabel *>("canvasModeLabel");
        QCOMPARE(mode->text(), text);
        QCOMPARE(rig.bar.cardCount(), cards);
        QCOMPARE(rig.bar.isSortHintEnabled(), cards >= 2);
    }

    void countTextCarriesSizeAndOrientation()
    {
        Rig rig;
        rig.bar.setHorizontal(true);
        rig.bar.setCanvasInfo(6, QString(), 120);
        // Without the wall's binding the bar keeps its own size and orientation.
        rig.selection.updateCanvasCountText();
        QCOMPARE(rig.bar.cardSize(), 120);
        QVERIFY(rig.bar.isHorizontal());
    }

    void emptyStateOnlyOnAnEmptyWall()
    {
        Rig rig(QStringList {});
        rig.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.area));
        for (const QSize &size : {QSize(900, 600), QSize(1301, 777), QSize(200, 80)}) {
            rig.area.resize(size);
            QCoreApplication::processEvents();
            rig.selection.updateCanvasCountText();
            const QMargins first = rig.emptyState->contentsMargins();
            // A second placement must not build on the first one's margins.
            rig.selection.updateCanvasCountText();
            const QMargins margins = rig.emptyState->contentsMargins();
            QCOMPARE(margins, first);
            const QSize viewport = rig.area.viewport()->size();
            QVERIFY(rig.emptyState->isVisible());
            QCOMPARE(rig.emptyState->geometry(),
                     QRect(QPoint(0, 0), viewport.expandedTo(rig.emptyState->minimumSize())));
            QCOMPARE(margins.left(), margins.right());
            QCOMPARE(margins.top(), margins.bottom());
            if (margins.left() > 0)
                QVERIFY(viewport.width() - 2 * margins.left() >= 280);
            if (margins.top() > 0)
                QVERIFY(viewport.height() - 2 * margins.top() >= 96);
        }
        QCOMPARE(rig.area.viewport()->size().expandedTo({280, 96}), QSize(280, 96));
        QCOMPARE(rig.emptyState->contentsMargins(), QMargins());
        QCOMPARE(rig.bar.findChild<QLabel *>("canvasModeLabel")->text(),
                 QStringLiteral("暂无画布设备"));

        // A card arrives: the label goes.
        rig.roster.addRecord("A");
        rig.roster.setLinkStatus("A", LinkOnline);
        rig.group.addDevice("A");
        rig.wall.syncCanvasModel();
        rig.selection.updateCanvasCountText();
        QVERIFY(!rig.emptyState->isVisible());
    }

    void emptyStatePlacementCentres()
    {
        const EmptyStatePlacement place = emptyStatePlacement(QSize(901, 601), QSize(100, 40));
        QCOMPARE(place.geometry, QRect(0, 0, 901, 601));
        QCOMPARE(place.margins, QMargins(310, 252, 310, 252));
        const EmptyStatePlacement wide = emptyStatePlacement(QSize(900, 600), QSize(500, 300));
        QCOMPARE(wide.margins, QMargins(200, 150, 200, 150));
        const EmptyStatePlacement tight = emptyStatePlacement(QSize(200, 50), QSize(10, 10));
        QCOMPARE(tight.margins, QMargins());
    }

    void scopeRefresh_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("sessions");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("primary");
        // The list shows online A, B (USB) and W (network); O is offline and hidden.
        QTest::newRow("nothing ticked") << 0 << QStringList {} << QStringList {} << "列表未勾选"
                                        << "分组：全部";
        QTest::newRow("every row ticked")
            << 0 << QStringList {"A", "B", "W"} << QStringList {"A"} << "列表已全选"
            << "分组：全部";
        QTest::newRow("some ticked")
            << 0 << QStringList {"A", "W"} << QStringList {} << "已勾选 2 台"
            << "分组：全部";
        // The USB filter shows A and B only: a ticked network phone is not one of its rows.
        QTest::newRow("usb rows ticked, plus one hidden")
            << 1 << QStringList {"A", "B", "W"} << QStringList {} << "已勾选 3 台"
            << "分组：全部 · USB";
        QTest::newRow("usb rows ticked")
            << 1 << QStringList {"A", "B"} << QStringList {"B"} << "列表已全选"
            << "分组：全部 · USB";
        QTest::newRow("network filter")
            << 2 << QStringList {"W"} << QStringList {"W"} << "列表已全选"
            << "分组：全部 · OTG";
    }

    void scopeRefresh()
    {
        QFETCH(int, chip);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, sessions);
        QFETCH(QString, badge);
        QFETCH(QString, primary);

        Rig rig(QStringList {});
        for (const QString serial : {"A", "B", "W", "O"}) {
            rig.roster.addRecord(serial);
            rig.roster.setLinkStatus(serial, serial == "O" ? LinkOffline : LinkOnline);
        }
        rig.roster.setNetworkInfo("W", true, "10.0.0.9", "5555");
        for (const QString &serial : sessions)
            rig.sessions.addFake(serial);
        rig.group.addDevices(ticked);
        std::unique_ptr<GroupMembers> members = groupMembersOf(&rig.group);
        SidebarList list(&rig.roster, &rig.flags, members.get(), nullptr);
        QComboBox combo;
        combo.addItem(QStringLiteral("全部"), allGroupsKey);
        QLineEdit search;
        search.setText(QStringLiteral("  "));
        list.setWidgets({&combo, &search, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        list.setConnectionFilter(chip);
        list.reloadDevice_2();
        rig.refresh.setSources(&combo, &search, &list);
        rig.refresh.refreshFleetScopeBar();

        rig.bar.resize(1400, rig.bar.height());
        rig.bar.updateLayout();
        QCOMPARE(rig.bar.findChild<QLabel *>("scopeSelectedBadge")->text(), badge);
        QCOMPARE(rig.bar.findChild<QLabel *>("scopePrimary")->text(), primary);
        QCOMPARE(rig.bar.findChild<QLabel *>("scopeExecutable")->text(),
                 QStringLiteral("可执行 %1").arg(sessions.size()));
        QCOMPARE(rig.bar.findChild<QLabel *>("scopeUnavailable")->text(),
                 QStringLiteral("不可用 %1").arg(ticked.size() - sessions.size()));
        QVERIFY(rig.bar.accessibleDescription().contains(
            QStringLiteral("列表勾选%1台").arg(ticked.size())));
    }

    // Select all and invert follow the wall's cards, not the rows the list's filter shows.
    void selectAllFollowsTheWall()
    {
        Rig rig({"A", "B"});
        rig.refresh.refreshFleetScopeBar();
        QAbstractButton *all = rig.barButton(QStringLiteral("全选画布卡片"));
        QAbstractButton *invert = rig.barButton(QStringLiteral("反选画布卡片"));
        QVERIFY(all->isEnabled());
        QVERIFY(invert->isEnabled());
        all->click();
        QCOMPARE(rig.state().selection, QStringList({"A", "B"}));
        invert->click();
        QVERIFY(rig.state().selection.isEmpty());

        // A ticked online phone that is not on the wall (no record yet) enables nothing.
        Rig empty(QStringList {});
        empty.group.addDevice("X");
        empty.wall.syncCanvasModel();
        empty.refresh.refreshFleetScopeBar();
        QVERIFY(!empty.barButton(QStringLiteral("全选画布卡片"))->isEnabled());
        QCOMPARE(empty.barButton(QStringLiteral("全选画布卡片"))->toolTip(),
                 QStringLiteral("当前画布没有可选择的设备卡片"));
    }

    void startAndStopCastingFromTheBar()
    {
        Rig rig;
        rig.roster.setLinkStatus("B", LinkCasting);
        rig.sessions.addFake("B");
        rig.roster.setLinkStatus("C", LinkOffline);
        QObject::connect(&rig.bar, &FleetScopeBar::startCastingRequested, rig.casting.get(),
                         &CastingControl::startCastingCanvasSelection);
        QObject::connect(&rig.bar, &FleetScopeBar::stopCastingRequested, rig.casting.get(),
                         &CastingControl::stopCastingCanvasSelection);
        rig.selection.onCanvasCardClicked("A", Qt::NoModifier);
        rig.selection.onCanvasCardClicked("C", Qt::ControlModifier);
        rig.selection.onCanvasCardClicked("B", Qt::ControlModifier);
        rig.selection.onCanvasCardClicked("E", Qt::ControlModifier);

        QAbstractButton *start = rig.barButton(QStringLiteral("为画布蓝框选中的设备开始投屏"));
        QAbstractButton *stop = rig.barButton(QStringLiteral("关闭画布蓝框选中设备的投屏"));
        QVERIFY(start->isEnabled());
        QCOMPARE(start->toolTip(), QStringLiteral("为画布蓝框选中的 2 台在线设备开始投屏"));
        QVERIFY(stop->isEnabled());
        QCOMPARE(stop->toolTip(), QStringLiteral("关闭或取消画布蓝框选中的 1 台设备的投屏"));

        start->click();
        QCOMPARE(rig.roster.linkStatus("A"), int(LinkConnecting));
        QCOMPARE(rig.roster.linkStatus("E"), int(LinkConnecting));
        QCOMPARE(rig.roster.linkStatus("C"), int(LinkOffline));
        QCOMPARE(rig.roster.linkStatus("D"), int(LinkOnline)); // not selected
        QVERIFY(rig.wall.castStartQueue());
        rig.wall.castStartQueue()->processBatch();
        QCOMPARE(rig.connects, QStringList({"A", "E"}));

        // Nothing left to start; three to stop.
        rig.refresh.refreshFleetScopeBar();
        QVERIFY(!start->isEnabled());
        QCOMPARE(stop->toolTip(), QStringLiteral("关闭或取消画布蓝框选中的 3 台设备的投屏"));

        stop->click();
        QCOMPARE(rig.sessions.disconnects.count("B"), 1);
        QCOMPARE(rig.roster.linkStatus("D"), int(LinkOnline));
        QVERIFY(!rig.sessions.disconnects.contains("D"));
    }
};

QTEST_MAIN(TestCanvasSelection)
#include "tst_canvasselection.moc"
