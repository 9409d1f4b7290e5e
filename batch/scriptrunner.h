#pragma once

#include "batch/deviceoperationscheduler.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class TaskCenter;

// Script runs on phones: one local JavaScript file is pushed to every phone with `adb push`
// and started there in the AutoX.js app with `adb shell am start`. Each run is one task of kind
// "script" with a row per phone, and each phone one operation on the scheduler given (the main
// window's, 6 at once and 1 per phone). Answers the task center's cancel for every script task
// and its retry for every script task started since the program started; those are marked
// retryable.
//
// The phone's folder ("PushFilePath") is read on the GUI thread at each submission; the path on
// the phone is that folder directly followed by the file name. A path with a character outside
// letters, digits, the space and "/._-+,=@:" is refused before any adb run, so that the phone's
// shell never sees a path that could split into more words or commands.
//
// GUI thread only; the per-phone bodies run on the scheduler's threads and touch nothing of
// this object, only copies and the task center.
class ScriptRunner : public QObject
{
    Q_OBJECT

public:
    static constexpr int pushTimeoutMs = 60000;
    static constexpr int startTimeoutMs = 30000;
    static constexpr int processStartTimeoutMs = 5000;
    static constexpr int pollIntervalMs = 100;
    static constexpr int terminateWaitMs = 1000;
    static constexpr int killWaitMs = 3000;
    static constexpr int operationPriority = 1;
    static constexpr int queuedProgress = 5;

    // The activity that runs a script file given as the intent's data.
    static inline const QString runActivity =
        QStringLiteral("org.autojs.autoxjs.v7/org.autojs.autojs.external.open.RunIntentActivity");

    // The time limits of one phone's adb runs.
    struct Limits
    {
        int pushMs = pushTimeoutMs;
        int startMs = startTimeoutMs;
        int processStartMs = processStartTimeoutMs;
    };

    // tasks: the task center (the program passes TaskCenter::instance()); scheduler: where the
    // phones' operations run, kept as a guarded pointer.
    ScriptRunner(TaskCenter *tasks, DeviceOperationScheduler *scheduler, QObject *parent = nullptr);

    // Where the ticked phones come from (GroupController's members unless set).
    void setTickedSerialsSource(std::function<QStringList()> source);
    // The phone folder ("PushFilePath"); "/sdcard/" when unset.
    void setPushFolderSource(std::function<QString()> source);
    // The adb program (lmc::adbProgram() unless set).
    void setAdbProgram(const QString &program);
    void setLimits(const Limits &limits);

    // Runs the script file path on the ticked phones under the name key: a task "运行脚本：key"
    // with the file name as detail. Without ticked phones nothing is created and
    // selectionMissing is emitted. The task id, or "".
    QString runScript(const QString &key, const QString &path);
    // Submits one operation per serial for an existing task, remembering its key and path for
    // retries.
    void executeScriptTask(const QString &taskId, const QStringList &serials, const QString &key,
                           const QString &path);
    // Drops the task's queued operations and ends its running adb processes.
    void cancelTaskOperations(const QString &taskId);

    bool knowsTask(const QString &taskId) const { return m_scripts.contains(taskId); }

    // The path on the phone: folder + file name.
    static QString remotePath(const QString &folder, const QString &fileName);
    // Whether a path on the phone holds only the characters the start command passes on.
    static bool isSupportedRemotePath(const QString &remote);
    // The text quoted for the phone's shell: '...' with every ' as '\''.
    static QString shellQuoted(const QString &text);

signals:
    // A run met no ticked phone; the program shows its notice.
    void selectionMissing();

private:
    struct ScriptInfo
    {
        QString key;
        QString path;
    };

    void onRetryRequested(const QString &taskId, const QStringList &serials);

    TaskCenter *const m_tasks;
    QPointer<DeviceOperationScheduler> m_scheduler;
    std::function<QStringList()> m_tickedSerials;
    std::function<QString()> m_pushFolder;
    QString m_adbProgram;
    Limits m_limits;
    QHash<QString, ScriptInfo> m_scripts; // every script task submitted since the start
    QHash<QString, QStringList> m_operationIds; // of each task's latest submission
};

// One adb run of a script operation: the program with the arguments, waited for within the
// limit while the task is not cancelled and the cancel flag is not raised (checked every
// 100 ms); an overrun or cancelled process is terminated, and killed when it outlives 1 s.
// True only for a normal exit with code 0; output, when given, receives the standard output.
bool runAdbWithTimeout(const QString &program, const QStringList &arguments,
                       const std::function<bool()> &cancelled, int limitMs, int startLimitMs,
                       QByteArray *output);
