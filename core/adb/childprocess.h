#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

namespace lmc {

// One child program, started with posix_spawn instead of fork. A fork of this process copies
// the page tables of every thread's memory and holds the memory map's lock meanwhile, and
// glibc's fork holds every allocator arena for the same time: with a hundred phones decoding,
// each adb run stopped the GUI thread for tens of milliseconds. A spawned child shares nothing
// of that; the calling thread only waits until the program is executing.
//
// The interface is the part of QProcess the adb process layer uses, with QProcess's own enums:
// the program is found on PATH when it has no '/'; the child inherits the environment and the
// working folder; standard input is a pipe held open until the child ends; standard output and
// standard error are read as they come. started(), errorOccurred() and finished() arrive from
// the event loop of the object's thread, never from inside start(). On its end the child's
// remaining output is read first; a child killed by a signal reports errorOccurred(Crashed) and
// then finished(exitCode, CrashExit), as QProcess does.
class ChildProcess : public QObject
{
    Q_OBJECT

public:
    // Without a process-exit notification from the kernel, the child is looked at this often.
    static constexpr int exitPollMs = 50;
    // Bytes read from one pipe per turn of the event loop.
    static constexpr int readChunkBytes = 64 * 1024;

    explicit ChildProcess(QObject *parent = nullptr);
    // A running child is killed and reaped, with no signal emitted.
    ~ChildProcess() override;

    // Starts program with arguments; a child still running is refused (errorOccurred).
    void start(const QString &program, const QStringList &arguments);
    // Starts program with its standard streams on /dev/null; nobody waits for its result. The
    // child is reaped by a thread of its own when it ends; its process id goes to *pid.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              qint64 *pid = nullptr);

    QProcess::ProcessState state() const { return m_state; }
    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }
    qint64 processId() const { return m_pid; }

    QByteArray readAllStandardOutput();
    QByteArray readAllStandardError();

    int exitCode() const { return m_exitCode; }
    QProcess::ExitStatus exitStatus() const { return m_exitStatus; }
    QProcess::ProcessError error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    // Sends SIGKILL; finished() follows from the event loop.
    void kill();
    // Kills a running child and reaps it at once, emitting finished() before it returns.
    void close();

Q_SIGNALS:
    void started();
    void readyReadStandardOutput();
    void readyReadStandardError();
    void errorOccurred(QProcess::ProcessError error);
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    struct Pipe
    {
        int fd = -1;
        QSocketNotifier *notifier = nullptr;
        QByteArray buffer;
    };

    void failToStart(const QString &reason);
    void watchExit();
    // Reads what the pipe holds now; false once it is closed.
    bool drain(Pipe &pipe);
    void onReadable(Pipe &pipe, bool output);
    void checkExit();
    void reap(int status);
    void closePipe(Pipe &pipe);
    void releaseChild();

    QString m_program;
    QStringList m_arguments;
    QProcess::ProcessState m_state = QProcess::NotRunning;
    qint64 m_pid = 0;
    bool m_startedPending = false;
    int m_pidFd = -1;
    int m_stdinFd = -1;
    Pipe m_out;
    Pipe m_err;
    QSocketNotifier *m_exitNotifier = nullptr;
    QTimer *m_exitPoll = nullptr;
    int m_exitCode = 0;
    QProcess::ExitStatus m_exitStatus = QProcess::NormalExit;
    QProcess::ProcessError m_error = QProcess::UnknownError;
    QString m_errorString;
};

} // namespace lmc
