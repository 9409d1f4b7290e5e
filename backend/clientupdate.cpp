#include "backend/clientupdate.h"

#include "backend/backendclient.h"
#include "backend/backendlog.h"
#include "backend/updaterelease.h"
#include "platform/packagesignature.h"
#include "platform/privatefolder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t executableMode = 0755;

bool flowRunning = false;

class RunningFlag
{
public:
    RunningFlag() { flowRunning = true; }
    ~RunningFlag() { flowRunning = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;
};

void sendFlowEvent(BackendClient *client, const QString &type, const QString &version,
                   const QString &error = QString())
{
    if (!client->hasClientToken()) {
        return;
    }
    QJsonObject detail {{QStringLiteral("version"), version}};
    if (!error.isNull()) {
        detail.insert(QStringLiteral("error"), error);
    }
    const BackendReply reply = client->sendEvent(type, detail);
    if (!reply.ok) {
        qWarning().noquote() << "Client event" << type << "not sent:" << reply.error;
    }
}

} // namespace

bool MessageBoxPrompts::ask(const QString &title, const QString &text)
{
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void MessageBoxPrompts::critical(const QString &title, const QString &text)
{
    QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

void MessageBoxPrompts::information(const QString &title, const QString &text)
{
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
}

bool isClientUpdateRunning()
{
    return flowRunning;
}

bool runClientUpdate(BackendClient *client, const QJsonObject &release, bool forced)
{
    MessageBoxPrompts prompts;
    return runClientUpdate(client, release, forced, prompts);
}

bool runClientUpdate(BackendClient *client, const QJsonObject &release, bool forced,
                     UpdatePrompts &prompts)
{
    if (flowRunning) {
        qCDebug(lcBackend) << "Client update already running; the new announcement waits";
        return true;
    }
    const RunningFlag running;

    if (release.isEmpty()) {
        prompts.critical(QCoreApplication::translate("main", "无法更新客户端"),
                         QCoreApplication::translate("main", "后台没有提供可用的更新包信息。"));
        return false;
    }
    const QString version = release.value(QStringLiteral("version")).toString();
    sendFlowEvent(client, QStringLiteral("update_prompted"), version);
    if (!forced
        && !prompts.ask(
            QCoreApplication::translate("main", "发现新版本"),
            QCoreApplication::translate("main", "发现新版本 %1，是否现在下载？").arg(version))) {
        sendFlowEvent(client, QStringLiteral("update_skipped"), version);
        return true;
    }

    sendFlowEvent(client, QStringLiteral("update_started"), version);
    QString localPath;
    const BackendReply download = client->downloadUpdate(release, &localPath);
    if (!download.ok) {
        qWarning().noquote() << "Client update" << version << "failed:" << download.error;
        sendFlowEvent(client, QStringLiteral("update_failed"), version, download.error);
        prompts.critical(QCoreApplication::translate("main", "更新失败"), download.error);
        return !forced;
    }

    sendFlowEvent(client, QStringLiteral("update_verified"), version);
    const QByteArray digest =
        release.value(QStringLiteral("package_sha256")).toString().trimmed().toLower().toLatin1();
    QString launchError;
    if (launchUpdatePackage(client->updateFolder(), QFileInfo(localPath).fileName(), digest,
                            &launchError)) {
        sendFlowEvent(client, QStringLiteral("update_launched"), version);
        return false;
    }
    qWarning().noquote() << "Update package not launched:" << launchError;
    sendFlowEvent(client, QStringLiteral("update_launch_failed"), version);
    prompts.information(
        QCoreApplication::translate("main", "更新包已下载"),
        QCoreApplication::translate("main", "更新包已通过校验，但系统未能自动打开：\n%1")
            .arg(localPath));
    return false;
}

bool startUpdatePackage(const QString &path, bool executable)
{
    return executable ? QProcess::startDetached(path, QStringList())
                      : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool launchUpdatePackage(const QString &folderPath, const QString &fileName,
                         const QByteArray &expectedSha256, QString *error,
                         const UpdatePackageStarter &start)
{
    PrivateFolder folder;
    if (!folder.open(folderPath, error)) {
        return false;
    }
    const int descriptor = folder.openFile(fileName, error);
    if (descriptor < 0) {
        return false;
    }
    bool intact = false;
    {
        const MappedFile mapped(descriptor);
        intact = mapped.isValid()
            && packagesignature::sha256Hex(mapped.data(), mapped.size()) == expectedSha256;
    }
    const bool executable = UpdatePackageSpec::isExecutablePackage(fileName);
    const bool modeSet = !executable || ::fchmod(descriptor, executableMode) == 0;
    ::close(descriptor);
    if (!intact) {
        // Changed since it was verified: nothing launches it.
        folder.removeFile(fileName);
        *error = QStringLiteral("%1 changed after its verification").arg(fileName);
        return false;
    }
    if (!modeSet) {
        *error = QStringLiteral("cannot make %1 executable").arg(fileName);
        return false;
    }
    const QString path = folder.filePath(fileName);
    const bool started = start(path, executable);
    if (!started) {
        *error = QStringLiteral("cannot start or open %1").arg(path);
    }
    return started;
}
