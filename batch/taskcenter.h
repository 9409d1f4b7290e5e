#pragma once

#include "batch/taskrecord.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

class TaskHistoryWriter;

// The process-wide list of batch jobs, one task per job with one row per phone, kept in the
// history file "task-history.json". It only records: producers create tasks and move them and
// their rows through their states; cancel and retry change the record and ask the producer that
// owns the task, through cancelRequested and retryRequested, to stop or resubmit its work.
//
// Every operation is thread-safe and emits nothing while holding the lock, so receivers may call
// back. Row and state changes are announced (taskChanged, then changed) in batches of at most one
// per 150 ms and written in at most one save per 750 ms; a task reaching a final state, a cancel
// and a retry are announced and written at once. Announcements come on the task center's thread.
// Saves run off the calling thread; the file always shows the newest snapshot handed in.
//
// At load, tasks that were still Waiting or Running come back Failed, with their open rows
// Failed, so that those phones can be retried. The list keeps at most 200 tasks after a creation.
class TaskCenter : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxTasks = 200;
    static constexpr int notifyDelayMs = 150;
    static constexpr int saveDelayMs = 750;
    static constexpr int shortIdLength = 8;

    // The process-wide task center over "task-history.json" in the data folder that the settings
    // hook gives (in memory only, with a warning, when it gives none). Created on the first call,
    // on that thread, and destroyed at process exit.
    static TaskCenter *instance();

    // A task center over the given history file (loaded here); an empty path keeps the list in
    // memory only. The program uses instance(); tests make their own.
    explicit TaskCenter(const QString &historyPath, QObject *parent = nullptr);
    ~TaskCenter() override; // saves once more and waits for the write

    // A new Waiting task at the front of the list, with one row per distinct non-empty serial in
    // the given order. Saved at once; taskChanged and changed are emitted on the calling thread.
    QString createTask(const QString &kind, const QString &title, const QStringList &serials,
                       const QString &detail = QString());

    // The task's own state (rows untouched) and, when not empty, its detail. A Cancelled task
    // only accepts Cancelled. Unknown ids are ignored.
    void setTaskState(const QString &taskId, int state, const QString &detail = QString());

    // One row's state, progress (clamped to 0..100), message and elapsed time; then the task's
    // state is derived from its rows. Ignored for an unknown or Cancelled task; an unknown serial
    // changes no row but still updates the task's time and state.
    void updateDevice(const QString &taskId, const QString &serial, int state, int progress,
                      const QString &message, qint64 elapsedMs = 0);

    // The task and its Waiting or Running rows become Cancelled ("用户取消"); then
    // cancelRequested is emitted on the calling thread. Later updates are ignored.
    void cancelTask(const QString &taskId);

    // Only for tasks a producer has marked retryable: the failed rows become Waiting again, the
    // task Waiting ("等待重试失败设备"), and retryRequested is emitted on the calling thread with
    // their serials in row order. Nothing changes, and nothing is emitted, for a task that is not
    // retryable or has no failed rows.
    void retryFailed(const QString &taskId);

    // Whether the producer that owns the task answers retryRequested. Kept in memory only: tasks
    // of an earlier run are never retryable. Unknown ids are ignored.
    void setRetryable(const QString &taskId, bool retryable);
    bool isRetryable(const QString &taskId) const;

    // Copies: one task (a default record with an empty id when unknown), or all, newest first.
    TaskRecord task(const QString &taskId) const;
    QVector<TaskRecord> tasks() const;

    int activeTaskCount() const; // tasks in state Waiting or Running
    bool isCancelled(const QString &taskId) const;

    QString historyPath() const { return m_historyPath; }

    // The first 8 characters of the id, upper-cased: the task's number as users see it.
    static QString shortId(const QString &taskId);
    // The translated name of a state code, "未知" for codes outside the list.
    static QString stateName(int state);
    // How a finished task ended, from its state and row counters ("已完成：3 台全部成功",
    // "已结束：成功 2 台 · 失败 1 台", ...); the task's own detail while it is still open. A task
    // that reaches a final state through its rows gets this as its detail (a producer's later
    // setTaskState detail still replaces it).
    static QString endDetail(const TaskRecord &task);

signals:
    void changed();
    void taskChanged(const QString &taskId);
    void cancelRequested(const QString &taskId);
    void retryRequested(const QString &taskId, const QStringList &serials);

private:
    void load();
    void markChanged(const QString &taskId, bool immediate);
    void flushNotifications();
    void save();
    void flushPendingSave(); // at quit: a batched save now, then wait for the write
    // The record under its id, or nullptr; call with the mutex held.
    TaskRecord *findLocked(const QString &taskId);
    const TaskRecord *findLocked(const QString &taskId) const;
    void rebuildIndexLocked();

    const QString m_historyPath;
    mutable QMutex m_mutex; // guards the list, the index, the retryable set and the save number
    QVector<TaskRecord> m_tasks; // newest first
    QHash<QString, int> m_index; // id -> position in m_tasks
    QSet<QString> m_retryable;
    quint64 m_saveSequence = 0;

    // Of the task center's own thread.
    QSet<QString> m_changedIds;
    QTimer m_notifyTimer;
    QTimer m_saveTimer;

    std::unique_ptr<TaskHistoryWriter> m_writer; // null without a history file
};
