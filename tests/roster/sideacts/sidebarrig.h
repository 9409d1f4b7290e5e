#pragma once

// The sidebar's actions over a roster in a temporary folder, the real group control, wall and
// casting over fake sessions, plain widgets standing in for the main window's, and a host that
// records what reaches the main window. Message boxes are answered by a BoxScript.

#include "fakedevicemanage.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "roster/groupactions.h"
#include "roster/groupmanager.h"
#include "roster/groupmembers.h"
#include "roster/groupnames.h"
#include "roster/rosterflags.h"
#include "roster/sidebaractions.h"
#include "roster/sidebarlist.h"
#include "roster/statusline.h"
#include "wall/castingwalladapter.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxpopups.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Records the main window's side.
class RecordingHost : public SidebarActionHost
{
public:
    void refreshFleetScopeBar() override { ++scopeBarRefreshes; }
    void openDeviceWindow(const QString &serial) override { openedWindows << serial; }
    bool isSidebarVisible() const override { return sidebarVisible; }
    void setSidebarVisible(bool visible) override { sidebarVisible = visible; }
    QStringList commandPresetKeys() const override { return presetKeys; }
    QStringList commandPresetCommands() const override { return presetCommands; }
    void runPresetCommand(const QString &key, const QString &command) override
    {
        presetRuns << key + QLatin1Char('=') + command;
    }

    int scopeBarRefreshes = 0;
    QStringList openedWindows;
    bool sidebarVisible = true;
    QStringList presetKeys;
    QStringList presetCommands;
    QStringList presetRuns;
};

// One message box as it was shown.
struct ShownBox
{
    QString title;
    QString text; // the visible message
    QString acceptText;
    QString acceptName; // "primaryButton" or "dangerButton"
    Qt::TextFormat textFormat = Qt::AutoText;
};

// Answers the workbench message boxes that open while it lives, in order: each answer gets the
// box, which it accepts or rejects. A box without an answer left is rejected and still recorded.
class BoxScript
{
public:
    using Answer = std::function<void(vxMsgBox *)>;

    static Answer accept()
    {
        return [](vxMsgBox *box) { box->primaryButton()->click(); };
    }
    static Answer reject()
    {
        return [](vxMsgBox *box) { box->reject(); };
    }
    // Types the text into the field, then accepts.
    static Answer type(const QString &field, const QString &text)
    {
        return [field, text](vxMsgBox *box) {
            if (QLineEdit *edit = box->lineEdit(field))
                edit->setText(text);
            box->primaryButton()->click();
        };
    }

    explicit BoxScript(std::deque<Answer> answers = {})
        : m_answers(std::move(answers))
        , m_baseLevel(QThread::currentThread()->loopLevel())
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    QList<ShownBox> shown;

private:
    void poll()
    {
        // Only inside a box's own loop: a box ended before its exec runs would hang exec.
        if (QThread::currentThread()->loopLevel() <= m_baseLevel)
            return;
        auto *box = qobject_cast<vxMsgBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || m_handled.contains(box))
            return;
        m_handled << box;
        ShownBox record;
        record.title = box->windowTitle();
        const QList<QLabel *> labels = box->findChildren<QLabel *>(QStringLiteral("messageText"));
        for (QLabel *label : labels) {
            if (label->isVisibleTo(box) && record.text.isEmpty()) {
                record.text = label->text();
                record.textFormat = label->textFormat();
            }
        }
        record.acceptText = box->primaryButton()->text();
        record.acceptName = box->primaryButton()->objectName();
        shown << record;
        Answer answer = reject();
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        // Once answered the box may be run again (a prompt whose input was refused).
        QPointer<vxMsgBox> guarded(box);
        QTimer::singleShot(0, box, [this, guarded, answer] {
            answer(guarded);
            m_handled.removeAll(guarded);
        });
    }

    std::deque<Answer> m_answers;
    const int m_baseLevel;
    QTimer m_timer;
    QList<QPointer<vxMsgBox>> m_handled;
};

struct SidebarRig
{
    QTemporaryDir dir;
    DeviceList roster {dir.filePath(QStringLiteral("dlist.db"))};
    RosterFlags flags;
    FakeDeviceManage sessions;
    GroupController group {&sessions};
    std::unique_ptr<GroupMembers> members = groupMembersOf(&group);
    std::unique_ptr<DeviceWall> wall;
    std::unique_ptr<CastingWallAdapter> adapter;
    std::unique_ptr<CastingControl> casting;
    RecordingHost host;
    bool autoStart = false;

    QWidget window;
    QComboBox combo {&window};
    QLineEdit search {&window};
    QToolButton selectAll {&window};
    QPushButton chipAll {&window};
    QPushButton chipUsb {&window};
    QPushButton chipWireless {&window};
    QPushButton addButton {&window};
    QPushButton deleteButton {&window};
    QPushButton renameButton {&window};
    QLabel footer {&window};
    QPushButton clearHistory {&window};
    QLabel status {&window};
    QTableView view {&window};
    vxPopList popup;

