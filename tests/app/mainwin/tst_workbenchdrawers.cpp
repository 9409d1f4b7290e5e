#include "app/appversion.h"
#include "app/config.h"
#include "app/workbenchtitlebar.h"
#include "app/workbenchtoolpanels.h"
#include "backend/backendclient.h"
#include "batch/taskcenter.h"
#include "batch/taskhistoryfile.h"
#include "core/session/settingsstore.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

QStringList serialsFrom(int first, int count)
{
    QStringList serials;
    for (int i = first; i < first + count; ++i) {
        serials << QStringLiteral("phone%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    return serials;
}

// False for a widget that is, or lies inside, a hidden widget below the parent (such as a card
// that a rebuild has dropped and deletes later).
bool shownWithin(QWidget *widget, QWidget *parent)
{
    for (; widget && widget != parent; widget = widget->parentWidget()) {
        if (widget->isHidden()) {
            return false;
        }
    }
    return true;
}

// Widgets put into a shown layout appear on the next pass of the event loop.
QStringList labelTexts(QWidget *parent, const QString &objectName)
{
    QCoreApplication::processEvents();
    QStringList texts;
    for (QLabel *label : parent->findChildren<QLabel *>(objectName)) {
        if (shownWithin(label, parent)) {
            texts << label->text();
        }
    }
    return texts;
}

QStringList buttonTexts(QWidget *card)
{
    QStringList texts;
    for (QPushButton *button : card->findChildren<QPushButton *>()) {
        texts << button->text();
    }
    return texts;
}

} // namespace

// The task drawer over a real task center and the account drawer over a real backend client,
// on a plain host window.
class TestWorkbenchDrawers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<TaskCenter> m_center;
    std::unique_ptr<BackendClient> m_backend;
    std::unique_ptr<QWidget> m_host;
    WorkbenchToolPanels *m_panels = nullptr;

    void makeHost()
    {
        m_host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_host.get());
        layout->addStretch();
        m_panels = new WorkbenchToolPanels(m_host.get(), m_host.get());
        m_panels->setTaskCenter(m_center.get());
        m_panels->setBackendClient(m_backend.get());
        m_panels->install(layout, 0, WorkbenchToolActions());
        m_host->resize(1300, 900);
        m_host->show();
    }

    QToolButton *tool(const char *name) const
    {
        return m_panels->toolBar()->findChild<QToolButton *>(QLatin1String(name));
    }

    void openTasks()
    {
        if (m_panels->taskDrawer()->isHidden()) {
            tool("topTool_tasks")->click();
        }
        QVERIFY(!m_panels->taskDrawer()->isHidden());
    }

    QFrame *card(const QString &taskId) const { return m_panels->taskCards().value(taskId); }

    // The card's result area, opened on its first page.
    QWidget *openResults(QFrame *taskCard)
    {
        auto *area = taskCard->findChild<QWidget *>(QStringLiteral("taskDeviceDetails"));
        auto *button = taskCard->findChild<QPushButton *>(QStringLiteral("secondaryButton"));
        if (area && button && area->isHidden()) {
            button->click();
        }
        return area;
    }

    QString pageLabel(QWidget *area) const
    {
        return area->findChild<QLabel *>(QStringLiteral("taskDevicePageLabel"))->text();
    }

    QToolButton *pageButton(QWidget *area, const char *name) const
    {
        return area->findChild<QToolButton *>(QLatin1String(name));
    }

    QStringList rows(QWidget *area) const
    {
        return labelTexts(area->findChild<QWidget *>(QStringLiteral("taskDeviceDetailRows")),
                          QStringLiteral("drawerMeta"));
    }

    void resetCenter(const QString &historyPath = QString())
    {
        m_host.reset();
        m_center = std::make_unique<TaskCenter>(historyPath);
        makeHost();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        lmc::installSettingsStore(Config::instance());
        applyApplicationVersion(QStringLiteral(VANTU_VERSION));
        BackendClient::Setup setup;
        setup.baseUrl = QStringLiteral("http://127.0.0.1:9");
        setup.settings = Config::instance();
        setup.vaultFolder = m_root.filePath("vault");
        m_backend = std::make_unique<BackendClient>(setup);
    }

    void init() { resetCenter(); }

    void cleanupTestCase()
    {
        m_host.reset();
        m_center.reset();
        m_backend.reset();
        lmc::installSettingsStore(nullptr);
    }

    void installRunsOnceAndNeedsItsParts()
    {
        WorkbenchToolPanels orphan(nullptr);
        QVBoxLayout spare;
        orphan.install(&spare, 0, WorkbenchToolActions());
        QVERIFY(!orphan.isInstalled());
        QCOMPARE(spare.count(), 0);
        orphan.closeDrawers();
        orphan.updateDrawerGeometry();
        orphan.setSelectedDeviceCount(2);
        orphan.setSidebarExpanded(false);
        orphan.rebuildTaskList();

        QWidget host;
        WorkbenchToolPanels withoutLayout(&host);
        withoutLayout.install(nullptr, 0, WorkbenchToolActions());
        QVERIFY(!withoutLayout.isInstalled());

        WorkbenchTitleBar *bar = m_panels->toolBar();
        QLayout *layout = m_host->layout();
        const int items = layout->count();
        m_panels->install(static_cast<QBoxLayout *>(layout), 0, WorkbenchToolActions());
        QCOMPARE(m_panels->toolBar(), bar);
        QCOMPARE(layout->count(), items);
        QCOMPARE(m_host->findChildren<WorkbenchTitleBar *>().size(), 1);
        QCOMPARE(m_host->findChildren<QFrame *>(QStringLiteral("stage4TaskDrawer")).size(), 1);
    }

    void withoutTasksOneHintCard()
    {
        openTasks();
        QVERIFY(m_panels->taskCards().isEmpty());
        QFrame *drawer = m_panels->taskDrawer();
        QCOMPARE(drawer->objectName(), QStringLiteral("stage4TaskDrawer"));
        QVERIFY(drawer->property("stage4Drawer").toBool());
        QCOMPARE(labelTexts(drawer, QStringLiteral("drawerSection")),
                 QStringList({"当前没有任务"}));
        QCOMPARE(labelTexts(drawer, QStringLiteral("drawerMeta")),
                 QStringList({"进行中 0 · 记录 0"}));
        QCOMPARE(tool("topTool_tasks")->text(), QStringLiteral("任务中心"));
    }

    void atMostFiftyCardsNewestFirst()
    {
        QStringList ids;
        for (int i = 0; i < 120; ++i) {
            ids.prepend(m_center->createTask(QStringLiteral("adb"),
                                             QStringLiteral("task %1").arg(i),
                                             {QStringLiteral("s%1").arg(i)}));
        }
        for (int i = 0; i < 5; ++i) {
            m_center->setTaskState(ids.at(i), TaskState::Succeeded);
        }
        openTasks();
        QCOMPARE(m_panels->taskCards().size(), 50);
        QStringList shownIds;
        QStringList titles;
        for (QFrame *taskCard :
             m_panels->taskDrawer()->findChildren<QFrame *>(QStringLiteral("taskCard"))) {
            shownIds << taskCard->property("taskId").toString();
            titles << taskCard->findChild<QLabel *>(QStringLiteral("taskTitle"))->text();
        }
        QCOMPARE(shownIds, ids.mid(0, 50));
        QCOMPARE(titles.first(), QStringLiteral("task 119"));
        QCOMPARE(titles.last(), QStringLiteral("task 70"));
        QTRY_COMPARE(labelTexts(m_panels->taskDrawer(), QStringLiteral("drawerMeta")).first(),
                     QStringLiteral("进行中 115 · 记录 120"));
        QCOMPARE(tool("topTool_tasks")->text(), QStringLiteral("任务中心 115"));
    }

    void cardShowsStateCountsAndDetail()
    {
        const QString id = m_center->createTask(QStringLiteral("file_distribution"),
                                                QStringLiteral("发送文件"), serialsFrom(1, 4));
        m_center->updateDevice(id, "phone01", TaskState::Succeeded, 100, QString());
        m_center->updateDevice(id, "phone02", TaskState::Failed, 40, QStringLiteral("no space"));
        m_center->updateDevice(id, "phone03", TaskState::Running, 20, QString());
        openTasks();
        QFrame *taskCard = card(id);
        QVERIFY(taskCard);
        QCOMPARE(taskCard->property("taskState").toInt(), int(TaskState::Running));
        auto *state = taskCard->findChild<QLabel *>(QStringLiteral("taskStateRunning"));
        QVERIFY(state);
        QCOMPARE(state->text(), QStringLiteral("● ") + TaskCenter::stateName(TaskState::Running));
        QCOMPARE(state->accessibleName(),
                 QStringLiteral("任务状态：") + TaskCenter::stateName(TaskState::Running));
        QCOMPARE(taskCard->findChild<QProgressBar *>("taskCardProgress")->value(), 40);
        QCOMPARE(taskCard->findChild<QLabel *>("taskCardSummary")->text(),
                 QStringLiteral("4 台 · 成功 1 · 失败 1 · 执行中 1"));
        QCOMPARE(taskCard->findChild<QLabel *>("taskCardDetail")->text(),
                 QStringLiteral("任务 #%1 · %2")
                     .arg(TaskCenter::shortId(id),
                          m_center->task(id).createdAt.toString(QStringLiteral("MM-dd HH:mm"))));
    }

    void stateLabelNames_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("name");
        QTest::newRow("waiting") << int(TaskState::Waiting) << "taskStateRunning";
        QTest::newRow("succeeded") << int(TaskState::Succeeded) << "taskStateSuccess";
        QTest::newRow("partly") << int(TaskState::PartiallyFailed) << "taskStateWarning";
        QTest::newRow("failed") << int(TaskState::Failed) << "taskStateFailure";
        QTest::newRow("cancelled") << int(TaskState::Cancelled) << "taskStateNeutral";
    }
    void stateLabelNames()
    {
        QFETCH(int, state);
        QFETCH(QString, name);
        const QString id = m_center->createTask(QStringLiteral("wifi-scan"), QStringLiteral("scan"),
                                                QStringList());
        m_center->setTaskState(id, state);
        openTasks();
        QVERIFY(card(id)->findChild<QLabel *>(name));
    }

    void resultsComeInPagesOfTwenty()
    {
        const QString id = m_center->createTask(QStringLiteral("text"), QStringLiteral("文本"),
                                                serialsFrom(1, 45));
        openTasks();
        QWidget *area = openResults(card(id));
        QVERIFY(!area->isHidden());
        QCOMPARE(card(id)->findChild<QPushButton *>("secondaryButton")->text(),
                 QStringLiteral("收起设备结果"));
        QCOMPARE(pageLabel(area), QStringLiteral("第 1/3 页 · 45 台"));
        QVERIFY(!pageButton(area, "taskDevicePreviousPage")->isEnabled());
        QVERIFY(pageButton(area, "taskDeviceNextPage")->isEnabled());
        QCOMPARE(rows(area).size(), 20);
        const QString waiting = TaskCenter::stateName(TaskState::Waiting);
        QCOMPARE(rows(area).first(), QStringLiteral("phone01 · %1 · 0%").arg(waiting));

        pageButton(area, "taskDeviceNextPage")->click();
        pageButton(area, "taskDeviceNextPage")->click();
        QCOMPARE(pageLabel(area), QStringLiteral("第 3/3 页 · 45 台"));
        QVERIFY(!pageButton(area, "taskDeviceNextPage")->isEnabled());
        QVERIFY(pageButton(area, "taskDevicePreviousPage")->isEnabled());
        QStringList expected;
        for (const QString &serial : serialsFrom(41, 5)) {
            expected << QStringLiteral("%1 · %2 · 0%").arg(serial, waiting);
        }
        QCOMPARE(rows(area), expected);
        // A page past the end shows the last one.
        area->setProperty("taskDevicePage", 9);
        pageButton(area, "taskDevicePreviousPage")->click();
        QCOMPARE(pageLabel(area), QStringLiteral("第 3/3 页 · 45 台"));

        card(id)->findChild<QPushButton *>("secondaryButton")->click();
        QVERIFY(area->isHidden());
        QCOMPARE(card(id)->findChild<QPushButton *>("secondaryButton")->text(),
                 QStringLiteral("查看设备结果"));
    }

    void pageMath()
    {
        QCOMPARE(WorkbenchToolPanels::pageCount(0), 0);
        QCOMPARE(WorkbenchToolPanels::pageCount(20), 1);
        QCOMPARE(WorkbenchToolPanels::pageCount(21), 2);
        QCOMPARE(WorkbenchToolPanels::clampPage(5, 0), 0);
        QCOMPARE(WorkbenchToolPanels::clampPage(-1, 45), 0);
        QCOMPARE(WorkbenchToolPanels::clampPage(7, 45), 2);
    }

    void taskWithoutRows_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("progress");
        QTest::newRow("succeeded") << int(TaskState::Succeeded) << 100;
        QTest::newRow("failed") << int(TaskState::Failed) << 0;
    }
    void taskWithoutRows()
    {
        QFETCH(int, state);
        QFETCH(int, progress);
        const QString id = m_center->createTask(QStringLiteral("wifi-scan"), QStringLiteral("扫描"),
                                                QStringList());
        m_center->setTaskState(id, state, QStringLiteral("found 3"));
        openTasks();
        QCOMPARE(card(id)->findChild<QProgressBar *>("taskCardProgress")->value(), progress);
        QCOMPARE(card(id)->findChild<QLabel *>("taskCardSummary")->text(),
                 QStringLiteral("0 台 · 成功 0 · 失败 0 · 执行中 0"));
        QCOMPARE(card(id)->findChild<QLabel *>("taskCardDetail")->text(),
                 QStringLiteral("found 3"));
        QWidget *area = openResults(card(id));
        QCOMPARE(pageLabel(area), QStringLiteral("第 1/1 页 · 0 台"));
        QVERIFY(!pageButton(area, "taskDeviceNextPage")->isEnabled());
        QCOMPARE(rows(area), QStringList({"此任务没有逐设备结果。"}));
    }

    void progressUpdatesInPlaceStateChangesRebuild()
    {
        const QString id = m_center->createTask(QStringLiteral("script"), QStringLiteral("脚本"),
                                                serialsFrom(1, 2));
        const QString other =
            m_center->createTask(QStringLiteral("adb"), QStringLiteral("adb"), serialsFrom(5, 1));
        m_center->updateDevice(id, "phone01", TaskState::Running, 10, QStringLiteral("start"));
        openTasks();
        QPointer<QFrame> first = card(id);
        QPointer<QFrame> neighbour = card(other);
        QWidget *area = openResults(first);
        QSignalSpy changed(m_center.get(), &TaskCenter::taskChanged);

        m_center->updateDevice(id, "phone01", TaskState::Running, 60, QStringLiteral("half"));
        QTRY_COMPARE(card(id)->findChild<QProgressBar *>("taskCardProgress")->value(), 30);
        QCOMPARE(card(id), first.data());
        QVERIFY(!area->isHidden());
        QCOMPARE(
            rows(area).first(),
            QStringLiteral("phone01 · %1 · 60%").arg(TaskCenter::stateName(TaskState::Running)));
        QCoreApplication::processEvents();
        QVERIFY(first && neighbour);

        m_center->updateDevice(id, "phone01", TaskState::Succeeded, 100, QString());
        m_center->updateDevice(id, "phone02", TaskState::Succeeded, 100, QString());
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!neighbour);
        QFrame *rebuilt = card(id);
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->property("taskState").toInt(), int(TaskState::Succeeded));
        QVERIFY(rebuilt->findChild<QWidget *>("taskDeviceDetails")->isHidden());
        QVERIFY(changed.count() >= 2);
    }

    void changesWhileClosedOnlyUpdateTheBadge()
    {
        const QString id =
            m_center->createTask(QStringLiteral("adb"), QStringLiteral("adb"), serialsFrom(1, 1));
        openTasks();
        QPointer<QFrame> before = card(id);
        tool("topTool_tasks")->click();
        QVERIFY(m_panels->taskDrawer()->isHidden());
        m_center->createTask(QStringLiteral("adb"), QStringLiteral("second"), serialsFrom(2, 1));
        QTRY_COMPARE(tool("topTool_tasks")->text(), QStringLiteral("任务中心 2"));
        QCoreApplication::processEvents();
        QVERIFY(before);
        QCOMPARE(m_panels->taskCards().size(), 1);
        openTasks();
        QCOMPARE(m_panels->taskCards().size(), 2);
    }

    void buttonsByStateAndRetryability_data()
    {
        QTest::addColumn<int>("failedRows");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<bool>("retryable");
        QTest::addColumn<QStringList>("buttons");
        const QString details = QStringLiteral("查看设备结果");
        QTest::newRow("waiting") << 0 << false << true << QStringList({details, "取消"});
        QTest::newRow("running, a failed row")
            << 1 << false << true << QStringList({details, "仅重试失败设备", "取消"});
        QTest::newRow("running, not retryable")
            << 1 << false << false << QStringList({details, "取消"});
        QTest::newRow("finished with failures")
            << 1 << true << true << QStringList({details, "仅重试失败设备"});
        QTest::newRow("finished, not retryable") << 1 << true << false << QStringList({details});
        QTest::newRow("succeeded") << 0 << true << true << QStringList({details});
    }
    void buttonsByStateAndRetryability()
    {
        QFETCH(int, failedRows);
        QFETCH(bool, finish);
        QFETCH(bool, retryable);
        QFETCH(QStringList, buttons);
        const QString id = m_center->createTask(QStringLiteral("file_distribution"),
                                                QStringLiteral("files"), serialsFrom(1, 3));
        m_center->setRetryable(id, retryable);
        if (failedRows > 0) {
            m_center->updateDevice(id, "phone01", TaskState::Failed, 100, QStringLiteral("x"));
            m_center->updateDevice(id, "phone02", TaskState::Running, 50, QString());
        }
        if (finish) {
            for (const QString &serial : serialsFrom(failedRows + 1, 3 - failedRows)) {
                m_center->updateDevice(id, serial, TaskState::Succeeded, 100, QString());
            }
        }
        openTasks();
        QCOMPARE(buttonTexts(card(id)), buttons);
    }

    void cancelAndRetryReachTheTaskCenter()
    {
        const QString id =
            m_center->createTask(QStringLiteral("text"), QStringLiteral("text"), serialsFrom(1, 2));
        m_center->setRetryable(id, true);
        m_center->updateDevice(id, "phone01", TaskState::Failed, 100, QStringLiteral("offline"));
        m_center->updateDevice(id, "phone02", TaskState::Succeeded, 100, QString());
        QSignalSpy retried(m_center.get(), &TaskCenter::retryRequested);
        openTasks();
        QPushButton *retry = nullptr;
        for (QPushButton *button : card(id)->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("仅重试失败设备")) {
                retry = button;
            }
        }
        QVERIFY(retry);
        retry->click();
        QCOMPARE(retried.count(), 1);
        QCOMPARE(retried.first().at(1).toStringList(), QStringList({"phone01"}));
        QCOMPARE(m_center->task(id).state, int(TaskState::Waiting));
        QTRY_COMPARE(card(id) ? card(id)->property("taskState").toInt() : -1,
                     int(TaskState::Waiting));

        QSignalSpy cancelled(m_center.get(), &TaskCenter::cancelRequested);
        QPushButton *cancel = card(id)->findChild<QPushButton *>(QStringLiteral("dangerButton"));
        QVERIFY(cancel);
        cancel->click();
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(m_center->task(id).state, int(TaskState::Cancelled));
        QTRY_VERIFY(card(id) && card(id)->findChild<QLabel *>(QStringLiteral("taskStateNeutral")));
        QVERIFY(!card(id)->findChild<QPushButton *>(QStringLiteral("dangerButton")));
    }

    void outsideTextsShowAsWritten()
    {
        const QString path = m_root.filePath(QStringLiteral("task-history.json"));
        TaskRecord task;
        task.id = QStringLiteral("0123456789abcdef");
        task.type = QStringLiteral("adb");
        task.title = QStringLiteral("<b>x</b>");
        task.detail = QStringLiteral("<i>detail</i>");
        task.state = TaskState::Succeeded;
        task.createdAt = QDateTime::currentDateTime();
        TaskDeviceResult unnamed;
        unnamed.serial = QStringLiteral("10.0.0.7:5555");
        unnamed.state = TaskState::Succeeded;
        unnamed.progress = 100;
        TaskDeviceResult named = unnamed;
        named.serial = QStringLiteral("usb1");
        named.displayName = QStringLiteral("<u>phone</u>");
        named.message = QStringLiteral("<a href='x'>link</a>");
        task.devices = {unnamed, named};
        task.reindex();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TaskHistoryFile::toJson({task}));
        file.close();
        resetCenter(path);

        openTasks();
        QFrame *taskCard = card(task.id);
        QVERIFY(taskCard);
        auto *title = taskCard->findChild<QLabel *>(QStringLiteral("taskTitle"));
        QCOMPARE(title->text(), QStringLiteral("<b>x</b>"));
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(taskCard->findChild<QLabel *>("taskCardDetail")->textFormat(), Qt::PlainText);
        QWidget *area = openResults(taskCard);
        const QList<QLabel *> labels =
            area->findChild<QWidget *>(QStringLiteral("taskDeviceDetailRows"))
                ->findChildren<QLabel *>(QStringLiteral("drawerMeta"));
        QCOMPARE(labels.size(), 2);
        const QString done = TaskCenter::stateName(TaskState::Succeeded);
        QCOMPARE(labels.at(0)->text(), QStringLiteral("10.0.0.7:5555 · %1 · 100%").arg(done));
        QCOMPARE(labels.at(0)->toolTip(), QStringLiteral("10.0.0.7:5555"));
        QCOMPARE(labels.at(1)->text(), QStringLiteral("<u>phone</u> · %1 · 100%").arg(done));
        QCOMPARE(labels.at(1)->textFormat(), Qt::PlainText);
        QVERIFY(labels.at(1)->toolTip().contains(QStringLiteral("&lt;a href=")));
        QVERIFY(!labels.at(1)->toolTip().contains(QStringLiteral("<a ")));
    }

    void accountDrawerReadsTheEmailOnEveryOpen()
    {
        QFrame *drawer = m_panels->accountDrawer();
        QCOMPARE(drawer->objectName(), QStringLiteral("stage4AccountDrawer"));
        QCOMPARE(drawer->accessibleName(), QStringLiteral("账号与授权面板"));
        Config::instance()->setNewSetting(QStringLiteral("backendEmail"), QString());
        m_backend->loadSession();
        tool("topTool_account")->click();
        QStringList sections = labelTexts(drawer, QStringLiteral("drawerSection"));
        QCOMPARE(sections, QStringList({"邮箱账号", "本机授权", "关于客户端"}));
        QCOMPARE(labelTexts(drawer, QStringLiteral("drawerBody")).first(),
                 QStringLiteral("客户首次使用时在客户端注册邮箱并验证，之后用邮箱和密码登录。"
                                "免费使用，不需要激活码。"));
        tool("topTool_account")->click();

        for (const QString &email :
             {QStringLiteral("ops@example.com"), QStringLiteral("second@example.com")}) {
            Config::instance()->setNewSetting(QStringLiteral("backendEmail"), email);
            m_backend->loadSession();
            tool("topTool_account")->click();
            QVERIFY(!drawer->isHidden());
            QCOMPARE(labelTexts(drawer, QStringLiteral("drawerSection")).first(),
                     QStringLiteral("已登录邮箱"));
            QCOMPARE(labelTexts(drawer, QStringLiteral("drawerBody")).first(),
                     email
                         + QStringLiteral(
                             "\n当前电脑已自动登记到此邮箱账号。设备和应用数据按账号隔离。"));
            tool("topTool_account")->click();
        }
        Config::instance()->setNewSetting(QStringLiteral("backendEmail"), QString());
        m_backend->loadSession();
    }

    void versionIsTheProgramsOwn()
    {
        const QString version = shortenedVersion(QStringLiteral(VANTU_VERSION));
        auto *label = m_panels->toolBar()->findChild<QLabel *>(QStringLiteral("stage4Version"));
        QCOMPARE(label->text(), version);
        QCOMPARE(label->accessibleName(), QStringLiteral("版本 ") + version);
        const QString about =
            labelTexts(m_panels->accountDrawer(), QStringLiteral("drawerBody")).last();
        const QString architecture = QSysInfo::currentCpuArchitecture();
        QVERIFY2(about.startsWith(QStringLiteral("Vellora %1 · Linux %2\n灰白商务工作台 · Release ")
                                      .arg(version, architecture)),
                 qPrintable(about));
        QVERIFY(about.endsWith(QLatin1String("x64")) || about.endsWith(QLatin1String("arm64")));

        QCoreApplication::setApplicationVersion(QStringLiteral("  "));
        QCOMPARE(WorkbenchToolPanels::displayedVersion(), QStringLiteral("0.0.8.0"));
        QCoreApplication::setApplicationVersion(QStringLiteral(" 2.3.4 "));
        QCOMPARE(WorkbenchToolPanels::displayedVersion(), QStringLiteral("2.3.4"));
        applyApplicationVersion(QStringLiteral(VANTU_VERSION));
    }
};

QTEST_MAIN(TestWorkbenchDrawers)
#include "tst_workbenchdrawers.moc"
