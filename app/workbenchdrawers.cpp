// The task-center and account drawers of WorkbenchToolPanels.

#include "app/workbenchtoolpanels.h"

#include "backend/backendclient.h"
#include "backend/backendendpoint.h"
#include "batch/taskcenter.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSysInfo>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int drawerMargins[4] = {14, 12, 14, 14};
constexpr int drawerSpacingPx = 10;
constexpr int drawerCardMargins[4] = {11, 9, 11, 9};
constexpr int drawerCardSpacingPx = 4;
constexpr int taskListSpacingPx = 8;
constexpr int taskCardMargins[4] = {10, 9, 10, 9};
constexpr int taskCardSpacingPx = 6;
constexpr int resultAreaMargins[4] = {0, 2, 0, 0};
constexpr int resultAreaSpacingPx = 4;
constexpr int resultRowsMargins[4] = {6, 4, 6, 4};
constexpr int resultRowsSpacingPx = 3;
constexpr int progressMaximum = 100;
const QString createdAtFormat = QStringLiteral("MM-dd HH:mm");

const char *const taskIdProperty = "taskId";
const char *const taskStateProperty = "taskState";
const char *const taskPageProperty = "taskDevicePage";

void setMargins(QLayout *layout, const int (&margins)[4])
{
    layout->setContentsMargins(margins[0], margins[1], margins[2], margins[3]);
}

// Texts that come from phones, adb output or the backend are shown as written.
QLabel *plainLabel(const QString &text, const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

// A tool tip shows rich text when the text looks like it; outside texts must not.
QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

// Deletes every item of a layout, its widgets later (they may be the sender of the running call).
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

const char *stateObjectName(int state)
{
    switch (state) {
    case TaskState::Waiting:
    case TaskState::Running:
        return "taskStateRunning";
    case TaskState::Succeeded:
        return "taskStateSuccess";
    case TaskState::PartiallyFailed:
        return "taskStateWarning";
    case TaskState::Failed:
        return "taskStateFailure";
    default:
        return "taskStateNeutral";
    }
}

bool isActiveState(int state)
{
    return state == TaskState::Waiting || state == TaskState::Running;
}

struct RowCounts
{
    int total = 0;
    int succeeded = 0;
    int failed = 0;
    int running = 0;
    qint64 progressSum = 0;
};

RowCounts countRows(const TaskRecord &task)
{
    RowCounts counts;
    for (const TaskDeviceResult &row : task.devices) {
        ++counts.total;
        if (row.state == TaskState::Succeeded) {
            ++counts.succeeded;
        } else if (row.state == TaskState::PartiallyFailed || row.state == TaskState::Failed) {
            ++counts.failed;
        } else if (row.state == TaskState::Running) {
            ++counts.running;
        }
        counts.progressSum += std::clamp(row.progress, 0, progressMaximum);
    }
    return counts;
}

} // namespace

void WorkbenchToolPanels::setBackendClient(BackendClient *client)
{
    m_backendClient = client;
}

QFrame *WorkbenchToolPanels::makeDrawerFrame(const char *objectName, const QString &accessibleName)
{
    // A frameless tool window of the main window's, so that it can come above the program's
    // other tool windows (the ADB console, the scan window) that lie over the same place. It
    // opens without taking the keyboard from the main window.
    auto *drawer = new QFrame(m_mainWindow, Qt::Tool | Qt::FramelessWindowHint);
    drawer->setAttribute(Qt::WA_ShowWithoutActivating);
    drawer->installEventFilter(this);
    drawer->setProperty("stage4Drawer", true);
    drawer->setObjectName(QLatin1String(objectName));
    drawer->setAccessibleName(accessibleName);
    auto *layout = new QVBoxLayout(drawer);
    setMargins(layout, drawerMargins);
    layout->setSpacing(drawerSpacingPx);
    return drawer;
}

QBoxLayout *WorkbenchToolPanels::addDrawerHeader(QFrame *drawer, const QString &title,
                                                 const QString &meta,
                                                 const QString &closeAccessibleName,
                                                 QLabel **metaLabel)
{
    auto *header = new QHBoxLayout();
    header->addWidget(plainLabel(title, "drawerTitle", drawer));
    header->addStretch();
    QLabel *metaText = plainLabel(meta, "drawerMeta", drawer);
    header->addWidget(metaText);
    auto *close = new QPushButton(tr("关闭"), drawer);
    close->setAccessibleName(closeAccessibleName);
    connect(close, &QPushButton::clicked, this, &WorkbenchToolPanels::closeDrawers);
    header->addWidget(close);
    auto *layout = static_cast<QBoxLayout *>(drawer->layout());
    layout->addLayout(header);
    if (metaLabel) {
        *metaLabel = metaText;
    }
    return layout;
}

