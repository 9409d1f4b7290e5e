#include "core/adb/adbprocess.h"

#include "core/adb/adblog.h"
#include "core/adb/adbprocessimpl.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <QtDebug>

namespace lmc {

AdbProcess::AdbProcess(QObject *parent)
    : QObject(parent)
    , mainProcess(new AdbProcessImpl)
    , checkProcess(new AdbProcessImpl)
{
    checkProcess->setQuiet(true);
    progressTimer.setInterval(pushCheckIntervalMs);
    connect(mainProcess, &AdbProcessImpl::adbProcessImplResult, this, &AdbProcess::onMainResult,
            Qt::DirectConnection);
    connect(mainProcess, &AdbProcessImpl::statusChange, this, &AdbProcess::adbStatusChange);
    connect(checkProcess, &AdbProcessImpl::statusChange, this, &AdbProcess::onCheckStatus,
            Qt::DirectConnection);
    connect(&progressTimer, &QTimer::timeout, this, &AdbProcess::checkPushProgress,
            Qt::DirectConnection);
}

AdbProcess::~AdbProcess()
{
    progressTimer.stop();
    for (AdbProcessImpl *process : {mainProcess, checkProcess}) {
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning)
            process->kill();
        delete process;
    }
}

AdbProcess *AdbProcess::createSelfDeleting()
{
    QCoreApplication *app = QCoreApplication::instance();
    QObject *owner = app && app->thread() == QThread::currentThread() ? app : nullptr;
    auto *process = new AdbProcess(owner);
    connect(process, &AdbProcess::adbProcessResult, process, [process](ADB_EXEC_RESULT result) {
        if (result != ADB_STARTED)
            process->deleteLater();
    });
    return process;
}

void AdbProcess::execute(const QString &serial, const QStringList &args)
{
    mainProcess->execute(serial, args);
}

QStringList AdbProcess::removeForwardArguments(quint16 localPort)
{
    return {QStringLiteral("forward"), QStringLiteral("--remove"),
            QStringLiteral("tcp:%1").arg(localPort)};
}

QStringList AdbProcess::removeReverseArguments(const QString &deviceSocketName)
{
    return {QStringLiteral("reverse"), QStringLiteral("--remove"),
            QStringLiteral("localabstract:%1").arg(deviceSocketName)};
}

QStringList AdbProcess::showTouchArguments(bool show)
{
    return {QStringLiteral("shell"),        QStringLiteral("settings"),
            QStringLiteral("put"),          QStringLiteral("system"),
            QStringLiteral("show_touches"), show ? QStringLiteral("1") : QStringLiteral("0")};
}

void AdbProcess::removeForward(const QString &serial, quint16 localPort)
{
    execute(serial, removeForwardArguments(localPort));
}

void AdbProcess::removeReverse(const QString &serial, const QString &deviceSocketName)
{
    execute(serial, removeReverseArguments(deviceSocketName));
}

void AdbProcess::installApk(const QString &serial, const QString &apkFile)
{
    execute(serial, {QStringLiteral("install"), QStringLiteral("-r"), apkFile});
}

void AdbProcess::installApkTo(const QString &serial, const QString &file, const QString &devicePath)
{
    this->serial = serial;
    this->devicePath = devicePath;
    localFile = file;
    execute(serial, {QStringLiteral("install"), QStringLiteral("-r"), file});
}

void AdbProcess::pushFile(const QString &serial, const QString &file, const QString &devicePath)
{
    this->serial = serial;
    this->devicePath = devicePath;
    localFile = file;
    execute(serial, {QStringLiteral("push"), file, devicePath});
    qCDebug(lcAdb) << "开始 aa" << serial << devicePath;
    progressTimer.start(pushCheckIntervalMs);
}

void AdbProcess::setShowTouch(const QString &serial, bool show)
{
    execute(serial, showTouchArguments(show));
}

bool AdbProcess::isRunning() const
{
    return mainProcess->state() != QProcess::NotRunning;
}

QStringList AdbProcess::arguments() const
{
    return mainProcess->arguments();
}

QString AdbProcess::standardOutput() const
{
    return mainProcess->standardOutputText();
}

QString AdbProcess::errorOutput() const
{
    return mainProcess->standardErrorText();
}

QString AdbProcess::ipFromWlan0(const QString &output)
{
    static const QRegularExpression pattern(QStringLiteral("wlan0    inet [\\d.]*"));
    const QRegularExpressionMatch match = pattern.match(output);
    return match.hasMatch() ? match.captured(0).mid(14) : QString();
}

QString AdbProcess::ipFromInetAddr(const QString &output)
{
    static const QRegularExpression pattern(QStringLiteral("inet addr:[\\d.]*"));
    const QRegularExpressionMatch match = pattern.match(output);
    return match.hasMatch() ? match.captured(0).mid(10) : QString();
}

QString AdbProcess::deviceIpFromWlan0() const
{
    const QString ip = ipFromWlan0(mainProcess->standardOutputText());
    qCDebug(lcAdb) << "get ip: " << ip;
    return ip;
}

QString AdbProcess::deviceIpFromInetAddr() const
{
    return ipFromInetAddr(mainProcess->standardOutputText());
}

bool AdbProcess::kill()
{
    if (mainProcess)
        mainProcess->kill();
    return true;
}

void AdbProcess::checkPushProgress()
{
    if (checkProcess->state() != QProcess::NotRunning)
        return;
    const QStringList args {QStringLiteral("shell"), QStringLiteral("ls"), QStringLiteral("-l"),
                            devicePath};
    checkProcess->execute(serial, args);
    qCDebug(lcAdb) << "start check:" << serial << args;
}

void AdbProcess::onCheckStatus(QVariantMap map)
{
    map.insert(QStringLiteral("serial"), serial);
    map.insert(QStringLiteral("local"), localFile);
    map.insert(QStringLiteral("isadb2"), true);
    qCDebug(lcAdb) << "statuschange:" << map;
    Q_EMIT adbStatusChange(map);
}

void AdbProcess::onMainResult(ADB_EXEC_RESULT result)
{
    // The watcher has nothing left to watch once the push has ended, however it ended.
    const bool pushEnded = result != ADB_STARTED;
    if (progressTimer.isActive()
        && (pushEnded
            || mainProcess->standardOutputText().contains(QLatin1String("file pushed,")))) {
        qCDebug(lcAdb) << "结束 aa" << serial << devicePath;
        progressTimer.stop();
    }
    Q_EMIT adbProcessResult(result);
}

} // namespace lmc
