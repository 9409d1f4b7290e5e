#include "batch/vxpush.h"

#include "batch/batchlog.h"
#include "batch/taskcenter.h"
#include "batch/taskrecord.h"
#include "core/adb/adbclient.h"
#include "widgets/vxinputs.h"
#include "widgets/vxtable.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLayoutMarginPx = 12;
constexpr int kLayoutSpacingPx = 8;
constexpr double kBytesPerMiB = 1048576.0;
constexpr int kPercentDone = 100;

enum FileColumn { FileName = 0, FilePath, FileSucceeded, FileFailed, FileSize, FileColumns };
enum DeviceColumn {
    DeviceSerial = 0,
    DeviceSucceeded,
    DeviceFailed,
    DeviceProgress,
    DeviceColumns
};

const char kActionState[] = "actionState";
const QString kStateStart = QStringLiteral("start");
const QString kStateProcessing = QStringLiteral("processing");
const QString kStateClear = QStringLiteral("clear");

bool isApk(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("apk"), Qt::CaseInsensitive) == 0;
}

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QTableWidgetItem *cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

QString cellText(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

QStringList columnTexts(QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << cellText(table, row, column);
    return texts;
}

vxTable *makeTable(const QStringList &headers, const QString &name, const QString &accessible,
                   QWidget *parent)
{
    auto *table = new vxTable(parent);
    table->table()->setColumnCount(int(headers.size()));
    table->table()->setHorizontalHeaderLabels(headers);
    table->table()->horizontalHeader()->setStretchLastSection(true);
    table->table()->setAccessibleName(accessible);
    table->useWorkbenchStyle();
    table->setTableName(name);
    return table;
}

} // namespace

vxPush::vxPush(TaskCenter *tasks, QWidget *parent)
    : vxDialog(parent)
    , m_tasks(tasks)
{
    setProperty("workbenchToolWindow", true);
    setProperty("workbenchDialog", true);
    setProperty("workbenchWindow", true);
    setObjectName(QStringLiteral("fileDistributionWindow"));
    setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kLayoutMarginPx, kLayoutMarginPx, kLayoutMarginPx, kLayoutMarginPx);
    layout->setSpacing(kLayoutSpacingPx);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(m_title);
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("dialogDescription"));
    m_description->setProperty("muted", true);
    m_description->setWordWrap(true);
    layout->addWidget(m_description);

    auto *summaryRow = new QHBoxLayout;
    m_summary = new QLabel(QStringLiteral("."), this);
    m_summary->setObjectName(QStringLiteral("summaryLabel"));
    m_autoInstallBox = new vxCheckBox(this);
    m_autoInstallBox->setText(tr("apk文件 自动安装"));
    m_autoInstallBox->setAccessibleName(tr("APK 文件发送后自动安装"));
    summaryRow->addWidget(m_summary);
    summaryRow->addStretch();
    summaryRow->addWidget(m_autoInstallBox);
    layout->addLayout(summaryRow);

    m_files = makeTable({tr("文件名"), tr("路径"), tr("成功"), tr("失败"), tr("大小")},
                        QStringLiteral("sendfiles_table_files"), tr("待发送文件列表"), this);
    m_devices = makeTable({tr("设备id"), tr("成功"), tr("失败"), tr("进度")},
                          QStringLiteral("sendfiles_table_devices"), tr("文件分发设备列表"), this);
    layout->addWidget(m_files, 1);
    layout->addWidget(m_devices, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_closeBottomButton = new QPushButton(tr("关闭"), this);
    m_closeBottomButton->setObjectName(QStringLiteral("secondaryButton"));
    m_selectButton = new QPushButton(this);
    m_selectButton->setObjectName(QStringLiteral("secondaryButton"));
    m_selectButton->setAccessibleName(tr("选择要发送的文件"));
    m_startButton = new QPushButton(tr("开始"), this);
    m_startButton->setObjectName(QStringLiteral("primaryButton"));
    m_startButton->setProperty(kActionState, kStateStart);
    buttons->addWidget(m_closeBottomButton);
    buttons->addWidget(m_selectButton);
    buttons->addWidget(m_startButton);
    layout->addLayout(buttons);
    const QList<QWidget *> styled {m_summary, m_autoInstallBox, m_closeBottomButton, m_selectButton,
                                   m_startButton};
    for (QWidget *widget : styled)
        widget->setStyleSheet(QString());

    applyModeTexts();
    setupToolWindow(nullptr, QStringLiteral("sendfileswin2"), false, defaultWidth, defaultHeight);

    m_scheduler.setLimits(maxConcurrentTransfers, maxTransfersPerDevice);
    m_workers.setMaxThreadCount(maxWorkerThreads);

    connect(this, &vxPush::finishOneDevice, this, &vxPush::onFinishOneDevice, Qt::QueuedConnection);
    connect(this, &vxPush::newStatusSelf, this, &vxPush::onStatus, Qt::QueuedConnection);
    if (m_tasks) {
        connect(m_tasks, &TaskCenter::cancelRequested, this, &vxPush::onCancelRequested);
        connect(m_tasks, &TaskCenter::retryRequested, this, &vxPush::onRetryRequested);
    }
    connect(m_closeBottomButton, &QPushButton::clicked, this, &vxPush::onCloseClicked);
    connect(m_selectButton, &QPushButton::clicked, this, &vxPush::on_pushButton_selectFile_clicked);
    connect(m_startButton, &QPushButton::clicked, this, &vxPush::on_pushButton_startpush_clicked);
    updateButtons();
}

