#pragma once

#include "core/adb/adbprocess.h"

#include <QObject>
#include <QQueue>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <atomic>
#include <functional>

class QThread;
class QTimer;

namespace lmc {

class AdbProcessImpl;

// Runs adb commands for a phone, one at a time, on a thread of its own, and reports each
// result as text. A "push" command (any letter case) goes to the native client instead of adb,
// and so do tunnel commands when asked for.
// A command that arrives while another runs waits in line. Results are emitted on the worker's
// thread; receivers on other threads get queued calls.
class AdbWorker : public QObject
{
    Q_OBJECT

public:
    // Commands that may wait in line behind the running one.
    static constexpr int maxPendingCommands = 64;

    // autoDelete: the worker runs one command and then deletes itself and its thread.
    // The worker moves to its own thread, so it must be created without parent.
    explicit AdbWorker(bool autoDelete = false, QObject *parent = nullptr);
    ~AdbWorker() override;

    // Kills a command that runs longer than this; 0 or less never kills. Set before doCommand.
    void setKillTimeoutMs(int timeoutMs) { killTimeoutMs = timeoutMs; }
    // Logs each command and each result; on by default.
    void setVerbose(bool verbose) { this->verbose = verbose; }
    // Tunnel commands (AdbClient::isTunnelCommand) go to the native client as well, so that
    // they start no child process: a fork of a large process costs every one of its threads
    // (copy-on-write faults, a held address space). Off by default. Set before doCommand.
    void setNativeTunnels(bool native) { nativeTunnels = native; }

    // True from the start of a command until its result has been delivered. Safe from any
    // thread (a stale answer only delays or skips a caller's decision).
    bool isRunning() const { return running.load(); }
    // The text and outcome of the last command; read them on the worker's thread.
    QString lastResult() const { return result; }
    bool lastSucceeded() const { return succeeded; }
    // The exit code of the last adb command when it ended by itself, else -1 (it did not start,
    // crashed or was killed, or it was a push). Read it on the worker's thread.
    int lastExitCode() const { return exitCode; }

    // Waits until the command in flight has delivered its result. True at once when none runs,
    // true when it ended within timeoutMs (a negative time-out waits without bound), false when
    // the time-out expired first. Never call it on the worker's own thread.
    bool waitIdle(int timeoutMs);

    // Runs one command on a new self-deleting worker with logging off. The callback runs on the
    // worker's thread. A timeoutMs above 0 kills the command when it overruns. Keep the returned
    // worker in a QPointer to kill it; it deletes itself after the result.
    static AdbWorker *runAsync(const QString &serial, const QStringList &args,
                               std::function<void(bool ok, const QString &output)> callback,
                               int timeoutMs);
    // The same with the command's exit code (see lastExitCode) for the callback.
    static AdbWorker *
    runAsyncWithExitCode(const QString &serial, const QStringList &args,
                         std::function<void(bool ok, const QString &output, int exitCode)> callback,
                         int timeoutMs);
    // The same without a kill time-out; the callback runs on the context's thread with the
    // result text and is dropped when the context has been destroyed first.
    static void runAsyncQueued(QObject *context, const QString &serial, const QStringList &args,
                               std::function<void(const QString &output)> callback);
    // The same with the outcome, and a kill time-out when timeoutMs is above 0 (a killed command
    // reports failure).
    static void runAsyncQueued(QObject *context, const QString &serial, const QStringList &args,
                               std::function<void(bool ok, const QString &output)> callback,
                               int timeoutMs);

Q_SIGNALS:
    void doCommandSignal(const QString &serial, const QStringList &arguments);
    // Standard output of a successful adb command.
    void workFinished(const QString &result);
    // Every command: on success the standard output, on failure the standard error (for a push,
    // the native client's error text).
    void workFinished2(bool succ, const QString &result);
    void adbStatusChange(const QVariantMap &map);
    // Every command, push included.
    void workFinishRealTotal(bool succ);
    // Emitted last for every command.
    void finishSelfProcess();

public Q_SLOTS:
    // Runs on the worker's thread; use doCommand from anywhere else.
    void doWork(const QString &serial, const QStringList &arguments);
    // Any thread.
    void doCommand(const QString &serial, const QStringList &arguments);
    void push(const QString &serial, const QString &local, const QString &remote);
    void reverse(const QString &serial, const QString &deviceSocketName, ushort localPort);
    void forward(const QString &serial, ushort localPort, const QString &deviceSocketName);
    void execute(const QString &serial, const QStringList &args);
    // Kills the running adb command, if any; always true. From other threads, invoke it queued.
    bool kill();

private:
    struct Command
    {
        QString serial;
        QStringList arguments;
    };

    void runNow(const Command &command);
    void runPush(const Command &command);
    void runTunnel(const Command &command);
    void runAdb(const Command &command);
    void onProcessResult(AdbProcess::ADB_EXEC_RESULT processResult);
    void deliver(bool ok, const QString &text, bool fromAdb);
    void onFinishSelfProcess();

    bool autoDelete = false;
    int killTimeoutMs = -1;
    AdbProcessImpl *process = nullptr;
    QThread *thread = nullptr;
    QString result;
    bool succeeded = false;
    int exitCode = -1;
    bool verbose = true;
    bool nativeTunnels = false;
    std::atomic<bool> running {false};
    bool reported = false;
    QSemaphore idleSemaphore {0};
    QTimer *killTimer = nullptr;
    QQueue<Command> pending;
};

} // namespace lmc
