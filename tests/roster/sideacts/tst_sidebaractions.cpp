// The sidebar's selection, filter and menu handlers over the real group control and casting.

#include "sidebarrig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

class TestSidebarActions : public QObject
{
    Q_OBJECT

private slots:
    void selectAllButton_data();
    void selectAllButton();
    void untickAllLeavesHiddenTicks();
    void invertIsOneChange();
    void selectAllQueuesOnlineWithAutoStart_data();
    void selectAllQueuesOnlineWithAutoStart();
    void selectAllShortcutSkipsTheSearchBox();
    void chips();
    void searchFiltersAtTheRebuild();
    void findShowsTheSidebar();
    void rowClicks();
    void menuEntriesByState_data();
    void menuEntriesByState();
    void menuStartsCasting();
    void deviceInfo();
    void menuOpensAtTheCurrentRow();
    void searchResultPick();
    void membersReachTheModel();
};

void TestSidebarActions::selectAllButton_data()
{
    QTest::addColumn<QStringList>("online");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    const QStringList three {"A", "B", "C"};
    QTest::newRow("no online row")
        << QStringList() << QStringList() << false << u8("全选") << u8("当前没有可勾选的在线设备");
    QTest::newRow("none ticked") << three << QStringList() << true << u8("全选")
                                 << u8("勾选当前筛选结果里的 3 台在线设备");
    QTest::newRow("some ticked") << three << QStringList {"B"} << true << u8("全选")
                                 << u8("勾选当前筛选结果里的 3 台在线设备");
    QTest::newRow("all ticked") << three << three << true << u8("取消全选")
                                << u8("取消勾选当前筛选结果里的 3 台设备");
}

void TestSidebarActions::selectAllButton()
{
    QFETCH(QStringList, online);
    QFETCH(QStringList, ticked);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    SidebarRig rig;
    rig.add(online);
    rig.add({"OFF"}, LinkOffline);
    rig.add({"CONN"}, LinkConnecting);
    rig.group.addDevices(ticked);
    rig.rebuild();

    QCOMPARE(rig.selectAll.isEnabled(), enabled);
    QCOMPARE(rig.selectAll.text(), text);
    QCOMPARE(rig.selectAll.toolTip(), tip);
    QCOMPARE(rig.selectAll.minimumWidth(),
             rig.selectAll.fontMetrics().horizontalAdvance(u8("取消全选")) + 12);

    if (online.isEmpty()) {
        // Neither the button, the shortcut nor the menu's entry ticks anything.
        rig.selectAll.click();
        rig.actions->selectOnlineDevices();
        rig.actions->selectAllOnline();
        rig.actions->invertOnlineChecks();
        QVERIFY(rig.memberSerials().isEmpty());
    }
}

void TestSidebarActions::untickAllLeavesHiddenTicks()
{
    SidebarRig rig;
    rig.add({"U1", "U2"});
    rig.add({"W1"}, LinkOnline, true);
    rig.group.addDevices({"W1"});
    rig.actions->setConnectionFilter(SidebarList::UsbOnly);
    rig.rebuild();

    rig.selectAll.click();
    QCOMPARE(rig.memberSerials(), (QStringList {"W1", "U1", "U2"}));
    QVERIFY(rig.flags.takeReloadRequest());
    QCOMPARE(rig.selectAll.text(), u8("取消全选"));

    rig.selectAll.click();
    QCOMPARE(rig.memberSerials(), QStringList {"W1"});
    QCOMPARE(rig.selectAll.text(), u8("全选"));
}

void TestSidebarActions::invertIsOneChange()
{
    SidebarRig rig;
    rig.add({"A", "B", "C"});
    rig.group.addDevices({"B"});
    rig.rebuild();
    QSignalSpy changes(&rig.group, &GroupController::deviceCountChanged);

    rig.actions->invertOnlineChecks();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(rig.memberSerials(), (QStringList {"A", "C"}));
}