vxPush::~vxPush()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_startCancelled)
            m_startCancelled->store(true);
    }
    // The workers stop at their next check; the scheduler then cancels what they queued and
    // waits for the running transfers.
    m_workers.waitForDone();
}

void vxPush::setTickedSerialsSource(std::function<QStringList()> source)
{
    m_tickedSerials = std::move(source);
}

void vxPush::setPushFolderSource(std::function<QString()> source)
{
    m_pushFolder = std::move(source);
}

QString vxPush::currentTaskId() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentTaskId;
}

QTableWidget *vxPush::fileTable() const
{
    return m_files->table();
}

QTableWidget *vxPush::deviceTable() const
{
    return m_devices->table();
}

QString vxPush::taskTitle(const QStringList &files)
{
    if (files.size() == 1 && isApk(files.first()))
        return tr("安装 %1").arg(QFileInfo(files.first()).fileName());
    return tr("分发 %n 个文件", nullptr, int(files.size()));
}

bool vxPush::setInstallMode(bool install)
{
    if (m_running) {
        if (install != m_installMode)
            m_summary->setText(tr("当前任务正在运行，完成后才能切换发送/安装模式。"));
        return false;
    }
    const bool changed = install != m_installMode;
    m_installMode = install;
    m_autoInstall = install;
    m_autoInstallBox->setChecked(install);
    m_autoInstallBox->setEnabled(!install);
    m_autoInstallBox->setVisible(!install);
    applyModeTexts();
    if (changed) {
        clearFileTable();
        resetDeviceCounters();
    }
    updateButtons();
    return true;
}

void vxPush::applyModeTexts()
{
    const bool install = m_installMode;
    m_selectButton->setText(install ? tr("选择 APK") : tr("选择文件"));
    m_summary->setText(install ? tr("安装 APK 到已选设备") : tr("发送文件到已选设备"));
    const QString title = install ? tr("安装 APK") : tr("发送文件");
    setWindowTitle(title);
    m_title->setText(title);
    setAccessibleName(install ? tr("安装 APK 窗口") : tr("发送文件窗口"));
    m_description->setText(
        install ? tr("选择 APK 并安装到当前已选设备；任务关闭窗口后仍可在任务中心查看。")
                : tr("选择文件并发送到当前已选设备；任务关闭窗口后仍可在任务中心查看。"));
}

void vxPush::resetDeviceCounters()
{
    QTableWidget *table = deviceTable();
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, DeviceSucceeded, cell(QStringLiteral("0")));
        table->setItem(row, DeviceFailed, cell(QStringLiteral("0")));
        table->setItem(row, DeviceProgress, cell(QString()));
    }
}

void vxPush::clearFileTable()
{
    fileTable()->setRowCount(0);
    m_fileRows.clear();
}

void vxPush::refreshDevices()
{
    if (m_running)
        return;
    const QStringList serials = m_tickedSerials ? m_tickedSerials() : QStringList();
    QTableWidget *table = deviceTable();
    table->setRowCount(0);
    m_deviceRows.clear();
    for (const QString &serial : serials) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, DeviceSerial, cell(serial));
        table->setItem(row, DeviceSucceeded, cell(QStringLiteral("0")));
        table->setItem(row, DeviceFailed, cell(QStringLiteral("0")));
        table->setItem(row, DeviceProgress, cell(QString()));
        m_deviceRows.insert(serial, row);
    }
    fitSerialColumn();
    if (m_startButton->property(kActionState).toString() != kStateClear) {
        m_summary->setText(serials.isEmpty() ? tr("请先在主界面选择至少一台设备。")
                                             : tr("已选 %n 台设备", nullptr, int(serials.size())));
    }
    updateButtons();
}

