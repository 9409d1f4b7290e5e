// The group buttons, the ticked-phone menu, the move to a group and clearing the offline
// history, with the message boxes answered as a user would.

#include "sidebarrig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The files of a folder as they are written, in order (a file written in place or renamed into
// place), read from the kernel's queue of the folder's events.
class WriteLog
{
public:
    explicit WriteLog(const QString &folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                              IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~WriteLog()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteLog(const WriteLog &) = delete;
    WriteLog &operator=(const WriteLog &) = delete;

    bool isValid() const { return m_fd >= 0; }

    // The written file names since the last call, temporary and lock files left out.
    QStringList take()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (name == "dlist.db" || name == "gpdata.db")
                    m_written << name;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        QStringList written;
        written.swap(m_written);
        written.removeDuplicates();
        return written;
    }

private:
    int m_fd = -1;
    QStringList m_written;
};

QStringList storedGroups(const SidebarRig &rig)
{
    QSettings file(rig.dir.filePath("gpdata.db"), QSettings::IniFormat);
    return file.value("Groups/groupNames").toStringList();
}

QStringList groupsOf(SidebarRig &rig, const QString &serial)
{
    QMutexLocker locker(&rig.roster.mutex());
    return rig.roster.record(serial).groupname;
}

QStringList comboKeys(const QComboBox &combo)
{
    QStringList keys;
    for (int i = 0; i < combo.count(); ++i)
        keys << combo.itemData(i).toString();
    return keys;
}

} // namespace

class TestGroupActions : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowTheCombo_data();
    void buttonsFollowTheCombo();
    void addGroup();
    void renameGroup();
    void deleteGroupAsks();
    void deleteGroupCancelled();
    void checkedDevicesMenu();
    void checkedDevicesMenuWithoutTicks();
    void presetsRunOnTheTicked();
    void moveUnticks();
    void moveThatChangesNothingWritesNothing();
    void moveToAGroupDeletedMeanwhile();
    void moveThatCannotBeSaved();
    void clearOfflineHistory();
    void clearOfflineHistoryWithoutOffline();
};

void TestGroupActions::buttonsFollowTheCombo_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("custom");
    QTest::newRow("all") << allGroupsKey << false;
    QTest::newRow("ungrouped") << ungroupedKey << false;
    QTest::newRow("custom") << QString("ABC") << true;
}

void TestGroupActions::buttonsFollowTheCombo()
{
    QFETCH(QString, key);
    QFETCH(bool, custom);
    SidebarRig rig;
    rig.groups->addGroup("ABC");
    rig.selectGroup(key);

    QCOMPARE(rig.deleteButton.isEnabled(), custom);
    QCOMPARE(rig.renameButton.isEnabled(), custom);
    QCOMPARE(rig.deleteButton.toolTip(),
             custom ? u8("删除当前分组") : u8("删除分组：请先选择自定义分组"));
    QCOMPARE(rig.renameButton.toolTip(),
             custom ? u8("重命名当前分组") : u8("重命名分组：请先选择自定义分组"));
    QVERIFY(rig.addButton.isEnabled());
}

void TestGroupActions::addGroup()
{
    SidebarRig rig;
    rig.groups->addGroup("ABC");
    rig.selectGroup(allGroupsKey);
    {
        BoxScript boxes({BoxScript::type("gpname", "abc"), BoxScript::accept()});
        rig.addButton.click();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown.at(1).text, u8("添加失败"));
    }
    QCOMPARE(storedGroups(rig), QStringList {"ABC"});

    {
        // An invalid name keeps the prompt open; a valid one is added and selected.
        BoxScript boxes(
            {BoxScript::type("gpname", u8("全部")), BoxScript::type("gpname", " A&B ")});
        rig.addButton.click();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown.at(0).title, boxes.shown.at(1).title);
    }
    QCOMPARE(storedGroups(rig), (QStringList {"ABC", "A&B"}));
    QCOMPARE(rig.combo.currentData().toString(), QString("A&B"));
    QVERIFY(rig.deleteButton.isEnabled());

    {
        // Cancelled: nothing added.
        BoxScript boxes;
        rig.addButton.click();
        QCOMPARE(boxes.shown.size(), 1);
    }
    QCOMPARE(storedGroups(rig).size(), 2);
}

