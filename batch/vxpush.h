#pragma once

#include "batch/deviceoperationscheduler.h"
#include "widgets/vxdialog.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TaskCenter;
class vxTable;

// The file distribution window: sends a list of local files to the ticked phones, or installs
// APK files on them. One start is one task of the task center (one row per phone); every pair
// of file and phone is one operation on the window's own scheduler, which transfers the file
// with the native ADB client through the local ADB server. Answers the task center's cancel and
// retry for its current task; the job goes on while the window is closed.
//
// Every start (a new task or a retry) has its own number and cancel flag: a transfer stops when
// its operation's flag or its start's flag is raised, and its result counts only while its start
// is the current one and has not been cancelled. GUI thread only, except where noted.
class vxPush : public vxDialog
{
    Q_OBJECT

public:
    static constexpr int maxConcurrentTransfers = 6;
    static constexpr int maxTransfersPerDevice = 1;
    static constexpr int maxWorkerThreads = 11;
    static constexpr int pushFileMode = 0644; // 420
    static constexpr int defaultWidth = 760;
    static constexpr int defaultHeight = 520;
    static constexpr int operationPriority = 1;

    // tasks: the task center the window reports to (the program passes TaskCenter::instance()).
    explicit vxPush(TaskCenter *tasks, QWidget *parent = nullptr);
    ~vxPush() override; // stops every transfer at its next chunk and waits for them

    // Where the ticked phones come from (the program gives the group's members); none when unset.
    void setTickedSerialsSource(std::function<QStringList()> source);
    // The phone folder files are sent to ("PushFilePath"), read once at each start; the text is
    // joined directly with the file name. "/sdcard/" when unset or empty.
    void setPushFolderSource(std::function<QString()> source);

    // Switches between install mode (true) and send mode; refused (false) while running.
    bool setInstallMode(bool install);
    bool installMode() const { return m_installMode; }
    bool isRunning() const { return m_running; }
    QString currentTaskId() const;

    // Lists the files as the file choice does: empties the file table and adds one row each.
    // After a finished run the new files begin a new one: the main button offers the start
    // again and the device counters are reset, so that clearing cannot throw them away.
    void setFiles(const QStringList &paths);

    QTableWidget *fileTable() const;
    QTableWidget *deviceTable() const;
    QLabel *summaryLabel() const { return m_summary; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *selectButton() const { return m_selectButton; }
    QPushButton *closeBottomButton() const { return m_closeBottomButton; }
    QCheckBox *autoInstallBox() const { return m_autoInstallBox; }

    // The task title of a start: "安装 <name>" for a single file with the suffix "apk" (any
    // case), else "分发 <n> 个文件".
    static QString taskTitle(const QStringList &files);

public Q_SLOTS:
    // Refills the device table from the ticked phones; nothing while running.
    void refreshDevices();
    // The receiver of drops on the device window and the cards. Ignored while running. Keeps
    // the existing regular local files (only APK files in install mode), lists them and asks to
    // be shown; nothing starts by itself.
    void addDroppedFiles(const QList<QUrl> &urls);
    // Starts a new task (empty taskId) or runs the given one again on the serials.
    void startTask(const QStringList &serials, const QStringList &files, const QString &taskId);
    void on_pushButton_selectFile_clicked();
    void on_pushButton_startpush_clicked();

Q_SIGNALS:
    // One per file and phone; taskId and start say which start the transfer belonged to.
    void finishOneDevice(bool succ, const QString &serial, const QString &filePath,
                         const QString &taskId, quint64 start);
    void newStatusSelf(const QVariantMap &m);
    // The window wants to be shown: the program refreshes the devices and shows it.
    void showRequested();

private:
    // What a start hands to its transfers.
    struct StartContext
    {
        QString taskId;
        quint64 number = 0;
        CancelFlag cancelled;
        QString pushFolder;
        bool autoInstall = false;
    };

    void onFinishOneDevice(bool succ, const QString &serial, const QString &filePath,
                           const QString &taskId, quint64 start);
    void onStatus(const QVariantMap &m);
    void onCancelRequested(const QString &taskId);
    void onRetryRequested(const QString &taskId, const QStringList &serials);
    void onCloseClicked();

    void submitTransfers(const StartContext &context, const QStringList &serials,
                         const QStringList &files);
    // One transfer, on a scheduler thread.
    void pushOneFile(const StartContext &context, const CancelFlag &operation,
                     const QString &serial, const QString &file);

    void applyModeTexts();
    void resetDeviceCounters();
    void clearFileTable();
    // The finished state; the summary tells how the phones came out, or that the task was
    // cancelled.
    void showFinished(bool cancelled = false);
    void leaveFinishedState();
    // Widens the serial column to the longest serial listed, so that rows can be told apart.
    void fitSerialColumn();
    void updateButtons();
    void addCount(QTableWidget *table, int row, int column);

    TaskCenter *m_tasks;
    std::function<QStringList()> m_tickedSerials;
    std::function<QString()> m_pushFolder;

    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_summary = nullptr;
    QCheckBox *m_autoInstallBox = nullptr;
    vxTable *m_files = nullptr;
    vxTable *m_devices = nullptr;
    QPushButton *m_closeBottomButton = nullptr;
    QPushButton *m_selectButton = nullptr;
    QPushButton *m_startButton = nullptr;

    bool m_running = false;
    bool m_autoInstall = false;
    bool m_installMode = false;

    mutable QMutex m_mutex; // guards the members up to m_operationIds
    QString m_currentTaskId;
    QStringList m_fileList;
    QHash<QString, int> m_done;
    QHash<QString, int> m_failed;
    QHash<QString, QStringList> m_operationIds; // per task
    quint64 m_startNumber = 0; // the current start; 0 before the first
    CancelFlag m_startCancelled; // the current start's flag

    QHash<QString, int> m_fileRows;
    QHash<QString, int> m_deviceRows;

    // Destroyed in reverse order: the scheduler (which waits for running transfers) goes before
    // the worker pool; the destructor waits for the workers first.
    QThreadPool m_workers;
    DeviceOperationScheduler m_scheduler;
};
