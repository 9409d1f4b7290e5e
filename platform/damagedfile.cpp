#include "platform/damagedfile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Renames without replacing what is at the new name; where the file system cannot promise that,
// the caller's check that the name is free has to do.
bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return ::rename(from.constData(), to.constData()) == 0;
}

} // namespace

namespace DamagedFile {

Result moveAside(const QString &path, const QDateTime &now)
{
    Result result;
    const QByteArray from = QFile::encodeName(path);
    const QString base =
        path + QStringLiteral(".corrupt-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int suffix = 0; suffix <= maxSuffix; ++suffix) {
        const QString candidate =
            suffix == 0 ? base : base + QLatin1Char('-') + QString::number(suffix);
        const QByteArray to = QFile::encodeName(candidate);
        struct stat info = {};
        if (::lstat(to.constData(), &info) == 0)
            continue;
        if (errno != ENOENT) {
            result.error = systemError();
            return result;
        }
        if (!renameNoReplace(from, to)) {
            if (errno == EEXIST)
                continue; // taken since the check
            result.error = systemError();
            return result;
        }
        result.moved = true;
        result.asidePath = candidate;
        return result;
    }
    result.error = QStringLiteral("every name for moving it aside is taken");
    return result;
}

} // namespace DamagedFile