void TestGroupActions::renameGroup()
{
    SidebarRig rig;
    rig.add({"P1", "P2"});
    rig.putInGroup({"P1"}, "ABC");
    rig.groups->addGroup("ABC");
    rig.groups->addGroup("XYZ");
    rig.selectGroup("ABC");
    {
        BoxScript boxes({BoxScript::type("gpname", "xyz"), BoxScript::accept()});
        rig.renameButton.click();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown.at(1).text, u8("修改失败：分组名已存在或无效"));
    }
    QCOMPARE(groupsOf(rig, "P1"), QStringList {"ABC"});

    rig.selectGroup("ABC");
    rig.flags.takeReloadRequest();
    {
        BoxScript boxes({[](vxMsgBox *box) {
            // The prompt starts with the current name.
            QCOMPARE(box->lineEdit("gpname")->text(), QString("ABC"));
            box->lineEdit("gpname")->setText("NEW");
            box->primaryButton()->click();
        }});
        rig.renameButton.click();
        QCOMPARE(boxes.shown.size(), 1);
    }
    QCOMPARE(storedGroups(rig), (QStringList {"NEW", "XYZ"}));
    QCOMPARE(groupsOf(rig, "P1"), QStringList {"NEW"});
    QVERIFY(comboKeys(rig.combo).contains("NEW"));
    QVERIFY(rig.flags.takeReloadRequest());
}

void TestGroupActions::deleteGroupAsks()
{
    SidebarRig rig;
    rig.add({"P1"});
    rig.add({"P2", "P3"}, LinkOffline);
    rig.add({"OTHER"});
    rig.putInGroup({"P1", "P2", "P3"}, "ABC");
    rig.groups->addGroup("ABC");
    rig.groups->addGroup("KEEP");
    rig.selectGroup("ABC");
    WriteLog writes(rig.dir.path());
    QVERIFY(writes.isValid());
    writes.take();

    BoxScript boxes({BoxScript::accept(), BoxScript::accept()});
    rig.deleteButton.click();
    QCOMPARE(boxes.shown.size(), 2);
    const ShownBox ask = boxes.shown.at(0);
    QCOMPARE(ask.title, u8("删除分组"));
    QCOMPARE(ask.text,
             u8("确定删除分组“ABC”吗？\n该分组包含 3 台设备，其中 1 台在线。\n"
                "删除后只会清除设备的分组归属，不会删除设备本身。"));
    QCOMPARE(ask.textFormat, Qt::PlainText);
    QCOMPARE(ask.acceptText, u8("删除分组"));
    QCOMPARE(ask.acceptName, QString("dangerButton"));
    QCOMPARE(boxes.shown.at(1).text, u8("删除完成"));

    // The group list is written before the membership; the phones stay.
    QCOMPARE(writes.take(), (QStringList {"gpdata.db", "dlist.db"}));
    QCOMPARE(rig.roster.count(), 4);
    QCOMPARE(groupsOf(rig, "P1"), QStringList());
    QCOMPARE(storedGroups(rig), QStringList {"KEEP"});
    QCOMPARE(comboKeys(rig.combo), (QStringList {allGroupsKey, ungroupedKey, "KEEP"}));
    QVERIFY(!rig.deleteButton.isEnabled());
}

void TestGroupActions::deleteGroupCancelled()
{
    SidebarRig rig;
    rig.add({"P1"});
    rig.putInGroup({"P1"}, "<b>A</b>");
    rig.groups->addGroup("<b>A</b>");
    rig.selectGroup("<b>A</b>");

    BoxScript boxes({BoxScript::reject()});
    rig.deleteButton.click();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown.at(0).text.contains(u8("“<b>A</b>”")));
    QCOMPARE(boxes.shown.at(0).textFormat, Qt::PlainText);
    QCOMPARE(storedGroups(rig), QStringList {"<b>A</b>"});
    QCOMPARE(groupsOf(rig, "P1"), QStringList {"<b>A</b>"});
}

