#pragma once

#include <QDateTime>
#include <QString>

// Keeps a file the program could not use: renames it to "<name>.corrupt-<yyyyMMdd-hhmmss>" beside
// itself ("-1" to "-9" appended when that name is taken), so its bytes stay for inspection and a
// fresh file can take its place. A symbolic link is moved as the link itself, and no existing
// name (not even a dangling link) is ever replaced. Callers write their own warning.
namespace DamagedFile {

// Numbered names tried after the plain one; beyond them the file stays where it is.
constexpr int maxSuffix = 9;

struct Result
{
    bool moved = false;
    QString asidePath; // the new name, when moved
    QString error; // why not, otherwise
};

Result moveAside(const QString &path, const QDateTime &now = QDateTime::currentDateTime());

} // namespace DamagedFile
