#include "app/appversion.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
constexpr int maxVersionParts = 3;
} // namespace

QString shortenedVersion(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < maxVersionParts) {
        return version;
    }
    return parts.mid(0, maxVersionParts).join(QLatin1Char('.'));
}

QString applyApplicationVersion(const QString &buildVersion)
{
    const QString version = shortenedVersion(buildVersion);
    QCoreApplication::setApplicationVersion(version);
    return version;
}
