#include "batch/scheduledtaskdialog.h"

#include "widgets/namedlabel.h"
#include "widgets/vxmsgbox.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Column { NameColumn, TypeColumn, TimeColumn, RepeatColumn, DevicesColumn, StateColumn };
constexpr int columnCount = 6;

// The calendar pop-up's size bounds on the available area.
constexpr int fallbackScreenWidth = 1280;
constexpr int fallbackScreenHeight = 720;
constexpr int calendarMinWidth = 300;
constexpr int calendarMinHeight = 240;
constexpr int calendarWidthCap = 360;
constexpr int calendarHeightCap = 280;
constexpr int calendarMaxWidth = 380;
constexpr int calendarMaxHeight = 300;
constexpr int calendarScreenMarginPx = 32;

void sizeCalendar(QCalendarWidget *calendar)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableGeometry().size()
                              : QSize(fallbackScreenWidth, fallbackScreenHeight);
    const QFontMetrics metrics(calendar->font());
    const int cellWidth =
        std::max(metrics.horizontalAdvance(ScheduledTaskDialog::tr("周三")) + 18, 36);
    const int cellHeight = std::max(metrics.height() + 10, 28);
    const int minWidth =
        std::max(calendarMinWidth,
                 std::min(std::min(area.width() / 2, calendarWidthCap), 7 * cellWidth + 20));
    const int minHeight =
        std::max(calendarMinHeight,
                 std::min(std::min(area.height() / 2, calendarHeightCap), 6 * cellHeight + 76));
    calendar->setMinimumSize(minWidth, minHeight);
    calendar->setMaximumSize(std::min(area.width() - calendarScreenMarginPx, calendarMaxWidth),
                             std::min(area.height() - calendarScreenMarginPx, calendarMaxHeight));
    calendar->setGridVisible(false);
}

} // namespace

