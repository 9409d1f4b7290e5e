#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

// The state of a task and of one phone's row of it; stored as these numbers in the history file.
// Records keep a plain int, so codes outside the list survive a load and a save.
namespace TaskState {
enum Code : int {
    Waiting = 0,
    Running = 1,
    Succeeded = 2,
    PartiallyFailed = 3, // a task state: some phones failed, some succeeded
    Failed = 4,
    Cancelled = 5,
};
}

// True for the states a task or row ends in (Succeeded, PartiallyFailed, Failed, Cancelled).
bool isFinalTaskState(int state);

// One phone's row of a task.
struct TaskDeviceResult
{
    QString serial; // never empty inside a task
    QString displayName; // the serial when the task is created
    int state = TaskState::Waiting;
    int progress = 0; // 0..100
    QString message; // the producer's last text for this phone
    qint64 elapsedMs = 0; // the producer's figure, kept as given
};

// One batch job with a row per phone.
struct TaskRecord
{
    QString id; // UUID text without braces; empty in a default record
    QString type; // the kind, set by the producer ("adb", "text", "wifi-scan", ...)
    QString title;
    QString detail; // the current one-line status text
    int state = TaskState::Waiting;
    QDateTime createdAt;
    QDateTime updatedAt;
    QVector<TaskDeviceResult> devices; // in the order the serials were given
    QHash<QString, int> deviceIndex; // serial -> row

    // Rows per state; failed counts states 3 and 4. Rows outside 0..5 are counted nowhere.
    int waiting = 0;
    int running = 0;
    int succeeded = 0;
    int failed = 0;
    int cancelled = 0;

    // Rebuilds the serial index and the counters from the rows.
    void reindex();

    // Sets the state of a row, moving the counters from its old state to the new one.
    void setRowState(int row, int state);

    // The task state the rows imply, or the current one when they imply none (no rows, or rows
    // outside the known states). All rows finished with some succeeded and some cancelled, none
    // failed, gives PartiallyFailed.
    int derivedState() const;
};