void TestGroupActions::checkedDevicesMenu()
{
    SidebarRig rig;
    rig.add({"A", "B"});
    rig.add({"C"}, LinkOffline);
    rig.putInGroup({"A", "C"}, "G1");
    rig.groups->addGroup("G1");
    rig.groups->addGroup("A&B");
    rig.groups->addGroup("%2x");
    rig.group.addDevices({"A", "B"});

    QMenu menu;
    rig.groupActions->buildCheckedDevicesMenu(&menu);
    QCOMPARE(actionTexts(&menu), (QStringList {u8("关闭投屏"), u8("常用命令"), u8("移动分组")}));
    const QString tip = u8("作用于设备列表勾选的 2 台设备");
    for (QAction *action : menu.actions())
        QCOMPARE(action->toolTip(), tip);
    // Nothing ticked casts: nothing to stop.
    QVERIFY(!findAction(&menu, u8("关闭投屏"))->isEnabled());
    QVERIFY(findAction(&menu, u8("常用命令"))->isEnabled());

    QMenu *move = findSubmenu(&menu, u8("移动分组"));
    QVERIFY(move->menuAction()->isEnabled());
    QCOMPARE(actionTexts(move), (QStringList {u8("G1(1台)"), u8("A&&B(0台)"), u8("%2x(0台)")}));

    rig.addCasting("D");
    rig.group.addDevices({"D"});
    QMenu casting;
    rig.groupActions->buildCheckedDevicesMenu(&casting);
    QAction *stop = findAction(&casting, u8("关闭投屏"));
    QVERIFY(stop->isEnabled());
    stop->trigger();
    QCOMPARE(rig.sessions.disconnects, QStringList {"D"});
}

void TestGroupActions::checkedDevicesMenuWithoutTicks()
{
    SidebarRig rig;
    rig.add({"A"});
    rig.groups->addGroup("G1");
    QMenu menu;
    rig.groupActions->buildCheckedDevicesMenu(&menu);
    for (QAction *action : menu.actions()) {
        QVERIFY(!action->isEnabled());
        QCOMPARE(action->toolTip(), u8("作用于设备列表勾选的 0 台设备"));
    }
}

void TestGroupActions::presetsRunOnTheTicked()
{
    SidebarRig rig;
    rig.host.presetKeys = QStringList {u8("亮屏"), u8("重启"), "A&B"};
    rig.host.presetCommands = QStringList {"shell input keyevent 224", "reboot"};
    rig.add({"A"});
    rig.group.addDevices({"A"});

    QMenu menu;
    rig.groupActions->buildCheckedDevicesMenu(&menu);
    QMenu *presets = findSubmenu(&menu, u8("常用命令"));
    QVERIFY(presets);
    QCOMPARE(actionTexts(presets),
             (QStringList {AdbCommandPresets::label(u8("亮屏")),
                           AdbCommandPresets::label(u8("重启")), "A&&B"}));
    for (QAction *action : presets->actions())
        action->trigger();
    // A key without a command runs with an empty one.
    QCOMPARE(rig.host.presetRuns,
             (QStringList {u8("亮屏=shell input keyevent 224"), u8("重启=reboot"), "A&B="}));
}

void TestGroupActions::moveUnticks()
{
    SidebarRig rig;
    rig.add({"A", "B", "C"});
    rig.groups->addGroup("G1");
    rig.group.addDevices({"A", "B", "C"});
    rig.rebuild();
    QCOMPARE(rig.selectAll.text(), u8("取消全选"));

    QMenu menu;
    rig.groupActions->buildCheckedDevicesMenu(&menu);
    findSubmenu(&menu, u8("移动分组"))->actions().at(0)->trigger();
    QCOMPARE(groupsOf(rig, "A"), QStringList {"G1"});
    QCOMPARE(groupsOf(rig, "C"), QStringList {"G1"});
    QVERIFY(rig.memberSerials().isEmpty());
    QCOMPARE(rig.selectAll.text(), u8("全选"));
    // The combo's counts follow the saved move.
    QCOMPARE(rig.combo.itemText(rig.combo.findData("G1")), u8("G1(3台)"));
}

