#include "batch/vxadbcmd.h"

#include "batch/taskcenter.h"
#include "batch/taskrecord.h"
#include "core/adb/adbworker.h"
#include "wall/groupcontroller.h"
#include "widgets/flowlayout.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxdata.h"
#include "widgets/vxinputs.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxnotewin.h"
#include "widgets/vxpopups.h"
#include "widgets/vxtable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int historyColumns = 4;
constexpr int timeColumnWidthPx = 150;
constexpr int deviceColumnWidthPx = 150;
constexpr int commandColumnWidthPx = 260;
constexpr int historyMinHeightPx = 150;
constexpr int minBoxWidthPx = 300;
constexpr int minBoxHeightPx = 80;
constexpr int emptyStateMarginPx = 24;
constexpr int closeButtonPx = 40;
constexpr int formMinWidthPx = 500;
constexpr int maxPortNumber = 65535;
constexpr int focusOutlinePx = 1;

// Runs the call on the GUI thread later; it runs even when the console is gone, so that a
// scheduler slot is always freed.
void postToGui(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("sectionTitle"));
    return label;
}

} // namespace

// ---- DeleteModeSwitch ------------------------------------------------------------------------

DeleteModeSwitch::DeleteModeSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(widthPx, heightPx);
    setAccessibleName(QCoreApplication::translate("DeleteModeSwitch", "删除收藏命令开关"));
    setToolTip(QCoreApplication::translate("DeleteModeSwitch", "开启后显示每条收藏命令的删除按钮"));
}

void DeleteModeSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? palette().color(QPalette::Highlight)
                                 : palette().color(QPalette::Mid));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(Qt::white);
    const int knobX = isChecked() ? width() - knobPx - knobInsetPx : knobInsetPx;
    painter.drawEllipse(QRectF(knobX, knobInsetPx, knobPx, knobPx));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), focusOutlinePx));
        painter.setBrush(Qt::NoBrush);
        const QRectF outline = QRectF(rect()).adjusted(0, 0, -1, -1);
        painter.drawRoundedRect(outline, height() / 2.0, height() / 2.0);
    }
}

// ---- vxAdbCmd: runs --------------------------------------------------------------------------

vxAdbCmd::vxAdbCmd(const QString &savedCommandsFile, TaskCenter *taskCenter, QWidget *parent)
    : vxDialog(parent)
    , m_taskCenter(taskCenter ? taskCenter : TaskCenter::instance())
{
    m_scheduler.setLimits(maxConcurrentOperations, maxOperationsPerDevice);
    m_workerPool.setMaxThreadCount(maxWorkerThreads);
    buildWindow(savedCommandsFile);
}

vxAdbCmd::~vxAdbCmd()
{
    // A queueing worker stops at the flag; wait for it before the scheduler goes.
    {
        QMutexLocker locker(&m_mutex);
        if (m_current) {
            m_current->cancelled = true;
        }
    }
    m_workerPool.waitForDone();
}

void vxAdbCmd::setSelectionSource(SelectionSource source)
{
    m_selection = std::move(source);
}

QStringList vxAdbCmd::selection() const
{
    if (m_selection) {
        return m_selection();
    }
    return GroupController::instance()->targetSerials();
}

QString vxAdbCmd::currentTaskId() const
{
    QMutexLocker locker(&m_mutex);
    return m_current ? m_current->taskId : QString();
}

QStringList vxAdbCmd::splitAdbCommand(const QString &command)
{
    QStringList args = QProcess::splitCommand(command.trimmed());
    if (!args.isEmpty()
        && (args.first().compare(QLatin1String("adb"), Qt::CaseInsensitive) == 0
            || args.first().compare(QLatin1String("adb.exe"), Qt::CaseInsensitive) == 0)) {
        args.removeFirst();
    }
    return args;
}

bool vxAdbCmd::isIpPortSerial(const QString &serial)
{
    if (!serial.contains(QLatin1Char(':'))) {
        return false;
    }
    const QStringList parts = serial.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() < 2) {
        return false;
    }
    QHostAddress address;
    if (!address.setAddress(parts.at(0))) {
        return false;
    }
    const QString &port = parts.at(1);
    for (const QChar c : port) {
        if (!c.isDigit()) {
            return false;
        }
    }
    bool ok = false;
    const int value = port.toInt(&ok);
    return ok && value >= 0 && value <= maxPortNumber;
}

QString vxAdbCmd::displayForm(const Run &run)
{
    return run.title.isEmpty() ? run.command : run.title + QLatin1Char(':') + run.command;
}

