// The task drawer of the real main window on an X server, driven by the pointer through XTEST:
// three ticked fake phones on the wall, a console run of "shell sleep 30" on them, and the
// drawer's card buttons clicked where the drawer lies over the wall's empty space. Cancel ends
// the run's adb processes within a second and shows the task cancelled in the drawer and in the
// history file; the results button lists every phone's row. With the ADB console open over the
// drawer's place, the drawer opens above it.
#include "app/config.h"
#include "app/mainwin.h"
#include "app/workbenchtoolpanels.h"
#include "batch/taskcenter.h"
#include "batch/vxadbcmd.h"
#include "core/session/settingsstore.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "support/timingtest.h"
#include "support/xtestinput.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "wall/canvasmarquee.h"
#include "widgets/workbenchtheme.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

constexpr int phoneCount = 3;
constexpr int cancelBoundMs = 1000;

// The program's adb children running a command line that contains the word, zombies left out.
int adbChildrenRunning(const QByteArray &word)
{
    int count = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLatin1(stat.readAll());
        const int open = text.indexOf(QLatin1Char('('));
        const int close = text.lastIndexOf(QLatin1Char(')'));
        const QStringList rest = text.mid(close + 2).split(QLatin1Char(' '));
        if (text.mid(open + 1, close - open - 1) != QLatin1String("adb") || rest.size() < 2
            || rest.at(1) != self || rest.at(0) == QLatin1String("Z")) {
            continue;
        }
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(word)) {
            ++count;
        }
    }
    return count;
}

// A user's click: the pointer moves onto the widget's centre, presses and releases.
void click(QWidget *widget)
{
    xtest::moveTo(widget->mapToGlobal(widget->rect().center()));
    QTest::qWait(50);
    xtest::leftButton(true);
    QTest::qWait(30);
    xtest::leftButton(false);
    QTest::qWait(50);
}

QPushButton *buttonIn(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

// The task's object in the history file, or an empty one.
QJsonObject storedTask(const QString &path, const QString &id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
        if (value.toObject().value("id").toString() == id) {
            return value.toObject();
        }
    }
    return {};
}

bool storedCancelled(const QString &path, const QString &id)
{
    const QJsonObject task = storedTask(path, id);
    const QJsonArray rows = task.value("devices").toArray();
    if (task.value("state").toInt(-1) != TaskState::Cancelled || rows.size() != phoneCount) {
        return false;
    }
    return std::all_of(rows.begin(), rows.end(), [](const QJsonValue &row) {
        return row.toObject().value("state").toInt(-1) == TaskState::Cancelled;
    });
}

} // namespace

class TestTaskDrawerX11 : public QObject
{
    Q_OBJECT

    FakePhoneFleet m_fleet;
    QStringList m_serials;
    std::unique_ptr<mainwin> m_window;

    WorkbenchToolPanels *panels() const { return m_window->toolPanels(); }
    QFrame *drawer() const { return panels()->taskDrawer(); }

    QAbstractButton *tasksButton() const
    {
        return m_window->findChild<QAbstractButton *>(QStringLiteral("topTool_tasks"));
    }

    // Opens the task drawer with a click on its toolbar button (closing it first when open).
    bool openDrawer()
    {
        if (drawer()->isVisible()) {
            click(tasksButton());
        }
        click(tasksButton());
        return QTest::qWaitFor([&] { return drawer()->isVisible(); }, 2000);
    }

    QFrame *card(const QString &taskId) const { return panels()->taskCards().value(taskId); }

    QString startRun(const QString &command)
    {
        vxAdbCmd *console = m_window->adbCmdWindow();
        if (!QTest::qWaitFor([&] { return !console->isBusy(); }, 30000)) {
            return QString();
        }
        console->runCommand(m_serials, QString(), command, QString());
        return console->currentTaskId();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStringList phones;
        for (int i = 0; i < phoneCount; ++i) {
            phones.append(QStringLiteral("shell=v2,screen=540x1200"));
        }
        QVERIFY2(m_fleet.start(phones), qPrintable(m_fleet.errorString()));
        for (int i = 0; i < phoneCount; ++i) {
            m_serials.append(m_fleet.serial(i));
        }
        lmc::installSettingsStore(Config::instance());
        QFile configFile(Config::configDirPath() + "/config.ini");
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write("[common]\nAdbPath=" + QStandardPaths::findExecutable("adb").toUtf8()
                         + "\n");
        configFile.close();

        // The program's style sheets, as at start-up: the drawer's look decides whether the
        // wall counts it as covering the canvas.
        WorkbenchTheme::instance()->install();
        m_window = std::make_unique<mainwin>();
        m_window->showWorkbench();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        for (const QString &serial : qAsConst(m_serials)) {
            QTRY_COMPARE_WITH_TIMEOUT(m_window->deviceList()->linkStatus(serial), int(LinkOnline),
                                      15000);
        }
        // Ticked, so their cards stand on the wall; the drawer lies over the wall's empty part.
        m_window->castingControl()->onSidebarChecksChanged(m_serials, true);
        QTest::qWait(500);
    }

    void cleanupTestCase()
    {
        m_window.reset();
        lmc::installSettingsStore(nullptr);
    }