void TestSidebarActions::selectAllQueuesOnlineWithAutoStart_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestSidebarActions::selectAllQueuesOnlineWithAutoStart()
{
    QFETCH(bool, autoStart);
    SidebarRig rig;
    rig.autoStart = autoStart;
    rig.add({"A", "B"});
    rig.addCasting("C");
    rig.add({"D"}, LinkConnecting);
    rig.rebuild();

    rig.actions->selectAllOnline();
    QCOMPARE(rig.memberSerials(), (QStringList {"A", "B", "C"}));
    const int queued = autoStart ? LinkConnecting : LinkOnline;
    QCOMPARE(rig.roster.linkStatus("A"), queued);
    QCOMPARE(rig.roster.linkStatus("B"), queued);
    QCOMPARE(rig.roster.linkStatus("C"), int(LinkCasting));
}

void TestSidebarActions::selectAllShortcutSkipsTheSearchBox()
{
    SidebarRig rig;
    rig.add({"A", "B"});
    rig.rebuild();
    rig.window.show();
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));

    rig.search.setFocus();
    QVERIFY(rig.search.hasFocus());
    rig.actions->selectOnlineDevices();
    QVERIFY(rig.memberSerials().isEmpty());

    // Leaving the search box closes the search pop-up.
    rig.popup.show();
    rig.view.setFocus();
    QVERIFY(!rig.popup.isVisible());
    rig.actions->selectOnlineDevices();
    QCOMPARE(rig.memberSerials(), (QStringList {"A", "B"}));
}

void TestSidebarActions::chips()
{
    SidebarRig rig;
    rig.add({"U1"});
    rig.add({"W1"}, LinkOnline, true);
    rig.rebuild();

    for (int i = 0; i < 2; ++i) {
        rig.chipUsb.click();
        QVERIFY(rig.chipUsb.isChecked());
        QVERIFY(!rig.chipAll.isChecked());
        QVERIFY(!rig.chipWireless.isChecked());
        QCOMPARE(rig.list->connectionFilter(), int(SidebarList::UsbOnly));
        QVERIFY(rig.flags.takeReloadRequest());
    }
    QCOMPARE(rig.host.scopeBarRefreshes > 1, true);
    rig.rebuild();
    QCOMPARE(rig.list->selectableSerials(), QStringList {"U1"});

    rig.chipWireless.click();
    QVERIFY(rig.chipWireless.isChecked() && !rig.chipUsb.isChecked());
    rig.chipAll.click();
    QVERIFY(rig.chipAll.isChecked() && !rig.chipWireless.isChecked());
    QCOMPARE(rig.list->connectionFilter(), int(SidebarList::AllConnections));
    rig.rebuild();
    QCOMPARE(rig.list->selectableSerials(), (QStringList {"U1", "W1"}));
}

void TestSidebarActions::searchFiltersAtTheRebuild()
{
    SidebarRig rig;
    rig.add({"ALPHA", "BETA"});
    rig.rebuild();
    rig.popup.show();

    rig.search.setText("ALP");
    QVERIFY(!rig.popup.isVisible());
    QCOMPARE(rig.list->proxy()->rowCount(), 2);
    QVERIFY(rig.flags.takeReloadRequest());
    rig.rebuild();
    QCOMPARE(rig.list->proxy()->rowCount(), 1);
    QCOMPARE(rig.list->deviceRowAt(0).serial, QString("ALPHA"));

    // The group combo's change is a reload too; its buttons follow.
    rig.groups->addGroup("G");
    rig.flags.takeReloadRequest();
    rig.combo.setCurrentIndex(rig.combo.findData("G"));
    QVERIFY(rig.flags.takeReloadRequest());
    QVERIFY(rig.deleteButton.isEnabled());
}