void vxAdbCmd::setBusy(bool busy)
{
    if (m_busy.exchange(busy) != busy) {
        if (thread() == QThread::currentThread()) {
            emit busyChanged(busy);
        } else {
            QMetaObject::invokeMethod(
                this, [this, busy] { emit busyChanged(busy); }, Qt::QueuedConnection);
        }
    }
}

void vxAdbCmd::runCommand(const QStringList &serials, const QString &title, const QString &command,
                          const QString &extra)
{
    Q_UNUSED(extra)
    if (serials.isEmpty()) {
        showNote(tr("必须选中至少一台设备"));
        return;
    }
    const QStringList args = splitAdbCommand(command);
    if (args.isEmpty()) {
        showNote(tr("命令不能为空"));
        return;
    }
    if (args.size() == 1
        && args.first().compare(QLatin1String("shell"), Qt::CaseInsensitive) == 0) {
        showNote(tr("命令格式有问题"));
        return;
    }
    if (m_busy.load()) {
        showNote(tr("有命令执行中..."));
        return;
    }
    m_history->table()->setRowCount(0);
    updateEmptyState();
    setBusy(true);

    auto run = std::make_shared<Run>();
    run->title = title;
    run->command = command;
    const QString taskTitle = title.trimmed().isEmpty() ? tr("执行 ADB 命令") : title;
    const QString taskId = m_taskCenter->createTask(QStringLiteral("adb"), taskTitle, serials,
                                                    command.left(taskDetailChars));
    run->taskId = taskId;
    {
        QMutexLocker locker(&m_mutex);
        m_current = run;
    }
    m_taskCenter->setTaskState(taskId, TaskState::Running,
                               tr("正在执行：%1").arg(command.left(runningDetailChars)));
    for (const QString &serial : serials) {
        m_taskCenter->updateDevice(taskId, serial, TaskState::Running, 0, tr("等待命令返回"), 0);
    }
    m_workerPool.start([this, run, serials] { submitDeviceOperations(run, serials); });
}

void vxAdbCmd::submitDeviceOperations(const RunPtr &run, const QStringList &serials)
{
    emit setCmd_s(run->command);
    {
        QMutexLocker locker(&m_mutex);
        m_operationIds.remove(run->taskId);
    }
    const QPointer<vxAdbCmd> console(this);
    for (const QString &serial : serials) {
        if (run->cancelled.load()) {
            break;
        }
        DeviceOperationRequest request;
        request.deviceSerial = serial;
        request.priority = 1;
        request.runAsync = [console, run, serial](const CancelFlag &flag,
                                                  const std::function<void()> &done) {
            postToGui([console, run, serial, flag, done] {
                if (!console) {
                    done();
                    return;
                }
                console->startDeviceCommand(run, serial, flag, done);
            });
        };
        ++run->pending;
        const QString id = m_scheduler.submit(request);
        if (id.isEmpty()) {
            --run->pending;
            continue;
        }
        QMutexLocker locker(&m_mutex);
        m_operationIds[run->taskId].append(id);
    }
    // The worker's own share: the run ends here when every operation is already done.
    releasePending(run);
}

void vxAdbCmd::releasePending(const RunPtr &run)
{
    if (run->pending.fetch_sub(1) > 1) {
        return;
    }
    bool current = false;
    {
        QMutexLocker locker(&m_mutex);
        current = m_current == run && !run->cancelled.load();
    }
    if (current) {
        setBusy(false);
    }
}

void vxAdbCmd::startDeviceCommand(const RunPtr &run, const QString &serial, const CancelFlag &flag,
                                  const std::function<void()> &done)
{
    if ((flag && flag->load()) || run->cancelled.load()) {
        releasePending(run);
        done();
        return;
    }
    QStringList args = splitAdbCommand(run->command);
    if (args.isEmpty()) {
        releasePending(run);
        done();
        return;
    }
    QString target = serial;
    if (args.first().compare(QLatin1String("disconnect"), Qt::CaseInsensitive) == 0) {
        if (!isIpPortSerial(serial)) {
            if (!run->taskId.isEmpty()) {
                m_taskCenter->updateDevice(run->taskId, serial, TaskState::Failed, 100,
                                           tr("IP 或端口格式错误"), 0);
            }
            emit newRow(serial, displayForm(*run), tr("执行失败: ip端口有问题"));
            releasePending(run);
            done();
            return;
        }
        // Only this phone: "adb disconnect SERIAL", without "-s".
        args.append(serial);
        target.clear();
    }
    const QPointer<vxAdbCmd> console(this);
    lmc::AdbWorker *worker = lmc::AdbWorker::runAsyncWithExitCode(
        target, args,
        [console, run, serial, flag, done](bool ok, const QString &output, int exitCode) {
            postToGui([console, run, serial, flag, done, ok, output, exitCode] {
                if (!console) {
                    done();
                    return;
                }
                console->finishDeviceCommand(run, serial, flag, done, {ok, output, exitCode});
            });
        },
        0);
    QMutexLocker locker(&m_mutex);
    run->started.append(QPointer<lmc::AdbWorker>(worker));
}