    void cancelFromTheCardEndsTheRun()
    {
        const QString id = startRun(QStringLiteral("shell sleep 30"));
        QVERIFY(!id.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(adbChildrenRunning("sleep"), phoneCount, 10000);
        QVERIFY(openDrawer());
        QTRY_VERIFY(card(id));
        QPushButton *cancel = buttonIn(card(id), QStringLiteral("取消"));
        QVERIFY(cancel);
        // The drawer lies over the wall's empty part, and nothing lies over the button.
        QCOMPARE(QApplication::widgetAt(cancel->mapToGlobal(cancel->rect().center())),
                 static_cast<QWidget *>(cancel));

        QElapsedTimer clock;
        qint64 requestedAtMs = -1;
        const QMetaObject::Connection watch = connect(
            TaskCenter::instance(), &TaskCenter::cancelRequested, this,
            [&](const QString &taskId) { requestedAtMs = taskId == id ? clock.elapsed() : -1; });
        clock.start();
        click(cancel);
        disconnect(watch);
        QVERIFY(!m_window->canvasMarquee()->isActive());
        QVERIFY(requestedAtMs >= 0);
        // Every adb process of the run ends; within a second in the timing run.
        QTRY_COMPARE_WITH_TIMEOUT(adbChildrenRunning("sleep"), 0, 10000);
        const qint64 endedMs = clock.elapsed() - requestedAtMs;
        qInfo("adb processes ended %lld ms after the click", endedMs);
        VANTU_VERIFY_ELAPSED_BELOW(endedMs, cancelBoundMs + 1);

        TaskCenter *center = TaskCenter::instance();
        QCOMPARE(center->task(id).state, int(TaskState::Cancelled));
        for (const TaskDeviceResult &row : center->task(id).devices) {
            QCOMPARE(row.state, int(TaskState::Cancelled));
        }
        QVERIFY(!m_window->adbCmdWindow()->isBusy());
        QTRY_VERIFY(card(id));
        auto *state = card(id)->findChild<QLabel *>(QStringLiteral("taskStateNeutral"));
        QVERIFY(state);
        QCOMPARE(state->text(), QStringLiteral("● 已取消"));
        QVERIFY(!buttonIn(card(id), QStringLiteral("取消")));
        QTRY_VERIFY_WITH_TIMEOUT(storedCancelled(center->historyPath(), id), 3000);
    }

    void resultsButtonListsEveryPhone()
    {
        const QString id = startRun(QStringLiteral("shell echo ready"));
        QVERIFY(!id.isEmpty());
        TaskCenter *center = TaskCenter::instance();
        QTRY_COMPARE_WITH_TIMEOUT(center->task(id).state, int(TaskState::Succeeded), 20000);
        QVERIFY(openDrawer());
        QTRY_VERIFY(card(id));
        QPushButton *results = buttonIn(card(id), QStringLiteral("查看设备结果"));
        QVERIFY(results);
        click(results);
        QTRY_COMPARE(results->text(), QStringLiteral("收起设备结果"));
        auto *area = card(id)->findChild<QWidget *>(QStringLiteral("taskDeviceDetails"));
        QVERIFY(area && area->isVisible());
        QStringList rows;
        for (QLabel *label : area->findChildren<QLabel *>(QStringLiteral("drawerMeta"))) {
            if (label->isVisibleTo(area)) {
                rows.append(label->text());
            }
        }
        QStringList expected;
        for (const QString &serial : qAsConst(m_serials)) {
            expected.append(QStringLiteral("%1 · 成功 · 100%").arg(serial));
        }
        rows.sort();
        expected.sort();
        QCOMPARE(rows, expected);
        click(results);
        QTRY_VERIFY(area->isHidden());
    }

    // The console open where the drawer opens: the drawer comes above it and takes the click.
    void drawerOpensAboveTheConsole()
    {
        const QString id = startRun(QStringLiteral("shell sleep 30"));
        QVERIFY(!id.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(adbChildrenRunning("sleep"), phoneCount, 10000);
        panels()->closeDrawers();
        m_window->openAdbTerminal();
        vxAdbCmd *console = m_window->adbCmdWindow();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        // Over the whole drawer's place.
        const QRect place = WorkbenchToolPanels::drawerRect(m_window->size());
        console->setGeometry(QRect(m_window->mapToGlobal(place.topLeft()) - QPoint(100, 0),
                                   place.size() + QSize(100, 0)));
        QTest::qWait(200);
        QVERIFY(openDrawer());
        QTRY_VERIFY(card(id));
        QPushButton *cancel = buttonIn(card(id), QStringLiteral("取消"));
        QVERIFY(cancel);
        QTRY_COMPARE(QApplication::widgetAt(cancel->mapToGlobal(cancel->rect().center())),
                     static_cast<QWidget *>(cancel));
        click(cancel);
        QTRY_COMPARE_WITH_TIMEOUT(adbChildrenRunning("sleep"), 0, cancelBoundMs);
        QCOMPARE(TaskCenter::instance()->task(id).state, int(TaskState::Cancelled));
        QVERIFY(console->isVisible());
    }
};

QTEST_MAIN(TestTaskDrawerX11)
#include "tst_taskdrawer_x11.moc"
