#include "core/adb/adbpath.h"

#include "core/session/settingsstore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace lmc {

namespace {
const QString adbName = QStringLiteral("adb");
}

QString resolveAdbProgram(const QString &configuredPath, const QString &applicationDir,
                          const std::function<QString(const QString &)> &findOnPath)
{
    const QString configured = configuredPath.trimmed();
    if (!configured.isEmpty())
        return configured;

    if (!applicationDir.isEmpty()) {
        const QFileInfo bundled(applicationDir + QLatin1Char('/') + adbName);
        if (bundled.isFile())
            return bundled.filePath();
    }

    const QString onPath = findOnPath ? findOnPath(adbName) : QString();
    return onPath.isEmpty() ? adbName : onPath;
}

QString adbProgram()
{
    const SettingsStore *store = settingsStore();
    return adbProgramFor(store ? store->configuredAdbPath() : QString());
}

QString adbProgramFor(const QString &configured)
{
    const QString applicationDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return resolveAdbProgram(configured, applicationDir, [](const QString &name) {
        return QStandardPaths::findExecutable(name);
    });
}

} // namespace lmc