QString vxAdbCmd::failureReason(int exitCode, const QString &errorOutput)
{
    const QString firstLine =
        errorOutput.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().left(messageChars);
    QString reason;
    if (exitCode >= 0) {
        reason = firstLine.isEmpty()
            ? tr("退出码 %1").arg(exitCode)
            : tr("退出码 %1：%2").arg(QString::number(exitCode), firstLine);
    } else {
        reason = firstLine.isEmpty() ? tr("adb 异常结束") : firstLine;
    }
    return reason.left(messageChars);
}

QString vxAdbCmd::failureReply(int exitCode, const QString &errorOutput)
{
    if (exitCode < 0) {
        return errorOutput.isEmpty() ? failureReason(exitCode, errorOutput) : errorOutput;
    }
    const QString status = tr("退出码 %1").arg(exitCode);
    return errorOutput.isEmpty() ? status : status + QLatin1Char('\n') + errorOutput;
}

void vxAdbCmd::finishDeviceCommand(const RunPtr &run, const QString &serial, const CancelFlag &flag,
                                   const std::function<void()> &done, const RunResult &result)
{
    if (!(flag && flag->load()) && !run->cancelled.load()) {
        emit newRow(serial, displayForm(*run),
                    result.ok ? result.output : failureReply(result.exitCode, result.output));
        if (!run->taskId.isEmpty()) {
            m_taskCenter->updateDevice(
                run->taskId, serial, result.ok ? TaskState::Succeeded : TaskState::Failed, 100,
                result.ok ? tr("命令执行成功") : failureReason(result.exitCode, result.output), 0);
        }
    }
    releasePending(run);
    done();
}

void vxAdbCmd::onTaskCancelRequested(const QString &taskId)
{
    QStringList operations;
    QList<QPointer<lmc::AdbWorker>> started;
    {
        QMutexLocker locker(&m_mutex);
        if (!m_current || taskId.isEmpty() || taskId != m_current->taskId) {
            return;
        }
        m_current->cancelled = true;
        operations = m_operationIds.take(taskId);
        started = m_current->started;
    }
    for (const QString &id : qAsConst(operations)) {
        m_scheduler.cancel(id);
    }
    setBusy(false);
    for (const QPointer<lmc::AdbWorker> &worker : qAsConst(started)) {
        if (worker) {
            QMetaObject::invokeMethod(worker.data(), "kill", Qt::QueuedConnection);
        }
    }
}

void vxAdbCmd::onNewRow(const QString &serial, const QString &cmd, const QString &reply)
{
    QTableWidget *table = m_history->table();
    table->setEnabled(false);
    const int row = table->rowCount();
    table->insertRow(row);
    const QString cells[historyColumns] = {
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), serial, cmd,
        reply};
    for (int column = 0; column < historyColumns; ++column) {
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->setEnabled(true);
    m_details->setPlainText(serial + QLatin1Char('\n') + cmd + QLatin1Char('\n') + reply);
    updateEmptyState();
}

void vxAdbCmd::clearHistory()
{
    m_history->table()->setRowCount(0);
    m_details->clear();
    updateEmptyState();
}

void vxAdbCmd::updateEmptyState()
{
    m_emptyState->setVisible(m_history->table()->rowCount() == 0);
}

// ---- vxAdbCmd: window ------------------------------------------------------------------------

