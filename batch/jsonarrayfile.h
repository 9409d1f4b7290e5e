#pragma once

#include <QJsonArray>
#include <QString>

// The program's own data files that hold one JSON array (the task history, the scheduled
// tasks): read with damaged content kept aside, written whole in the one layout (indented by
// four spaces, each object's keys in alphabetical order).
namespace JsonArrayFile {

// The largest file that is read; a bigger one is treated as damaged.
constexpr qint64 maxFileBytes = 256 * 1024 * 1024;

// The array in the file. A missing or unreadable file gives an empty array. Content that is not
// a JSON array (or is larger than maxFileBytes) is moved aside as "<path>.corrupt-<yyyyMMdd-
// hhmmss>" with a warning, so that the next save does not replace it, and gives an empty array.
// Makes the folder first.
QJsonArray read(const QString &path);

// The array as the file holds it.
QByteArray toJson(const QJsonArray &array);

// Replaces the file with the given content (through a temporary file and a rename, so a failed
// write leaves the old file whole). Makes the folder first. False with the reason in *error.
bool write(const QString &path, const QByteArray &content, QString *error);

} // namespace JsonArrayFile
