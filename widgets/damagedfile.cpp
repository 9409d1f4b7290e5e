#include "widgets/damagedfile.h"

#include <QFile>

namespace {
// Beyond this many taken names the file is left where it is.
constexpr int maxSuffix = 1000;
} // namespace

namespace DamagedFile {

Result moveAside(const QString &path, const QDateTime &now)
{
    Result result;
    const QString base =
        path + QStringLiteral(".corrupt-") + now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString candidate = base;
    for (int suffix = 2; QFile::exists(candidate); ++suffix) {
        if (suffix > maxSuffix) {
            result.error = QStringLiteral("no free name beside %1").arg(path);
            return result;
        }
        candidate = base + QLatin1Char('-') + QString::number(suffix);
    }
    QFile file(path);
    if (!file.rename(candidate)) {
        result.error = file.errorString();
        return result;
    }
    result.moved = true;
    result.asidePath = candidate;
    return result;
}

} // namespace DamagedFile