void vxAdbCmd::buildWindow(const QString &savedCommandsFile)
{
    setProperty("workbenchToolWindow", true);
    setProperty("workbenchDialog", true);
    setWindowTitle(tr("ADB 终端"));
    setObjectName(QStringLiteral("adbCommandWindow"));
    if (auto *titleBar = findChild<QWidget *>(QStringLiteral("widget_winbtns"))) {
        titleBar->hide();
    }
    closeButton()->hide();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *father = new QWidget(this);
    father->setObjectName(QStringLiteral("father"));
    father->setAutoFillBackground(false);
    outer->addWidget(father);
    auto *main = new QVBoxLayout(father);
    main->setObjectName(QStringLiteral("verticalLayout_main"));
    main->setContentsMargins(16, 14, 16, 14);
    main->setSpacing(8);

    // Header.
    auto *header = new QWidget(father);
    header->setObjectName(QStringLiteral("adbCommandDialogHeader"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    auto *title = new QLabel(tr("ADB 终端"), header);
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto *description =
        new QLabel(tr("向当前已选设备执行 ADB 命令，并查看每台设备的返回结果。"), header);
    description->setObjectName(QStringLiteral("dialogDescription"));
    titles->addWidget(title);
    titles->addWidget(description);
    headerLayout->addLayout(titles, 1);
    auto *close = new QPushButton(QString(QChar(0x00D7)), header);
    close->setObjectName(QStringLiteral("adbCommandCloseButton"));
    close->setAccessibleName(tr("关闭窗口"));
    close->setFixedSize(closeButtonPx, closeButtonPx);
    connect(close, &QPushButton::clicked, this, &vxDialog::onCloseRequested);
    headerLayout->addWidget(close, 0, Qt::AlignTop);
    main->addWidget(header);

    main->addWidget(sectionTitle(tr("命令"), father));

    // Command row. The slots connect by object name before the buttons take their style names.
    auto *commandRow = new QHBoxLayout;
    m_lineEdit = new vxLineEditor(father);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setPlaceholderText(
        tr("示例：adb reboot recovery 或 shell getprop ro.product.model"));
    m_lineEdit->setAccessibleName(tr("ADB 命令输入框"));
    m_runButton = new QPushButton(tr("运行"), father);
    m_runButton->setObjectName(QStringLiteral("pushButton_run"));
    m_runButton->setAccessibleName(tr("运行 ADB 命令"));
    m_createButton = new QPushButton(tr("添加命令"), father);
    m_createButton->setObjectName(QStringLiteral("pushButton_create"));
    m_createButton->setToolTip(tr("将当前命令添加到收藏命令"));
    commandRow->addWidget(m_lineEdit, 1);
    commandRow->addWidget(m_runButton);
    commandRow->addWidget(m_createButton);
    main->addLayout(commandRow);

    // Saved commands.
    auto *savedHeader = new QWidget(father);
    savedHeader->setObjectName(QStringLiteral("savedCommandHeader"));
    auto *savedHeaderLayout = new QHBoxLayout(savedHeader);
    savedHeaderLayout->setContentsMargins(0, 0, 0, 0);
    savedHeaderLayout->setSpacing(8);
    QLabel *savedTitle = sectionTitle(tr("收藏命令"), savedHeader);
    savedTitle->setToolTip(tr("保存后可在这里快速执行自定义 ADB 命令"));
    savedHeaderLayout->addWidget(savedTitle);
    savedHeaderLayout->addStretch();
    m_deleteSwitch = new DeleteModeSwitch(savedHeader);
    savedHeaderLayout->addWidget(m_deleteSwitch);
    auto *deleteLabel = new QLabel(tr("删除"), savedHeader);
    deleteLabel->setObjectName(QStringLiteral("deleteModeLabel"));
    savedHeaderLayout->addWidget(deleteLabel);
    main->addWidget(savedHeader);

    m_scrollArea = new QScrollArea(father);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    contentsLayout->setSpacing(0);
    m_savedBox = new vxBtnBox(contents);
    m_savedBox->setMinimumSize(minBoxWidthPx, minBoxHeightPx);
    m_savedBox->setObjectName(QStringLiteral("adbSavedCommandBox"));
    m_savedBox->setProperty("adbCommandPreset", true);
    m_savedBox->flowLayout()->setContentsMargins(0, 0, 0, 0);
    m_savedBox->flowLayout()->setVerticalSpacing(4);
    m_savedBox->setDeleteButtonSize(savedDeleteButtonPx);
    contentsLayout->addWidget(m_savedBox);
    m_scrollArea->setWidget(contents);
    main->addWidget(m_scrollArea, 1);

    // History.
    auto *historyHeader = new QWidget(father);
    historyHeader->setObjectName(QStringLiteral("adbCommandHistoryHeader"));
    auto *historyHeaderLayout = new QHBoxLayout(historyHeader);
    historyHeaderLayout->setContentsMargins(0, 0, 0, 0);
    historyHeaderLayout->setSpacing(8);
    historyHeaderLayout->addWidget(sectionTitle(tr("执行记录"), historyHeader));
    historyHeaderLayout->addStretch();
    m_detailButton = new QPushButton(tr("显示详情"), historyHeader);
    m_detailButton->setObjectName(QStringLiteral("pushButton_showDetail"));
    m_detailButton->setCheckable(true);
    m_detailButton->setToolTip(tr("显示或隐藏当前命令的完整返回结果"));
    historyHeaderLayout->addWidget(m_detailButton);
    main->addWidget(historyHeader);

    m_history = new vxTable(father);
    m_history->setMinimumSize(minBoxWidthPx, minBoxHeightPx);
    m_history->setContentsMargins(0, 0, 0, 0);
    m_history->useWorkbenchStyle();
    QTableWidget *table = m_history->table();
    table->setObjectName(QStringLiteral("adbCommandHistory"));
    table->setColumnCount(historyColumns);
    table->setHorizontalHeaderLabels({tr("时间"), tr("设备"), tr("命令"), tr("返回结果")});
    QHeaderView *headerView = table->horizontalHeader();
    headerView->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    headerView->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    headerView->setSectionResizeMode(2, QHeaderView::Interactive);
    headerView->setSectionResizeMode(3, QHeaderView::Stretch);
    table->setColumnWidth(0, timeColumnWidthPx);
    table->setColumnWidth(1, deviceColumnWidthPx);
    table->setColumnWidth(2, commandColumnWidthPx);
    table->setMinimumHeight(historyMinHeightPx);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    auto *emptyLayout = new QVBoxLayout(table->viewport());
    emptyLayout->setContentsMargins(emptyStateMarginPx, emptyStateMarginPx, emptyStateMarginPx,
                                    emptyStateMarginPx);
    m_emptyState =
        new QLabel(tr("暂无执行记录\n输入命令并运行后，结果会显示在这里。"), table->viewport());
    m_emptyState->setObjectName(QStringLiteral("tableEmptyState"));
    m_emptyState->setAlignment(Qt::AlignCenter);
    m_emptyState->setWordWrap(true);
    m_emptyState->setAttribute(Qt::WA_TransparentForMouseEvents);
    emptyLayout->addStretch();
    emptyLayout->addWidget(m_emptyState);
    emptyLayout->addStretch();
    m_history->addMenuAction(tr("清空"), [this] { clearHistory(); });
    applyWorkbenchMenuStyle(m_history->menu());
    main->addWidget(m_history, 2);

    m_detailsTitle = sectionTitle(tr("返回详情"), father);
    m_detailsTitle->hide();
    main->addWidget(m_detailsTitle);
    m_details = new QTextEdit(father);
    m_details->setObjectName(QStringLiteral("textEdit"));
    m_details->setReadOnly(true);
    m_details->setUndoRedoEnabled(false);
    m_details->hide();
    main->addWidget(m_details, 1);

    for (QWidget *widget : std::initializer_list<QWidget *> {
             m_lineEdit, m_runButton, m_createButton, m_detailButton, m_scrollArea, m_details}) {
        widget->setStyleSheet(QString());
    }

    QMetaObject::connectSlotsByName(this);
    m_runButton->setObjectName(QStringLiteral("primaryButton"));
    m_createButton->setObjectName(QStringLiteral("secondaryButton"));
    m_detailButton->setObjectName(QStringLiteral("secondaryButton"));

    m_savedBox->load(savedCommandsFile);
    m_savedBox->setTranslatePresets(false);
    connect(m_deleteSwitch, &QAbstractButton::toggled, m_savedBox, &vxBtnBox::setDeletable);

    setupToolWindow(nullptr, QStringLiteral("formadbcmdwin"), false, defaultWidth, defaultHeight);

    connect(m_savedBox, &vxBtnBox::contentChanged, this, &vxAdbCmd::scheduleFit);
    connect(m_savedBox, &vxBtnBox::btnClick, this, &vxAdbCmd::onSavedCommandClicked);
    connect(table, &QTableWidget::cellClicked, this, [this] { showCurrentRowDetails(); });
    connect(this, &vxAdbCmd::newRow, this, &vxAdbCmd::onNewRow);
    connect(this, &vxAdbCmd::setCmd_s, m_lineEdit, &QLineEdit::setText);
    connect(m_taskCenter, &TaskCenter::cancelRequested, this, &vxAdbCmd::onTaskCancelRequested);
    updateEmptyState();
    scheduleFit();
}

void vxAdbCmd::scheduleFit()
{
    QTimer::singleShot(0, this, &vxAdbCmd::fitSavedCommands);
}

void vxAdbCmd::fitSavedCommands()
{
    int width = std::max(1, m_scrollArea->viewport()->width());
    const int visible =
        std::max(minSavedAreaHeightPx, m_savedBox->heightForRows(width, visibleSavedRows));
    const auto needed = [this](int w) {
        m_savedBox->applyColumnWidths(w);
        return std::max(0, m_savedBox->flowLayout()->heightForWidth(w));
    };
    int content = std::max(visible, needed(width));
    if (content > visible) {
        width = std::max(1, width - m_scrollArea->verticalScrollBar()->sizeHint().width());
        content = std::max(visible, needed(width));
    }
    m_scrollArea->setVerticalScrollBarPolicy(content == visible ? Qt::ScrollBarAlwaysOff
                                                                : Qt::ScrollBarAsNeeded);
    m_savedBox->setMinimumHeight(content);
    m_savedBox->setMaximumHeight(content);
    m_scrollArea->setMinimumHeight(visible);
    m_scrollArea->setMaximumHeight(visible);
}

void vxAdbCmd::resizeEvent(QResizeEvent *event)
{
    vxDialog::resizeEvent(event);
    QPushButton *corner = closeButton();
    corner->move(std::max(closeButtonInsetPx, width() - corner->width() - closeButtonInsetPx),
                 closeButtonInsetPx);
    corner->raise();
    scheduleFit();
}

void vxAdbCmd::on_pushButton_run_clicked()
{
    const QString text = m_lineEdit->text();
    const QStringList serials = selection();
    if (serials.isEmpty()) {
        showInfoMessage(tr("请先在画布框选至少一台设备"), this);
        return;
    }
    runCommand(serials, QString(), text, QString());
}

void vxAdbCmd::onSavedCommandClicked(const QString &name, const QVariant &value)
{
    const QString command = value.toString();
    m_lineEdit->setText(command);
    const QStringList serials = selection();
    if (serials.isEmpty()) {
        showInfoMessage(tr("请先在画布框选至少一台设备"), this);
        return;
    }
    runCommand(serials, name, command, QString());
}

void vxAdbCmd::on_pushButton_create_clicked()
{
    auto *box = new vxMsgBox(this);
    box->addLineEdit(QStringLiteral("name"), tr("名称(最大6字符):"), QStringLiteral("text"),
                     QString(), false);
    box->addLineEdit(QStringLiteral("cmd"), tr("命令:"), QStringLiteral("text"), m_lineEdit->text(),
                     false);
    box->setMinimumWidth(formMinWidthPx);
    QString name;
    QString command;
    const bool accepted = box->execWithValidator([box, &name, &command] {
        const QMap<QString, QString> values = box->values();
        name = values.value(QStringLiteral("name"));
        command = values.value(QStringLiteral("cmd"));
        return !name.trimmed().isEmpty() && name.size() <= savedNameMaxChars
            && !command.trimmed().isEmpty();
    });
    if (!accepted) {
        return;
    }
    vxData *data = m_savedBox->model();
    QString result;
    if (data->values.contains(name)) {
        result = QCoreApplication::translate("vxBtnBox", "添加失败, 名称重复");
    } else {
        data->values.insert(name, command);
        data->order.append(name);
        if (data->save()) {
            m_savedBox->rebuild();
            result = QCoreApplication::translate("vxBtnBox", "添加成功");
        } else {
            // Nothing is shown that the file does not hold.
            data->values.remove(name);
            data->order.removeLast();
            result = QCoreApplication::translate("vxBtnBox", "添加失败, 无法保存文件");
        }
    }
    showInfoMessage(result, this);
}

void vxAdbCmd::on_pushButton_showDetail_clicked()
{
    const bool show = m_detailButton->isChecked();
    m_detailsTitle->setVisible(show);
    m_details->setVisible(show);
    m_detailButton->setText(show ? tr("隐藏详情") : tr("显示详情"));
}

void vxAdbCmd::showCurrentRowDetails()
{
    QTableWidget *table = m_history->table();
    const int row = table->currentRow();
    if (row < 0) {
        return;
    }
    const auto cell = [table, row](int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    m_details->setPlainText(cell(1) + QLatin1Char('\n') + cell(2) + QLatin1Char('\n') + cell(3));
}