void TestSidebarActions::findShowsTheSidebar()
{
    SidebarRig rig;
    rig.window.show();
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.search.setText("abc");
    rig.view.setFocus();
    rig.host.sidebarVisible = false;

    rig.actions->focusDeviceSearch();
    QVERIFY(rig.host.sidebarVisible);
    QVERIFY(rig.search.hasFocus());
    QCOMPARE(rig.search.selectedText(), QString("abc"));
}

void TestSidebarActions::rowClicks()
{
    SidebarRig rig;
    rig.addCasting("CAST");
    rig.add({"ON"});
    rig.add({"NOSESSION"}, LinkCasting);
    rig.group.addDevices({"CAST", "NOSESSION"});
    rig.rebuild();
    const auto index = [&rig](const QString &serial, int column) {
        return rig.list->proxy()->index(rig.rowOf(serial), column);
    };
    QCOMPARE(rig.list->deviceRowAt(rig.rowOf("CAST")).status, int(DeviceListStatus::Casting));

    rig.actions->onRowClicked(index("CAST", 0));
    QVERIFY(rig.casting->currentControlSerial().isEmpty());
    rig.actions->onRowClicked(index("ON", 2));
    QVERIFY(rig.casting->currentControlSerial().isEmpty());
    rig.actions->onRowClicked(index("CAST", 2));
    QCOMPARE(rig.casting->currentControlSerial(), QString("CAST"));
    QCOMPARE(rig.list->model()->currentControlSerial(), QString("CAST"));

    rig.actions->onRowDoubleClicked(index("ON", 2));
    rig.actions->onRowDoubleClicked(index("NOSESSION", 2));
    QVERIFY(rig.host.openedWindows.isEmpty());
    rig.actions->onRowDoubleClicked(index("CAST", 2));
    QCOMPARE(rig.host.openedWindows, QStringList {"CAST"});

    // A session whose link state is no longer casting opens nothing.
    rig.roster.setLinkStatus("CAST", LinkConnecting);
    rig.actions->openDeviceWindowIfCasting("CAST");
    rig.actions->openDeviceWindowIfCasting(QString());
    QCOMPARE(rig.host.openedWindows.size(), 1);
}

void TestSidebarActions::menuEntriesByState_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("entry");
    QTest::newRow("online") << int(LinkOnline) << u8("开始投屏");
    QTest::newRow("casting") << int(LinkCasting) << QString();
    QTest::newRow("connecting") << int(LinkConnecting) << u8("重新连接");
    QTest::newRow("offline") << int(LinkOffline) << u8("重新连接");
    QTest::newRow("error") << int(LinkError) << u8("重新连接");
}

void TestSidebarActions::menuEntriesByState()
{
    QFETCH(int, link);
    QFETCH(QString, entry);
    SidebarRig rig;
    rig.add({"A"}, link);
    QMenu menu;
    rig.actions->buildSidebarMenu(&menu, "A");

    QStringList expected {u8("全选"), u8("反选")};
    if (!entry.isEmpty())
        expected << entry;
    expected << u8("关闭投屏") << u8("常用命令") << u8("移动分组");
    QCOMPARE(actionTexts(&menu), expected);
    QCOMPARE(menu.accessibleName(), u8("设备操作菜单"));
}

void TestSidebarActions::menuStartsCasting()
{
    SidebarRig rig;
    rig.add({"A"});
    rig.add({"B"}, LinkOffline);
    QMenu menu;
    rig.actions->buildSidebarMenu(&menu, "A");
    findAction(&menu, u8("开始投屏"))->trigger();
    QCOMPARE(rig.memberSerials(), QStringList {"A"});
    QCOMPARE(rig.roster.linkStatus("A"), int(LinkConnecting));

    // A ticked phone stays ticked once.
    QMenu again;
    rig.group.addDevices({"B"});
    rig.actions->buildSidebarMenu(&again, "B");
    findAction(&again, u8("重新连接"))->trigger();
    QCOMPARE(rig.memberSerials(), (QStringList {"A", "B"}));
    QCOMPARE(rig.roster.linkStatus("B"), int(LinkConnecting));
}