QFrame *WorkbenchToolPanels::makeDrawerCard(QWidget *parent, const QString &section,
                                            const QString &body)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("drawerCard"));
    auto *layout = new QVBoxLayout(card);
    setMargins(layout, drawerCardMargins);
    layout->setSpacing(drawerCardSpacingPx);
    layout->addWidget(plainLabel(section, "drawerSection", card));
    QLabel *bodyLabel = plainLabel(body, "drawerBody", card);
    bodyLabel->setWordWrap(true);
    layout->addWidget(bodyLabel);
    return card;
}

QFrame *WorkbenchToolPanels::buildTaskDrawer()
{
    QFrame *drawer = makeDrawerFrame("stage4TaskDrawer", tr("任务中心面板"));
    QBoxLayout *layout = addDrawerHeader(drawer, tr("任务中心"), tr("本地任务队列"),
                                         tr("关闭任务中心"), &m_taskMetaLabel);

    auto *scroll = new QScrollArea(drawer);
    scroll->setObjectName(QStringLiteral("taskCenterScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    m_taskListLayout = new QVBoxLayout(inner);
    m_taskListLayout->setContentsMargins(0, 0, 0, 0);
    m_taskListLayout->setSpacing(taskListSpacingPx);
    m_taskListLayout->addStretch();
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);

    TaskCenter *center = taskCenter();
    connect(center, &TaskCenter::taskChanged, this, &WorkbenchToolPanels::refreshTaskCard);
    connect(center, &TaskCenter::changed, this, &WorkbenchToolPanels::updateTaskBadge);
    rebuildTaskList(); // m_taskDrawer is not set yet, so this builds
    drawer->hide();
    return drawer;
}

void WorkbenchToolPanels::updateTaskBadge()
{
    TaskCenter *center = taskCenter();
    const int active = center->activeTaskCount();
    if (m_taskMetaLabel) {
        m_taskMetaLabel->setText(tr("进行中 %1 · 记录 %2").arg(active).arg(center->tasks().size()));
    }
    if (m_tasksButton) {
        m_tasksButton->setText(active == 0 ? tr("任务中心") : tr("任务中心 %1").arg(active));
    }
}

void WorkbenchToolPanels::rebuildTaskList()
{
    if (!m_taskListLayout) {
        return;
    }
    updateTaskBadge();
    const QVector<TaskRecord> tasks = taskCenter()->tasks();
    if (m_taskDrawer && m_taskDrawer->isHidden()) {
        return;
    }
    m_taskCards.clear();
    clearLayout(m_taskListLayout);
    QWidget *list = m_taskListLayout->parentWidget();
    if (tasks.isEmpty()) {
        m_taskListLayout->addWidget(
            makeDrawerCard(list, tr("当前没有任务"),
                           tr("文件、APK、ADB、文本和脚本操作会在这里统一展示逐设备结果。")));
    }
    const int shown = std::min(int(tasks.size()), maxTaskCards);
    for (int i = 0; i < shown; ++i) {
        QFrame *card = makeTaskCard(tasks.at(i), list);
        m_taskListLayout->addWidget(card);
        m_taskCards.insert(tasks.at(i).id, card);
    }
    m_taskListLayout->addStretch();
}

QFrame *WorkbenchToolPanels::makeTaskCard(const TaskRecord &task, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("taskCard"));
    card->setProperty(taskIdProperty, task.id);
    card->setProperty(taskStateProperty, task.state);
    auto *layout = new QVBoxLayout(card);
    setMargins(layout, taskCardMargins);
    layout->setSpacing(taskCardSpacingPx);

    auto *header = new QHBoxLayout();
    header->addWidget(plainLabel(task.title, "taskTitle", card), 1);
    const QString stateName = TaskCenter::stateName(task.state);
    QLabel *state =
        plainLabel(QStringLiteral("● %1").arg(stateName), stateObjectName(task.state), card);
    state->setAccessibleName(tr("任务状态：%1").arg(stateName));
    header->addWidget(state);
    layout->addLayout(header);

    auto *progress = new QProgressBar(card);
    progress->setObjectName(QStringLiteral("taskCardProgress"));
    progress->setRange(0, progressMaximum);
    progress->setTextVisible(false);
    layout->addWidget(progress);
    layout->addWidget(plainLabel(QString(), "taskCardSummary", card));
    QLabel *detail = plainLabel(QString(), "taskCardDetail", card);
    detail->setWordWrap(true);
    layout->addWidget(detail);

    auto *detailsButton = new QPushButton(tr("查看设备结果"), card);
    detailsButton->setObjectName(QStringLiteral("secondaryButton"));
    detailsButton->setAccessibleName(tr("查看任务逐设备结果"));
    layout->addWidget(detailsButton, 0, Qt::AlignRight);
    QWidget *results = makeResultArea(task, card);
    layout->addWidget(results);
    connect(detailsButton, &QPushButton::clicked, this,
            [this, results, detailsButton] { toggleTaskDeviceDetails(results, detailsButton); });

    const RowCounts counts = countRows(task);
    const bool retry = counts.failed > 0 && taskCenter()->isRetryable(task.id);
    const bool cancel = isActiveState(task.state);
    if (retry || cancel) {
        auto *buttons = new QHBoxLayout();
        buttons->addStretch();
        const QString id = task.id;
        if (retry) {
            auto *button = new QPushButton(tr("仅重试失败设备"), card);
            button->setObjectName(QStringLiteral("secondaryButton"));
            connect(button, &QPushButton::clicked, this,
                    [this, id] { taskCenter()->retryFailed(id); });
            buttons->addWidget(button);
        }
        if (cancel) {
            auto *button = new QPushButton(tr("取消"), card);
            button->setObjectName(QStringLiteral("dangerButton"));
            connect(button, &QPushButton::clicked, this,
                    [this, id] { taskCenter()->cancelTask(id); });
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
    }
    fillTaskCard(card, task);
    return card;
}

void WorkbenchToolPanels::fillTaskCard(QFrame *card, const TaskRecord &task)
{
    const RowCounts counts = countRows(task);
    if (auto *progress = card->findChild<QProgressBar *>(QStringLiteral("taskCardProgress"))) {
        int value = 0;
        if (counts.total > 0) {
            value = int(counts.progressSum / counts.total);
        } else if (task.state == TaskState::Succeeded) {
            value = progressMaximum;
        }
        progress->setValue(value);
    }
    if (auto *summary = card->findChild<QLabel *>(QStringLiteral("taskCardSummary"))) {
        summary->setText(tr("%n 台 · 成功 %1 · 失败 %2 · 执行中 %3", nullptr, counts.total)
                             .arg(counts.succeeded)
                             .arg(counts.failed)
                             .arg(counts.running));
    }
    if (auto *detail = card->findChild<QLabel *>(QStringLiteral("taskCardDetail"))) {
        detail->setText(
            !task.detail.isEmpty()
                ? task.detail
                : tr("任务 #%1 · %2")
                      .arg(TaskCenter::shortId(task.id), task.createdAt.toString(createdAtFormat)));
    }
}

QWidget *WorkbenchToolPanels::makeResultArea(const TaskRecord &task, QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("taskDeviceDetails"));
    area->setProperty(taskIdProperty, task.id);
    area->setProperty(taskPageProperty, 0);
    auto *layout = new QVBoxLayout(area);
    setMargins(layout, resultAreaMargins);
    layout->setSpacing(resultAreaSpacingPx);

    auto *pager = new QHBoxLayout();
    pager->addWidget(plainLabel(QString(), "taskDevicePageLabel", area), 1);
    const struct
    {
        QString text;
        const char *name;
        QString accessibleName;
        int delta;
    } steps[] = {
        {tr("上一页"), "taskDevicePreviousPage", tr("上一页设备结果"), -1},
        {tr("下一页"), "taskDeviceNextPage", tr("下一页设备结果"), 1},
    };
    for (const auto &step : steps) {
        auto *button = new QToolButton(area);
        button->setText(step.text);
        button->setObjectName(QLatin1String(step.name));
        button->setAccessibleName(step.accessibleName);
        const int delta = step.delta;
        connect(button, &QToolButton::clicked, this,
                [this, area, delta] { stepTaskDevicePage(area, delta); });
        pager->addWidget(button);
    }
    layout->addLayout(pager);

    auto *rows = new QWidget(area);
    rows->setObjectName(QStringLiteral("taskDeviceDetailRows"));
    auto *rowsLayout = new QVBoxLayout(rows);
    setMargins(rowsLayout, resultRowsMargins);
    rowsLayout->setSpacing(resultRowsSpacingPx);
    layout->addWidget(rows);
    area->hide();
    return area;
}

