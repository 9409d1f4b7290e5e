#include "core/adb/filehandler.h"

#include "core/adb/adblog.h"

#include <QtDebug>

namespace lmc {

FileHandler::FileHandler(QObject *parent)
    : QObject(parent)
{ }

QString FileHandler::failureText(const QString &errorOutput, const QString &standardOutput)
{
    return QStringLiteral("error:\n") + errorOutput + QStringLiteral("\nresult:") + standardOutput;
}

AdbProcess *FileHandler::newRequest(bool isApk)
{
    // The process cleans up after itself even when the handler is gone by then.
    AdbProcess *process = AdbProcess::createSelfDeleting();
    connect(process, &AdbProcess::adbProcessResult, this,
            [this, process, isApk](AdbProcess::ADB_EXEC_RESULT processResult) {
                onResult(process, isApk, processResult);
            });
    return process;
}

void FileHandler::onResult(AdbProcess *process, bool isApk,
                           AdbProcess::ADB_EXEC_RESULT processResult)
{
    if (processResult == AdbProcess::ADB_STARTED)
        return;
    // A crash or kill reports twice (the error, then the crashed finish): one result per
    // request, so the handler stops listening after the first.
    disconnect(process, nullptr, this, nullptr);
    qCDebug(lcAdb) << "++________________________________________________";
    qCDebug(lcAdb) << process->standardOutput();
    if (processResult == AdbProcess::ADB_FINISHED) {
        Q_EMIT fileHandlerResult(FILE_HANDLER_SUCCESS, process->standardOutput(), isApk);
        qCDebug(lcAdb) << "fend:";
    } else {
        Q_EMIT fileHandlerResult(FILE_HANDLER_FAILED,
                                 failureText(process->errorOutput(), process->standardOutput()),
                                 isApk);
    }
}

void FileHandler::onPushFileRequest(const QString &serial, const QString &file,
                                    const QString &devicePath)
{
    AdbProcess *process = newRequest(false);
    connect(process, &AdbProcess::adbStatusChange, this, &FileHandler::adbStatusChange);
    process->pushFile(serial, file, devicePath);
}

void FileHandler::onInstallApkRequest(const QString &serial, const QString &apkFile)
{
    newRequest(true)->installApk(serial, apkFile);
}

void FileHandler::onInstallApkRequest2(const QString &serial, const QString &file,
                                       const QString &devicePath)
{
    newRequest(true)->installApkTo(serial, file, devicePath);
}

} // namespace lmc
