#pragma once

#include "core/adb/adbprocess.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace lmc {

// Carries out a session's file requests (push a file, install an APK), each on an AdbProcess of
// its own, and reports exactly one result per request. Lives on the GUI thread. A request whose
// handler is deleted meanwhile still runs to its end and then cleans up after itself.
class FileHandler : public QObject
{
    Q_OBJECT

public:
    enum FILE_HANDLER_RESULT {
        FILE_HANDLER_SUCCESS = 1, // adb finished with exit code 0
        FILE_HANDLER_FAILED = 2, // adb could not start, crashed, was killed or failed
    };
    Q_ENUM(FILE_HANDLER_RESULT)

    explicit FileHandler(QObject *parent = nullptr);

    // The text of a failed result: both output streams of the run.
    static QString failureText(const QString &errorOutput, const QString &standardOutput);

Q_SIGNALS:
    void fileHandlerResult(lmc::FileHandler::FILE_HANDLER_RESULT processResult,
                           const QString &result, bool isApk = false);
    // The status maps of a running push.
    void adbStatusChange(const QVariantMap &map);

public Q_SLOTS:
    void onPushFileRequest(const QString &serial, const QString &file,
                           const QString &devicePath = QString());
    void onInstallApkRequest(const QString &serial, const QString &apkFile);
    void onInstallApkRequest2(const QString &serial, const QString &file,
                              const QString &devicePath = QString());

private:
    AdbProcess *newRequest(bool isApk);
    void onResult(AdbProcess *process, bool isApk, AdbProcess::ADB_EXEC_RESULT processResult);
};

} // namespace lmc
