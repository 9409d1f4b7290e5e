#pragma once

#include "batch/taskrecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The task history file "task-history.json": a JSON array of task objects, newest first, each
// with its rows under "devices". Written indented by four spaces with the keys of every object in
// alphabetical order; times as ISO 8601 local time with milliseconds, "" for an invalid time.
namespace TaskHistoryFile {

// The largest file that is read; a bigger one is treated as damaged.
constexpr qint64 maxFileBytes = 256 * 1024 * 1024;

QByteArray toJson(const QVector<TaskRecord> &tasks);

// The tasks of the file's content, in its order, as stored (no state is changed here). Elements
// that are not objects, and tasks without an id, are skipped; rows come with their index and
// counters built. False, with no tasks, when the content is not a JSON array.
bool fromJson(const QByteArray &content, QVector<TaskRecord> *tasks);

// Reads the file. A missing or unreadable file gives no tasks. Content that is not a JSON array
// (or is larger than maxFileBytes) is moved aside as "<path>.corrupt-<yyyyMMdd-hhmmss>" with a
// warning, so that the next save does not replace it, and gives no tasks.
QVector<TaskRecord> read(const QString &path);

// Replaces the file with the given content (through a temporary file and a rename, so a failed
// write leaves the old file whole). Makes the folder first. False with the reason in *error.
bool write(const QString &path, const QByteArray &content, QString *error);

} // namespace TaskHistoryFile