void TestGroupActions::moveThatChangesNothingWritesNothing()
{
    SidebarRig rig;
    rig.add({"A"});
    rig.putInGroup({"A"}, "G1");
    rig.groups->addGroup("G1");
    rig.group.addDevices({"A"});
    const QDateTime before = QFileInfo(rig.dir.filePath("dlist.db")).lastModified();
    WriteLog writes(rig.dir.path());
    writes.take();

    rig.groupActions->moveCheckedToGroup("G1");
    QVERIFY(rig.memberSerials().isEmpty());
    QCOMPARE(writes.take(), QStringList());
    QCOMPARE(QFileInfo(rig.dir.filePath("dlist.db")).lastModified(), before);
}

void TestGroupActions::moveToAGroupDeletedMeanwhile()
{
    SidebarRig rig;
    rig.add({"A"});
    rig.groups->addGroup("G1");
    rig.group.addDevices({"A"});
    QMenu menu;
    rig.groupActions->buildCheckedDevicesMenu(&menu);
    rig.groups->removeGroup("G1", true);

    BoxScript boxes({BoxScript::accept()});
    findSubmenu(&menu, u8("移动分组"))->actions().at(0)->trigger();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).title, u8("移动分组未保存"));
    QCOMPARE(boxes.shown.at(0).text, u8("目标分组已变化，请重新打开菜单。"));
    QCOMPARE(boxes.shown.at(0).acceptText, u8("知道了"));
    QCOMPARE(groupsOf(rig, "A"), QStringList());
    QCOMPARE(rig.memberSerials(), QStringList {"A"});
}

void TestGroupActions::moveThatCannotBeSaved()
{
    SidebarRig rig;
    rig.add({"A"});
    rig.putInGroup({"A"}, "OLD");
    rig.groups->addGroup("OLD");
    rig.groups->addGroup("NEW");
    rig.group.addDevices({"A"});
    QVERIFY(QFile::remove(rig.dir.filePath("dlist.db")));
    QVERIFY(QDir(rig.dir.path()).mkdir("dlist.db"));

    BoxScript boxes({BoxScript::accept()});
    rig.groupActions->moveCheckedToGroup("NEW");
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).title, u8("移动分组未保存"));
    const QString text = boxes.shown.at(0).text;
    QVERIFY2(text.startsWith(u8("已保留原分组归属，请重试。\n")), qPrintable(text));
    QVERIFY(text.size() > u8("已保留原分组归属，请重试。\n").size());
    QCOMPARE(groupsOf(rig, "A"), QStringList {"OLD"});
    QCOMPARE(rig.memberSerials(), QStringList {"A"});
}

void TestGroupActions::clearOfflineHistory()
{
    SidebarRig rig;
    rig.add({"OFF1"}, LinkOffline);
    rig.add({"ON1"});
    rig.add({"OFF2"}, LinkOffline);
    rig.add({"ON2"});
    rig.group.addDevices({"OFF2", "ON2"});
    rig.rebuild();
    rig.list->updateDeviceListFooter();
    QVERIFY(rig.clearHistory.isEnabled());

    // Declined: nothing removed.
    {
        BoxScript boxes({BoxScript::reject()});
        rig.groupActions->clearOfflineHistory();
        QCOMPARE(boxes.shown.size(), 1);
    }
    QCOMPARE(rig.roster.count(), 4);

    BoxScript boxes({BoxScript::accept()});
    rig.groupActions->clearOfflineHistory();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.at(0).title, u8("确认清空历史设备"));
    QCOMPARE(boxes.shown.at(0).text,
             u8("将删除 2 台当前离线的历史设备，并重新整理编号。在线设备不会受影响，是否继续？"));
    QCOMPARE(boxes.shown.at(0).acceptName, QString("dangerButton"));

    const QVector<DeviceRecord> left = rig.roster.snapshot();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0).serial, QString("ON1"));
    QCOMPARE(left.at(0).number, 0);
    QCOMPARE(left.at(1).number, 1);
    QCOMPARE(rig.memberSerials(), QStringList {"ON2"});
    QVERIFY(!rig.clearHistory.isEnabled());
}

void TestGroupActions::clearOfflineHistoryWithoutOffline()
{
    SidebarRig rig;
    rig.add({"ON1"});
    BoxScript boxes;
    rig.groupActions->clearOfflineHistory();
    QTest::qWait(20);
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(rig.roster.count(), 1);
}

QTEST_MAIN(TestGroupActions)
#include "tst_groupactions.moc"