void WorkbenchToolPanels::stepTaskDevicePage(QWidget *resultArea, int delta)
{
    resultArea->setProperty(taskPageProperty,
                            resultArea->property(taskPageProperty).toInt() + delta);
    showTaskDevicePage(resultArea,
                       taskCenter()->task(resultArea->property(taskIdProperty).toString()));
}

void WorkbenchToolPanels::toggleTaskDeviceDetails(QWidget *resultArea, QAbstractButton *button)
{
    const bool show = resultArea->isHidden();
    resultArea->setVisible(show);
    if (!show) {
        button->setText(tr("查看设备结果"));
        return;
    }
    button->setText(tr("收起设备结果"));
    showTaskDevicePage(resultArea,
                       taskCenter()->task(resultArea->property(taskIdProperty).toString()));
}

void WorkbenchToolPanels::showTaskDevicePage(QWidget *resultArea, const TaskRecord &task)
{
    const int rowCount = int(task.devices.size());
    const int pages = std::max(pageCount(rowCount), 1);
    const int page = clampPage(resultArea->property(taskPageProperty).toInt(), rowCount);
    resultArea->setProperty(taskPageProperty, page);

    if (auto *label = resultArea->findChild<QLabel *>(QStringLiteral("taskDevicePageLabel"))) {
        label->setText(tr("第 %1/%2 页 · %n 台", nullptr, rowCount).arg(page + 1).arg(pages));
    }
    if (auto *previous =
            resultArea->findChild<QToolButton *>(QStringLiteral("taskDevicePreviousPage"))) {
        previous->setEnabled(page > 0);
    }
    if (auto *next = resultArea->findChild<QToolButton *>(QStringLiteral("taskDeviceNextPage"))) {
        next->setEnabled(page + 1 < pages);
    }
    auto *rows = resultArea->findChild<QWidget *>(QStringLiteral("taskDeviceDetailRows"));
    if (!rows || !rows->layout()) {
        return;
    }
    clearLayout(rows->layout());
    if (rowCount == 0) {
        rows->layout()->addWidget(plainLabel(tr("此任务没有逐设备结果。"), "drawerMeta", rows));
        return;
    }
    const int end = std::min(rowCount, (page + 1) * rowsPerPage);
    for (int i = page * rowsPerPage; i < end; ++i) {
        const TaskDeviceResult &row = task.devices.at(i);
        const QString name = row.displayName.isEmpty() ? row.serial : row.displayName;
        QLabel *label = plainLabel(QStringLiteral("%1 · %2 · %3%")
                                       .arg(name, TaskCenter::stateName(row.state))
                                       .arg(std::clamp(row.progress, 0, progressMaximum)),
                                   "drawerMeta", rows);
        label->setToolTip(plainToolTip(row.message.isEmpty() ? row.serial : row.message));
        rows->layout()->addWidget(label);
    }
}

