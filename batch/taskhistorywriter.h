#pragma once

#include "batch/taskrecord.h"

#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <QVector>

// Writes snapshots of the task list to the history file on a thread of its own, one write at a
// time. Each snapshot carries the number it was taken under; a snapshot older than one already
// handed in is dropped, and while a write runs only the newest waiting snapshot is kept, so the
// file never goes back to an earlier state.
class TaskHistoryWriter
{
public:
    explicit TaskHistoryWriter(const QString &path);
    ~TaskHistoryWriter(); // waits for the write under way and the one waiting

    TaskHistoryWriter(const TaskHistoryWriter &) = delete;
    TaskHistoryWriter &operator=(const TaskHistoryWriter &) = delete;

    QString path() const { return m_path; }

    // Hands in a snapshot; returns at once. Callable from any thread.
    void submit(quint64 sequence, const QVector<TaskRecord> &snapshot);

    // Blocks until every snapshot handed in so far is written (or has failed).
    void waitForWrites();

private:
    void writeWaiting(); // on the writer thread

    const QString m_path;
    QThreadPool m_thread; // one thread
    QMutex m_mutex; // guards the members below
    quint64 m_latestSequence = 0;
    QVector<TaskRecord> m_waiting;
    bool m_hasWaiting = false;
    bool m_writing = false;
};