void vxPush::fitSerialColumn()
{
    QTableWidget *table = deviceTable();
    const int width = table->columnWidth(DeviceSerial);
    table->resizeColumnToContents(DeviceSerial);
    if (table->columnWidth(DeviceSerial) < width)
        table->setColumnWidth(DeviceSerial, width);
}

void vxPush::leaveFinishedState()
{
    if (m_running || m_startButton->property(kActionState).toString() != kStateClear)
        return;
    m_startButton->setProperty(kActionState, kStateStart);
    m_startButton->setText(tr("开始"));
    resetDeviceCounters();
    const int devices = deviceTable()->rowCount();
    m_summary->setText(devices == 0 ? tr("请先在主界面选择至少一台设备。")
                                    : tr("已选 %1 台设备").arg(devices));
}

void vxPush::setFiles(const QStringList &paths)
{
    leaveFinishedState();
    clearFileTable();
    QTableWidget *table = fileTable();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, FileName, cell(info.fileName()));
        table->setItem(row, FilePath, cell(path));
        table->setItem(row, FileSucceeded, cell(QStringLiteral("0")));
        table->setItem(row, FileFailed, cell(QStringLiteral("0")));
        auto *size = cell(QString::number(double(info.size()) / kBytesPerMiB, 'f', 2)
                          + QStringLiteral(" MB"));
        size->setData(Qt::UserRole, info.size());
        table->setItem(row, FileSize, size);
        m_fileRows.insert(path, row);
    }
    updateButtons();
}

void vxPush::on_pushButton_selectFile_clicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, m_installMode ? tr("选择 APK") : tr("选择文件"), QString(),
        m_installMode ? tr("Android 安装包 (*.apk)") : tr("所有文件 (*)"));
    if (!files.isEmpty())
        setFiles(files);
}

void vxPush::addDroppedFiles(const QList<QUrl> &urls)
{
    if (m_running)
        return;
    emit showRequested();
    QStringList kept;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (isRegularFile(path) && (!m_installMode || isApk(path)) && !kept.contains(path))
            kept << path;
    }
    if (kept.isEmpty()) {
        m_summary->setText(m_installMode ? tr("安装模式只接受有效的 APK 文件。")
                                         : tr("没有可发送的有效文件。"));
        updateButtons();
        return;
    }
    setFiles(kept);
}

void vxPush::on_pushButton_startpush_clicked()
{
    const QString state = m_startButton->property(kActionState).toString();
    if (state == kStateClear) {
        if (m_running) // a retry of the finished task is under way
            return;
        clearFileTable();
        deviceTable()->setRowCount(0);
        m_deviceRows.clear();
        m_running = false;
        m_selectButton->setEnabled(true);
        m_autoInstallBox->setEnabled(!m_installMode);
        m_startButton->setProperty(kActionState, kStateStart);
        m_startButton->setText(tr("开始"));
        refreshDevices();
        m_summary->setText(tr("全部处理完成"));
        updateButtons();
        return;
    }
    if (state != kStateStart || m_running)
        return;
    if (fileTable()->rowCount() == 0 || deviceTable()->rowCount() == 0) {
        m_summary->setText(fileTable()->rowCount() == 0 ? tr("请先选择要处理的文件。")
                                                        : tr("请先在主界面选择至少一台设备。"));
        updateButtons();
        return;
    }
    m_selectButton->setEnabled(false);
    m_startButton->setEnabled(false);
    m_autoInstallBox->setEnabled(false);
    m_startButton->setProperty(kActionState, kStateProcessing);
    m_startButton->setText(tr("处理中..."));
    m_closeBottomButton->setText(tr("转到后台"));
    m_autoInstall = m_autoInstallBox->isChecked();
    startTask(columnTexts(deviceTable(), DeviceSerial), columnTexts(fileTable(), FilePath),
              QString());
}

