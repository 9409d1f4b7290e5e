#include "batch/taskhistorywriter.h"

#include "batch/jsonarrayfile.h"
#include "batch/taskhistoryfile.h"

#include <QDebug>
#include <QMutexLocker>

TaskHistoryWriter::TaskHistoryWriter(const QString &path)
    : m_path(path)
{
    m_thread.setMaxThreadCount(1);
}

TaskHistoryWriter::~TaskHistoryWriter()
{
    waitForWrites();
}

void TaskHistoryWriter::submit(quint64 sequence, const QVector<TaskRecord> &snapshot)
{
    {
        QMutexLocker lock(&m_mutex);
        if (sequence <= m_latestSequence) {
            return;
        }
        m_latestSequence = sequence;
        m_waiting = snapshot;
        m_hasWaiting = true;
        if (m_writing) {
            return; // the running write picks it up when it ends
        }
        m_writing = true;
    }
    m_thread.start([this] { writeWaiting(); });
}

void TaskHistoryWriter::waitForWrites()
{
    m_thread.waitForDone();
}

void TaskHistoryWriter::writeWaiting()
{
    for (;;) {
        QVector<TaskRecord> snapshot;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_hasWaiting) {
                m_writing = false;
                return;
            }
            snapshot.swap(m_waiting);
            m_hasWaiting = false;
        }
        QString error;
        if (!JsonArrayFile::write(m_path, TaskHistoryFile::toJson(snapshot), &error)) {
            qWarning() << "Failed to save the task history" << m_path << ":" << error;
        }
    }
}
