#pragma once

#include <QDateTime>
#include <QString>

// Keeps a file the program could not read: renames it to "<name>.corrupt-<yyyyMMdd-hhmmss>" beside
// itself ("-2", "-3", ... appended when that name is taken), so its bytes stay for inspection and
// a fresh file can take its place. Only QtCore is used.
namespace DamagedFile {

struct Result
{
    bool moved = false;
    QString asidePath; // the new name, when moved
    QString error; // why not, otherwise
};

Result moveAside(const QString &path, const QDateTime &now = QDateTime::currentDateTime());

} // namespace DamagedFile
