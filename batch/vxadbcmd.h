#pragma once

#include "batch/deviceoperationscheduler.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include "widgets/vxdialog.h"

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QTextEdit;
class QPushButton;
class TaskCenter;
class vxBtnBox;
class vxLineEditor;
class vxTable;

namespace lmc {
class AdbWorker;
}

// The switch that shows the delete buttons of the saved commands: a track with a round knob,
// painted only; its state is the checked flag.
class DeleteModeSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int widthPx = 44;
    static constexpr int heightPx = 24;
    static constexpr int knobPx = 18;
    static constexpr int knobInsetPx = 3;

    explicit DeleteModeSwitch(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The ADB command console: runs one adb command line on a list of phones as one "adb" task of
// the task center, one scheduler operation and one adb process per phone (at most 6 at once, one
// per phone), and lists each phone's reply in the history table of the latest run. Its window
// holds the input line, the saved commands of adbCmd.db and a details pane; runs from the window
// go to the wall's selection. Closing the window only hides it; a run goes on.
//
// One run at a time. Each run owns its task id, cancelled flag and pending count, so the late
// completions of a cancelled run change no row, count or busy state of a later one. GUI thread,
// apart from the run's worker, which only queues the operations.
class vxAdbCmd : public vxDialog
{
    Q_OBJECT

public:
    static constexpr int maxConcurrentOperations = 6;
    static constexpr int maxOperationsPerDevice = 1;
    static constexpr int maxWorkerThreads = 21;
    static constexpr int taskDetailChars = 300;
    static constexpr int runningDetailChars = 120;
    static constexpr int messageChars = 300;
    static constexpr int savedNameMaxChars = 6;
    static constexpr int visibleSavedRows = 3;
    static constexpr int minSavedAreaHeightPx = 143;
    static constexpr int savedDeleteButtonPx = 24;
    static constexpr int defaultWidth = 700;
    static constexpr int defaultHeight = 520;

    using SelectionSource = std::function<QStringList()>;

    // A console over the saved-command file (created empty when missing) that records its runs
    // in the task center (TaskCenter::instance() when null). The window's runs go to the wall
    // selection (GroupController::targetSerials) unless a source is set.
    explicit vxAdbCmd(const QString &savedCommandsFile, TaskCenter *taskCenter = nullptr,
                      QWidget *parent = nullptr);
    ~vxAdbCmd() override;

    void setSelectionSource(SelectionSource source);

    // Starts a run, or shows in a toast why not: no phones, an empty command, a bare "shell", or
    // a run in progress. A title that is not blank names the task and prefixes the history rows
    // ("title:command"); extra is carried along unused.
    void runCommand(const QStringList &serials, const QString &title, const QString &command,
                    const QString &extra);

    // The arguments of a command line: white space separates them, double quotes group, three
    // double quotes stand for one literal quote; a leading "adb" or "adb.exe" (any case) goes.
    static QStringList splitAdbCommand(const QString &command);
    // True for "ADDRESS:PORT" with an IPv4 or IPv6 address and a port of 0..65535 (empty parts
    // between colons are dropped).
    static bool isIpPortSerial(const QString &serial);
    // Why a run failed, in at most messageChars characters: "退出码 N" and the first line of its
    // error output after "：", or, for a run that did not end by itself (exitCode -1), that
    // line alone ("adb 异常结束" without one). The phone's row in the task carries it.
    static QString failureReason(int exitCode, const QString &errorOutput);
    // The history row's reply for a failed run: "退出码 N" above the whole error output, or the
    // error output alone for a run that did not end by itself.
    static QString failureReply(int exitCode, const QString &errorOutput);

    bool isBusy() const { return m_busy.load(); }
    QString currentTaskId() const;

    vxLineEditor *lineEdit() const { return m_lineEdit; }
    vxTable *historyTable() const { return m_history; }
    QLabel *emptyStateLabel() const { return m_emptyState; }
    QTextEdit *detailsPane() const { return m_details; }
    vxBtnBox *savedCommands() const { return m_savedBox; }
    QScrollArea *savedCommandsArea() const { return m_scrollArea; }
    DeleteModeSwitch *deleteSwitch() const { return m_deleteSwitch; }

Q_SIGNALS:
    void newRow(const QString &serial, const QString &cmd, const QString &reply);
    void setCmd_s(const QString &cmd);
    // A run started (true) or the console became idle (false).
    void busyChanged(bool busy);

public Q_SLOTS:
    void onTaskCancelRequested(const QString &taskId);
    void onNewRow(const QString &serial, const QString &cmd, const QString &reply);
    // Clears every history row and the details pane.
    void clearHistory();
    // Sizes the saved-command area: three rows visible, a scroll bar beyond.
    void fitSavedCommands();

private Q_SLOTS:
    void on_pushButton_create_clicked();
    void on_pushButton_run_clicked();
    void on_pushButton_showDetail_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Run
    {
        QString taskId;
        QString title;
        QString command;
        std::atomic<bool> cancelled {false};
        // Accepted operations not yet completed, plus one for the worker while it queues.
        std::atomic<int> pending {1};
        QList<QPointer<lmc::AdbWorker>> started; // under the console's mutex
    };
    using RunPtr = std::shared_ptr<Run>;
    // One adb process's end: standard output when ok, standard error otherwise.
    struct RunResult
    {
        bool ok = false;
        QString output;
        int exitCode = -1;
    };

    void buildWindow(const QString &savedCommandsFile);
    void submitDeviceOperations(const RunPtr &run, const QStringList &serials);
    void startDeviceCommand(const RunPtr &run, const QString &serial, const CancelFlag &flag,
                            const std::function<void()> &done);
    void finishDeviceCommand(const RunPtr &run, const QString &serial, const CancelFlag &flag,
                             const std::function<void()> &done, const RunResult &result);
    void releasePending(const RunPtr &run);
    void setBusy(bool busy);
    void onSavedCommandClicked(const QString &name, const QVariant &value);
    void showCurrentRowDetails();
    void updateEmptyState();
    void scheduleFit();
    QStringList selection() const;
    static QString displayForm(const Run &run);

    TaskCenter *m_taskCenter;
    SelectionSource m_selection;
    std::atomic<bool> m_busy {false};
    mutable QMutex m_mutex; // guards m_current, m_operationIds and every run's started list
    RunPtr m_current;
    QHash<QString, QStringList> m_operationIds; // task id -> scheduler operation ids
    // Destroyed in reverse order: the scheduler first (cancels and waits for its operations),
    // then the pool (waits for a queueing worker).
    QThreadPool m_workerPool;
    DeviceOperationScheduler m_scheduler;

    vxLineEditor *m_lineEdit = nullptr;
    QPushButton *m_runButton = nullptr;
    QPushButton *m_createButton = nullptr;
    QPushButton *m_detailButton = nullptr;
    vxBtnBox *m_savedBox = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    DeleteModeSwitch *m_deleteSwitch = nullptr;
    vxTable *m_history = nullptr;
    QLabel *m_emptyState = nullptr;
    QLabel *m_detailsTitle = nullptr;
    QTextEdit *m_details = nullptr;
};
