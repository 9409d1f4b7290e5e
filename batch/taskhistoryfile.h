#pragma once

#include "batch/taskrecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The task history file "task-history.json": a JSON array of task objects, newest first, each
// with its rows under "devices". Written indented by four spaces with the keys of every object in
// alphabetical order; times as ISO 8601 local time with milliseconds, "" for an invalid time.
namespace TaskHistoryFile {

QByteArray toJson(const QVector<TaskRecord> &tasks);

// The tasks of the file's content, in its order, as stored (no state is changed here). Elements
// that are not objects, and tasks without an id, are skipped; rows come with their index and
// counters built. False, with no tasks, when the content is not a JSON array.
bool fromJson(const QByteArray &content, QVector<TaskRecord> *tasks);

// The tasks of the file, as fromJson reads them; a damaged file is kept aside and gives none
// (JsonArrayFile::read).
QVector<TaskRecord> read(const QString &path);

} // namespace TaskHistoryFile