void TestSidebarActions::deviceInfo()
{
    SidebarRig rig;
    rig.add({"NET", "USB", "NONE"});
    rig.roster.setIp("NET", "127.0.0.1");
    rig.roster.setSerialReal("NET", "FAKE00000001");
    rig.roster.setSerialReal("USB", "R&D1");

    QMenu net;
    rig.actions->buildSidebarMenu(&net, "NET");
    QMenu *info = findSubmenu(&net, u8("设备信息"));
    QVERIFY(info);
    QCOMPARE(actionTexts(info), (QStringList {"IP: 127.0.0.1", "Serial: FAKE00000001"}));
    info->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("127.0.0.1"));
    info->actions().at(1)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("FAKE00000001"));

    QMenu usb;
    rig.actions->buildSidebarMenu(&usb, "USB");
    info = findSubmenu(&usb, u8("设备信息"));
    QVERIFY(info);
    QCOMPARE(actionTexts(info), QStringList {"Serial: R&&D1"});
    info->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("R&D1"));

    QMenu none;
    rig.actions->buildSidebarMenu(&none, "NONE");
    QVERIFY(!findSubmenu(&none, u8("设备信息")));
}

void TestSidebarActions::menuOpensAtTheCurrentRow()
{
    SidebarRig rig;
    rig.add({"A", "B"});
    rig.rebuild();
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    const QPoint belowRows(10, rig.view.viewport()->height() - 5);
    QVERIFY(!rig.view.indexAt(belowRows).isValid());

    // No current row: no menu.
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    rig.actions->showSidebarMenu(belowRows);
    QTest::qWait(10);
    QVERIFY(!opened);

    const QModelIndex current = rig.list->proxy()->index(1, 2);
    rig.view.setCurrentIndex(current);
    const SidebarMenuTarget target = rig.actions->menuTarget(belowRows);
    QCOMPARE(target.index.row(), 1);
    QCOMPARE(target.position, rig.view.visualRect(current).center());

    QString name;
    QPoint at;
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        name = menu->accessibleName();
        at = menu->pos();
        entries = actionTexts(menu);
        menu->close();
    });
    rig.actions->showSidebarMenu(belowRows);
    QCOMPARE(name, u8("设备操作菜单"));
    QCOMPARE(at, rig.view.viewport()->mapToGlobal(target.position));
    QVERIFY(entries.contains(u8("开始投屏")));
    QVERIFY(rig.view.findChildren<QMenu *>().isEmpty());
}

void TestSidebarActions::searchResultPick()
{
    SidebarRig rig;
    rig.add({"A", "B", "C"});
    rig.rebuild();

    rig.actions->selectSearchResult(u8("Phone        B"));
    QCOMPARE(rig.view.currentIndex().row(), 1);
    QCOMPARE(rig.view.currentIndex().column(), 2);

    // Not exactly two parts, or no such row: the current row stays.
    for (const QString &text : {QString("Phone    C"), QString("Phone        C        x"),
                                QString("Phone        Z"), QString()}) {
        rig.actions->selectSearchResult(text);
        QCOMPARE(rig.view.currentIndex().row(), 1);
    }
}

void TestSidebarActions::membersReachTheModel()
{
    SidebarRig rig;
    rig.add({"A", "B"});
    rig.rebuild();
    rig.flags.takeReloadRequest();

    rig.group.addDevices({"B"});
    const QModelIndex b = rig.list->model()->index(1, 0);
    QCOMPARE(b.data(DeviceSelectedRole).toBool(), true);
    QVERIFY(rig.flags.takeReloadRequest());
    QVERIFY(rig.status.text().contains("1"));
}

QTEST_MAIN(TestSidebarActions)
#include "tst_sidebaractions.moc"
