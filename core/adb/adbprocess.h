#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace lmc {

class AdbProcessImpl;

// Runs one adb command for a phone on the thread that created it and reports its outcome.
// Users create one per command without parent, connect adbProcessResult so that the first
// result other than ADB_STARTED deletes it (deleteLater), and call one command. A push started
// with pushFile is watched by listing the remote path every 700 ms until the push ends; the
// listing's output arrives as status maps through adbStatusChange.
class AdbProcess : public QObject
{
    Q_OBJECT

public:
    // The outcome of one run.
    enum ADB_EXEC_RESULT {
        ADB_STARTED = 0, // the child process has started
        ADB_START_FAILED = 1, // crash, kill, read or write error after the start
        ADB_FINISHED = 2, // normal exit with exit code 0
        ADB_EXEC_FAILED = 3, // crash exit or non-zero exit code
        ADB_MISSING = 4, // the adb program could not be started
    };
    Q_ENUM(ADB_EXEC_RESULT)

    static constexpr int pushCheckIntervalMs = 700;

    explicit AdbProcess(QObject *parent = nullptr);
    ~AdbProcess() override;

    // A process that deletes itself (deleteLater) on its first result other than ADB_STARTED,
    // for a user that starts one command and may not outlive it. Made on the application's
    // thread it is the application's child, so one still running when the application ends is
    // stopped and freed with it; elsewhere it has no parent.
    static AdbProcess *createSelfDeleting();

    // Commands; an empty serial runs adb without "-s".
    void execute(const QString &serial, const QStringList &args);
    void removeForward(const QString &serial, quint16 localPort);
    void removeReverse(const QString &serial, const QString &deviceSocketName);
    void installApk(const QString &serial, const QString &apkFile);
    // devicePath is remembered for the status maps only; it is not part of the command.
    void installApkTo(const QString &serial, const QString &file, const QString &devicePath);
    void pushFile(const QString &serial, const QString &file, const QString &devicePath);
    void setShowTouch(const QString &serial, bool show);

    // The arguments of the commands above, after the serial.
    static QStringList removeForwardArguments(quint16 localPort);
    static QStringList removeReverseArguments(const QString &deviceSocketName);
    static QStringList showTouchArguments(bool show);

    bool isRunning() const;
    // The argument list adb was started with ("-s", serial, then the command's arguments).
    QStringList arguments() const;
    // The whole standard output / standard error of the current run, trimmed.
    QString standardOutput() const;
    QString errorOutput() const;
    // The phone's address taken from "ip" style output ("wlan0    inet 1.2.3.4"), or empty.
    QString deviceIpFromWlan0() const;
    // The phone's address taken from "ifconfig" style output ("inet addr:1.2.3.4"), or empty.
    QString deviceIpFromInetAddr() const;

    // The text-only parts of the two address queries above, for any output.
    static QString ipFromWlan0(const QString &output);
    static QString ipFromInetAddr(const QString &output);

    // Kills the running command; always true.
    bool kill();

Q_SIGNALS:
    void adbProcessResult(lmc::AdbProcess::ADB_EXEC_RESULT processResult);
    void adbStatusChange(const QVariantMap &map);

private:
    void onMainResult(ADB_EXEC_RESULT result);
    void onCheckStatus(QVariantMap map);
    void checkPushProgress();

    AdbProcessImpl *mainProcess = nullptr;
    AdbProcessImpl *checkProcess = nullptr;
    QTimer progressTimer;
    QString devicePath;
    QString localFile;
    QString serial;
};

} // namespace lmc