void vxPush::startTask(const QStringList &serials, const QStringList &files, const QString &taskId)
{
    if (serials.isEmpty() || files.isEmpty() || !m_tasks)
        return;
    StartContext context;
    context.autoInstall = m_autoInstall;
    context.pushFolder = m_pushFolder ? m_pushFolder() : QString();
    if (context.pushFolder.isEmpty())
        context.pushFolder = QStringLiteral("/sdcard/");

    QString id = taskId;
    if (id.isEmpty()) {
        id = m_tasks->createTask(
            m_installMode ? QStringLiteral("apk_install") : QStringLiteral("file_distribution"),
            taskTitle(files), serials,
            tr("%1 个文件 · %n 台设备", nullptr, int(serials.size())).arg(files.size()));
    }
    QString previousTask;
    {
        QMutexLocker lock(&m_mutex);
        m_fileList = files;
        m_done.clear();
        m_failed.clear();
        for (const QString &serial : serials) {
            m_done.insert(serial, 0);
            m_failed.insert(serial, 0);
        }
        previousTask = m_currentTaskId;
        m_currentTaskId = id;
        m_operationIds.remove(id);
        // A new start replaces the flag; the previous start's transfers keep theirs.
        m_startCancelled = std::make_shared<std::atomic<bool>>(false);
        context.cancelled = m_startCancelled;
        context.number = ++m_startNumber;
        context.taskId = id;
    }
    // Only the current task can be run again: the window keeps only its file list.
    if (!previousTask.isEmpty() && previousTask != id)
        m_tasks->setRetryable(previousTask, false);
    m_tasks->setRetryable(id, true);
    m_running = true;

    m_tasks->setTaskState(id, TaskState::Running,
                          tr("正在处理 %n 个文件", nullptr, int(files.size())));
    for (const QString &serial : serials)
        m_tasks->updateDevice(id, serial, TaskState::Running, 0, tr("等待传输"), 0);

    m_workers.start([this, context, serials, files] { submitTransfers(context, serials, files); });
    updateButtons();
}

void vxPush::submitTransfers(const StartContext &context, const QStringList &serials,
                             const QStringList &files)
{
    for (const QString &file : files) {
        if (context.cancelled->load())
            return;
        emit newStatusSelf({{QStringLiteral("filename"), QFileInfo(file).fileName()},
                            {QStringLiteral("type"), QStringLiteral("filename")}});
        for (const QString &serial : serials) {
            if (context.cancelled->load())
                return;
            DeviceOperationRequest request;
            request.deviceSerial = serial;
            request.priority = operationPriority;
            request.run = [this, context, serial, file](const CancelFlag &operation) {
                if (operation->load() || context.cancelled->load())
                    return;
                pushOneFile(context, operation, serial, file);
            };
            const QString operationId = m_scheduler.submit(request);
            if (!operationId.isEmpty()) {
                QMutexLocker lock(&m_mutex);
                m_operationIds[context.taskId] << operationId;
            }
        }
    }
}

void vxPush::pushOneFile(const StartContext &context, const CancelFlag &operation,
                         const QString &serial, const QString &file)
{
    if (context.cancelled->load())
        return;
    if (!isRegularFile(file)) {
        emit finishOneDevice(false, serial, file, context.taskId, context.number);
        return;
    }
    const QString devicePath = context.pushFolder + QFileInfo(file).fileName();
    qCInfo(lcBatch) << "devicePath:" << devicePath;

    lmc::AdbClient client(serial, lmc::AdbClient::defaultPort);
    // Status maps reach the window only while their start is the current one.
    const quint64 number = context.number;
    connect(
        &client, &lmc::AdbClient::newStatus, this,
        [this, number](const QVariantMap &m) {
            if (number == m_startNumber && m_startCancelled && !m_startCancelled->load())
                onStatus(m);
        },
        Qt::QueuedConnection);
    const CancelFlag startFlag = context.cancelled;
    const lmc::AdbClient::CancelCheck cancelled = [operation, startFlag] {
        return operation->load() || startFlag->load();
    };
    const bool ok = context.autoInstall && isApk(file)
        ? client.installApk(file, QStringLiteral("-r"), cancelled)
        : client.pushFile(file, devicePath, pushFileMode, cancelled);
    emit finishOneDevice(ok, serial, file, context.taskId, context.number);
}

void vxPush::addCount(QTableWidget *table, int row, int column)
{
    if (row < 0 || row >= table->rowCount())
        return;
    const int count = cellText(table, row, column).toInt() + 1;
    table->setItem(row, column, cell(QString::number(count)));
}