    std::unique_ptr<SidebarList> list;
    std::unique_ptr<StatusLine> line;
    std::unique_ptr<GroupManager> groups;
    std::unique_ptr<SidebarActions> actions;
    std::unique_ptr<GroupActions> groupActions;

    SidebarRig()
    {
        wall = std::make_unique<DeviceWall>(
            &sessions, &roster, &group, [this](const QString &s) { casting->connectDevice(s); },
            [this] { flags.requestReload(); });
        adapter = std::make_unique<CastingWallAdapter>(wall.get(), &group);
        casting = std::make_unique<CastingControl>(&roster, &flags, adapter.get(), &sessions);
        casting->setAutoStartReader([this] { return autoStart; });
        list = std::make_unique<SidebarList>(&roster, &flags, members.get(), &host);
        line = std::make_unique<StatusLine>(&roster, members.get(), &host, list.get());
        groups = std::make_unique<GroupManager>(&roster, dir.filePath(QStringLiteral("gpdata.db")),
                                                &combo);
        casting->setListModel(list->model());

        SidebarActionContext context;
        context.roster = &roster;
        context.flags = &flags;
        context.list = list.get();
        context.statusLine = line.get();
        context.members = members.get();
        context.groups = groups.get();
        context.casting = casting.get();
        context.wall = adapter.get();
        context.host = &host;
        context.sessions = &sessions;
        actions = std::make_unique<SidebarActions>(context);
        groupActions = std::make_unique<GroupActions>(context);

        for (QPushButton *chip : {&chipAll, &chipUsb, &chipWireless})
            chip->setCheckable(true);
        view.setModel(list->proxy());
        view.verticalHeader()->setDefaultSectionSize(40);
        view.verticalHeader()->hide();
        view.horizontalHeader()->hide();
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        window.setGeometry(0, 0, 320, 480);
        view.setGeometry(0, 100, 300, 300);

        SidebarListWidgets listWidgets;
        listWidgets.groupCombo = &combo;
        listWidgets.searchBox = &search;
        listWidgets.chipAll = &chipAll;
        listWidgets.chipUsb = &chipUsb;
        listWidgets.chipWireless = &chipWireless;
        listWidgets.footerLabel = &footer;
        listWidgets.clearHistoryButton = &clearHistory;
        listWidgets.listView = &view;
        list->setWidgets(listWidgets);
        line->setWidgets(&status, {});

        groups->refreshCombo();
        GroupActionWidgets groupWidgets;
        groupWidgets.window = &window;
        groupWidgets.groupCombo = &combo;
        groupWidgets.addButton = &addButton;
        groupWidgets.deleteButton = &deleteButton;
        groupWidgets.renameButton = &renameButton;
        groupActions->setWidgets(groupWidgets);

        SidebarActionWidgets widgets;
        widgets.selectAllButton = &selectAll;
        widgets.chipAll = &chipAll;
        widgets.chipUsb = &chipUsb;
        widgets.chipWireless = &chipWireless;
        widgets.groupCombo = &combo;
        widgets.searchBox = &search;
        widgets.listView = &view;
        widgets.searchPopup = &popup;
        actions->setWidgets(widgets);
        actions->setGroupActions(groupActions.get());
        QObject::connect(&group, &GroupController::deviceCountChanged, actions.get(),
                         &SidebarActions::onMembersChanged);
    }

    ~SidebarRig()
    {
        // The handlers go before the widgets they hold.
        actions.reset();
        groupActions.reset();
    }

    // Adds online USB phones (or the given link state).
    void add(const QStringList &serials, int link = LinkOnline, bool wifi = false)
    {
        for (const QString &serial : serials) {
            roster.addRecord(serial);
            if (wifi)
                roster.setNetworkInfo(serial, true, QStringLiteral("10.0.0.1"),
                                      QStringLiteral("5555"));
            roster.setLinkStatus(serial, link);
        }
    }
    // A phone casting through a fake session.
    void addCasting(const QString &serial)
    {
        add({serial}, LinkCasting);
        sessions.addFake(serial);
    }
    void putInGroup(const QStringList &serials, const QString &name)
    {
        QString error;
        bool saved = false;
        QVERIFY(roster.moveToGroup(serials, name, &error, &saved));
    }
    // The UI tick's list turn.
    void rebuild()
    {
        flags.takeReloadRequest();
        list->reloadDevice_2();
        actions->updateSelectAllButton();
    }
    void selectGroup(const QString &key)
    {
        groups->refreshCombo();
        combo.setCurrentIndex(combo.findData(key));
    }
    int rowOf(const QString &serial) const
    {
        for (int row = 0; row < list->proxy()->rowCount(); ++row) {
            if (list->deviceRowAt(row).serial == serial)
                return row;
        }
        return -1;
    }
    QStringList memberSerials() const { return group.memberSerials(); }
};

// Every action text of the menu, separators left out.
inline QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

inline QAction *findAction(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

inline QMenu *findSubmenu(const QMenu *menu, const QString &text)
{
    QAction *action = findAction(menu, text);
    return action ? action->menu() : nullptr;
}