ScheduledTaskDialog::ScheduledTaskDialog(TickedSerials tickedSerials, QWidget *parent,
                                         const QString &filePath, ScheduledTaskList::Clock clock)
    : vxDialog(parent)
    , m_tickedSerials(std::move(tickedSerials))
{
    setObjectName(QStringLiteral("scheduledTaskDialog"));
    setWindowTitle(tr("定时任务"));
    setAccessibleName(tr("定时任务窗口"));
    setupToolWindow(nullptr, QStringLiteral("scheduledTaskDialog"), false, defaultWidthPx,
                    defaultHeightPx);
    setProperty("workbenchDialog", true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    layout->addWidget(namedLabel(tr("定时任务"), "dialogTitle", this));
    auto *note = namedLabel(tr("创建一次性、每天或每周任务。任务到点后对创建时选中的设备执行。"),
                            "mutedLabel", this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *inputs = new QHBoxLayout;
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(tr("任务名称"));
    m_type = new QComboBox(this);
    m_type->addItem(tr("ADB 命令"), QStringLiteral("adb"));
    m_type->addItem(tr("文本分发"), QStringLiteral("text"));
    m_type->addItem(tr("运行脚本"), QStringLiteral("script"));
    m_repeat = new QComboBox(this);
    m_repeat->setAccessibleName(tr("重复规则"));
    m_repeat->addItem(tr("仅一次"), QStringLiteral("once"));
    m_repeat->addItem(tr("每天"), QStringLiteral("daily"));
    m_repeat->addItem(tr("每周"), QStringLiteral("weekly"));
    m_time = new QDateTimeEdit(QDateTime::currentDateTime().addSecs(startOffsetSeconds), this);
    m_time->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_time->setCalendarPopup(true);
    m_time->setAccessibleName(tr("执行时间"));
    m_time->setToolTip(tr("选择任务执行日期和时间"));
    if (m_time->calendarWidget()) {
        sizeCalendar(m_time->calendarWidget());
    }
    inputs->addWidget(m_name, 2);
    inputs->addWidget(m_type, 1);
    inputs->addWidget(m_repeat, 1);
    inputs->addWidget(m_time, 2);
    layout->addLayout(inputs);

    m_content = new QPlainTextEdit(this);
    m_content->setMaximumHeight(contentMaxHeightPx);
    m_content->setPlaceholderText(
        tr("ADB：输入完整命令；文本：输入分发内容；脚本：输入本地 .js 文件绝对路径"));
    layout->addWidget(m_content);

    auto *scopeRow = new QHBoxLayout;
    m_scope = namedLabel(QString(), "scopeValue", this);
    m_createButton = new QPushButton(tr("创建定时任务"), this);
    m_createButton->setObjectName(QStringLiteral("primaryButton"));
    scopeRow->addWidget(m_scope);
    scopeRow->addStretch();
    scopeRow->addWidget(m_createButton);
    layout->addLayout(scopeRow);

    m_table = new QTableWidget(0, columnCount, this);
    m_table->setAccessibleName(tr("定时任务列表"));
    m_table->setHorizontalHeaderLabels(
        {tr("任务"), tr("类型"), tr("下次执行"), tr("规则"), tr("设备"), tr("状态")});
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (int column = TypeColumn; column < columnCount; ++column) {
        m_table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    layout->addWidget(m_table, 1);

    m_status =
        namedLabel(tr("任务保存在本机；客户端启动后会补交已到期的一次性任务，并推进循环任务。"),
                   "statusLabel", this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto *buttons = new QHBoxLayout;
    auto *remove = new QPushButton(tr("删除任务"), this);
    auto *executeNow = new QPushButton(tr("立即执行"), this);
    auto *close = new QPushButton(tr("关闭"), this);
    buttons->addWidget(remove);
    buttons->addWidget(executeNow);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_createButton, &QPushButton::clicked, this, &ScheduledTaskDialog::onCreateClicked);
    connect(remove, &QPushButton::clicked, this, &ScheduledTaskDialog::onDeleteClicked);
    connect(executeNow, &QPushButton::clicked, this, &ScheduledTaskDialog::onExecuteNowClicked);
    connect(close, &QPushButton::clicked, this, &vxDialog::onCloseRequested);
    connect(&m_dueTimer, &QTimer::timeout, this, &ScheduledTaskDialog::checkDueTasks);

    m_list = std::make_unique<ScheduledTaskList>(
        filePath.isEmpty() ? ScheduledTaskList::defaultFilePath() : filePath, std::move(clock));
    refreshTable();
    refreshScope();
    m_dueTimer.start(dueCheckIntervalMs);
}

void ScheduledTaskDialog::refreshScope()
{
    const int count = m_tickedSerials ? int(m_tickedSerials().size()) : 0;
    setWindowTitle(tr("定时任务 · %n 台设备", nullptr, count));
    m_scope->setText(count <= 0 ? tr("请先选择设备")
                                : tr("将保存当前已选的 %n 台设备", nullptr, count));
    m_createButton->setEnabled(count > 0);
}

void ScheduledTaskDialog::onCreateClicked()
{
    const QStringList serials = m_tickedSerials ? m_tickedSerials() : QStringList();
    const QString refusal =
        m_list->create(m_name->text(), m_type->currentData().toString(), m_content->toPlainText(),
                       m_repeat->currentData().toString(), m_time->dateTime(), serials);
    if (!refusal.isEmpty()) {
        vxMsgBox::inform(this, tr("定时任务"), refusal,
                         QCoreApplication::translate("vxMsgBox", "知道了"));
        return;
    }
    refreshTable();
    m_status->setText(tr("任务已创建，到点后会自动进入任务中心。"));
}

void ScheduledTaskDialog::onDeleteClicked()
{
    if (!m_list->remove(m_table->currentRow())) {
        return;
    }
    refreshTable();
    m_status->setText(tr("定时任务已删除。"));
}

void ScheduledTaskDialog::onExecuteNowClicked()
{
    const std::optional<ScheduledRun> run = m_list->runOf(m_table->currentRow());
    if (!run) {
        return;
    }
    emitRun(*run);
    m_status->setText(tr("任务已立即提交，可在任务中心查看。"));
}

void ScheduledTaskDialog::checkDueTasks()
{
    if (m_list->checkDue([this](const ScheduledRun &run) { emitRun(run); })) {
        refreshTable();
    }
}

void ScheduledTaskDialog::emitRun(const ScheduledRun &run)
{
    emit executeRequested(run.type, run.payload, run.serials, run.title);
}

void ScheduledTaskDialog::refreshTable()
{
    m_table->setRowCount(0);
    for (int row = 0; row < m_list->count(); ++row) {
        const QJsonObject entry = m_list->entry(row);
        const QString type = entry.value(QStringLiteral("type")).toString();
        const QString repeat = entry.value(QStringLiteral("repeat")).toString();
        const QString state = entry.value(QStringLiteral("state")).toString();
        const QDateTime time = QDateTime::fromString(entry.value(QStringLiteral("time")).toString(),
                                                     Qt::ISODateWithMs);
        const QString typeText = type == QLatin1String("adb") ? QStringLiteral("ADB")
            : type == QLatin1String("text")                   ? tr("文本")
                                                              : tr("脚本");
        const QString repeatText = repeat == QLatin1String("daily") ? tr("每天")
            : repeat == QLatin1String("weekly")                     ? tr("每周")
                                                                    : tr("仅一次");
        const QString stateText = state == QLatin1String("pending") ? tr("等待中")
            : state == QLatin1String("invalid")                     ? tr("配置异常")
                                                                    : tr("已提交");
        m_table->insertRow(row);
        m_table->setItem(row, NameColumn,
                         new QTableWidgetItem(entry.value(QStringLiteral("name")).toString()));
        m_table->setItem(row, TypeColumn, new QTableWidgetItem(typeText));
        m_table->setItem(row, TimeColumn,
                         new QTableWidgetItem(
                             time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                            : tr("时间无效")));
        m_table->setItem(row, RepeatColumn, new QTableWidgetItem(repeatText));
        m_table->setItem(
            row, DevicesColumn,
            new QTableWidgetItem(
                tr("%n 台", nullptr, entry.value(QStringLiteral("devices")).toArray().size())));
        auto *stateItem = new QTableWidgetItem(stateText);
        stateItem->setToolTip(entry.value(QStringLiteral("error")).toString());
        m_table->setItem(row, StateColumn, stateItem);
    }
}