void WorkbenchToolPanels::refreshTaskCard(const QString &taskId)
{
    if (!m_taskDrawer || m_taskDrawer->isHidden()) {
        return;
    }
    QFrame *card = m_taskCards.value(taskId);
    const TaskRecord task = taskCenter()->task(taskId);
    if (!card || task.id.isEmpty() || card->property(taskStateProperty).toInt() != task.state) {
        rebuildTaskList();
        return;
    }
    fillTaskCard(card, task);
    auto *results = card->findChild<QWidget *>(QStringLiteral("taskDeviceDetails"));
    if (results && !results->isHidden()) {
        showTaskDevicePage(results, task);
    }
}

QFrame *WorkbenchToolPanels::buildAccountDrawer()
{
    QFrame *drawer = makeDrawerFrame("stage4AccountDrawer", tr("账号与授权面板"));
    QBoxLayout *layout =
        addDrawerHeader(drawer, tr("账号与授权"), tr("邮箱账号"), tr("关闭账号与授权"), nullptr);

    QFrame *account = makeDrawerCard(drawer, QString(), QString());
    m_accountSection = account->findChild<QLabel *>(QStringLiteral("drawerSection"));
    m_accountBody = account->findChild<QLabel *>(QStringLiteral("drawerBody"));
    layout->addWidget(account);
    refreshAccountCard();

    layout->addWidget(
        makeDrawerCard(drawer, tr("本机授权"),
                       tr("客户端使用独立 Token 连接后台，定时发送心跳并同步设备和应用清单。")));
    layout->addWidget(
        makeDrawerCard(drawer, tr("关于客户端"),
                       tr("Vellora %1 · Linux %2\n灰白商务工作台 · Release %3")
                           .arg(displayedVersion(), QSysInfo::currentCpuArchitecture(),
                                backendendpoint::clientPlatform().architecture)));
    layout->addStretch();
    drawer->hide();
    return drawer;
}

void WorkbenchToolPanels::refreshAccountCard()
{
    if (!m_accountSection || !m_accountBody) {
        return;
    }
    BackendClient *client = m_backendClient ? m_backendClient.data() : BackendClient::instance();
    const QString email = client ? client->email().trimmed() : QString();
    if (!email.isEmpty()) {
        m_accountSection->setText(tr("已登录邮箱"));
        m_accountBody->setText(
            tr("%1\n当前电脑已自动登记到此邮箱账号。设备和应用数据按账号隔离。").arg(email));
    } else {
        m_accountSection->setText(tr("邮箱账号"));
        m_accountBody->setText(tr("客户首次使用时在客户端注册邮箱并验证，之后用邮箱和密码登录。"
                                  "免费使用，不需要激活码。"));
    }
}