void vxPush::onFinishOneDevice(bool succ, const QString &serial, const QString &filePath,
                               const QString &taskId, quint64 start)
{
    bool allDone = false;
    {
        QMutexLocker lock(&m_mutex);
        // A late result of a cancelled or replaced start changes nothing.
        if (m_currentTaskId.isEmpty() || taskId != m_currentTaskId || start != m_startNumber
            || !m_startCancelled || m_startCancelled->load() || !m_done.contains(serial))
            return;
        const int fileCount = int(m_fileList.size());
        const int done = ++m_done[serial];
        if (!succ)
            ++m_failed[serial];
        const int percent = std::min(kPercentDone, done * kPercentDone / std::max(1, fileCount));
        const QString name = QFileInfo(filePath).fileName();
        const QString message = succ ? tr("%1 完成").arg(name) : tr("%1 失败").arg(name);
        const int state = done < fileCount ? TaskState::Running
            : m_failed.value(serial) == 0  ? TaskState::Succeeded
                                           : TaskState::Failed;
        lock.unlock();
        m_tasks->updateDevice(taskId, serial, state, percent, message, 0);
        lock.relock();
        allDone = !m_done.isEmpty()
            && std::all_of(m_done.cbegin(), m_done.cend(),
                           [fileCount](int count) { return count >= fileCount; });
    }
    const int column = succ ? FileSucceeded : FileFailed;
    addCount(fileTable(), m_fileRows.value(filePath, -1), column);
    addCount(deviceTable(), m_deviceRows.value(serial, -1), succ ? DeviceSucceeded : DeviceFailed);
    if (allDone)
        m_running = false;
    if (!m_running)
        showFinished();
}

void vxPush::showFinished(bool cancelled)
{
    if (cancelled) {
        m_summary->setText(tr("任务已取消"));
    } else {
        int failed = 0;
        int succeeded = 0;
        {
            QMutexLocker lock(&m_mutex);
            for (auto it = m_done.cbegin(); it != m_done.cend(); ++it) {
                if (m_failed.value(it.key()) > 0)
                    ++failed;
                else
                    ++succeeded;
            }
        }
        m_summary->setText(tr("处理完成：成功 %1 台，失败 %2 台").arg(succeeded).arg(failed));
    }
    m_startButton->setProperty(kActionState, kStateClear);
    m_startButton->setText(tr("清空状态"));
    m_startButton->setEnabled(true);
    m_closeBottomButton->setText(tr("关闭"));
    updateButtons();
}

void vxPush::onStatus(const QVariantMap &m)
{
    const QString type = m.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("filename")) {
        m_summary->setText(m.value(QStringLiteral("filename")).toString());
        return;
    }
    QString text = m.value(QStringLiteral("value")).toString();
    if (type == QLatin1String("install")) {
        const QString key = m.value(QStringLiteral("statusKey")).toString();
        if (key == QLatin1String("installing"))
            text = tr("安装中");
        else if (key == QLatin1String("installed"))
            text = tr("安装完成");
        else if (key == QLatin1String("installFailed"))
            text = tr("安装失败");
    } else if (type != QLatin1String("push")) {
        return;
    }
    const int row = m_deviceRows.value(m.value(QStringLiteral("serial")).toString(), -1);
    if (row >= 0 && row < deviceTable()->rowCount())
        deviceTable()->setItem(row, DeviceProgress, cell(text));
}

void vxPush::onCancelRequested(const QString &taskId)
{
    QStringList operations;
    {
        QMutexLocker lock(&m_mutex);
        if (taskId.isEmpty() || taskId != m_currentTaskId)
            return;
        if (m_startCancelled)
            m_startCancelled->store(true);
        operations = m_operationIds.take(taskId);
    }
    for (const QString &operation : operations)
        m_scheduler.cancel(operation);
    m_running = false;
    showFinished(true);
}

void vxPush::onRetryRequested(const QString &taskId, const QStringList &serials)
{
    QStringList files;
    {
        QMutexLocker lock(&m_mutex);
        if (taskId.isEmpty() || taskId != m_currentTaskId)
            return;
        files = m_fileList;
    }
    if (serials.isEmpty() || files.isEmpty() || m_running)
        return;
    startTask(serials, files, taskId);
}

void vxPush::onCloseClicked()
{
    if (m_running)
        m_summary->setText(tr("任务将在后台继续，可在任务中心查看进度。"));
    onCloseRequested();
}

void vxPush::updateButtons()
{
    const QString state = m_startButton->property(kActionState).toString();
    if (state == kStateStart) {
        m_startButton->setEnabled(!m_running && fileTable()->rowCount() > 0
                                  && deviceTable()->rowCount() > 0);
    } else if (state == kStateClear) {
        // Clearing while a retry runs would let a new start orphan the retried phones.
        m_startButton->setEnabled(!m_running);
    }
    m_selectButton->setEnabled(!m_running);
    m_autoInstallBox->setEnabled(!m_running && !m_installMode);
    m_closeBottomButton->setText(m_running ? tr("转到后台") : tr("关闭"));
}
