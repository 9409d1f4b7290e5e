#include "core/adb/childprocess.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace lmc {

namespace {

// The program as exec needs it: a bare name is looked up on PATH, as QProcess does.
QByteArray resolvedProgram(const QString &program)
{
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            return QFile::encodeName(found);
    }
    return QFile::encodeName(program);
}

// Owns the bytes behind an argv array for the length of one spawn.
class ArgumentVector
{
public:
    ArgumentVector(const QByteArray &program, const QStringList &arguments)
    {
        storage.reserve(arguments.size() + 1);
        storage.push_back(program);
        for (const QString &argument : arguments)
            storage.push_back(argument.toLocal8Bit());
        for (QByteArray &item : storage)
            pointers.push_back(item.data());
        pointers.push_back(nullptr);
    }
    char *const *argv() { return pointers.data(); }

private:
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
};

// Attributes every child gets: no blocked signal, SIGPIPE at its default (Qt ignores it here).
class SpawnAttributes
{
public:
    SpawnAttributes()
    {
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    const posix_spawnattr_t *get() const { return &attributes; }

private:
    posix_spawnattr_t attributes;
};

class FileActions
{
public:
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    posix_spawn_file_actions_t *get() { return &actions; }

private:
    posix_spawn_file_actions_t actions;
};

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
        return int(fd);
    }
#else
    Q_UNUSED(pid)
#endif
    return -1;
}

int waitBlocking(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return status;
}

} // namespace

ChildProcess::ChildProcess(QObject *parent)
    : QObject(parent)
{ }

ChildProcess::~ChildProcess()
{
    blockSignals(true);
    close();
    closePipe(m_out);
    closePipe(m_err);
}

void ChildProcess::start(const QString &program, const QStringList &arguments)
{
    if (m_state != QProcess::NotRunning)
        return;
    m_program = program;
    m_arguments = arguments;
    m_out.buffer.clear();
    m_err.buffer.clear();
    m_exitCode = 0;
    m_exitStatus = QProcess::NormalExit;
    m_error = QProcess::UnknownError;
    m_errorString.clear();

    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int error[2] = {-1, -1};
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0
        || ::pipe2(error, O_CLOEXEC) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        for (int *pair : {input, output, error}) {
            closeFd(pair[0]);
            closeFd(pair[1]);
        }
        failToStart(QStringLiteral("pipe: %1").arg(reason));
        return;
    }
    FileActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), error[1], STDERR_FILENO);
    const SpawnAttributes attributes;
    const QByteArray path = resolvedProgram(program);
    ArgumentVector argv(path, arguments);
    pid_t pid = 0;
    const int spawnError = ::posix_spawn(&pid, path.constData(), actions.get(), attributes.get(),
                                         argv.argv(), environ);
    closeFd(input[0]);
    closeFd(output[1]);
    closeFd(error[1]);
    if (spawnError != 0) {
        closeFd(input[1]);
        closeFd(output[0]);
        closeFd(error[0]);
        failToStart(
            QStringLiteral("execve: %1").arg(QString::fromLocal8Bit(std::strerror(spawnError))));
        return;
    }

    m_pid = pid;
    m_state = QProcess::Running;
    m_stdinFd = input[1];
    for (Pipe *pipe : {&m_out, &m_err}) {
        pipe->fd = pipe == &m_out ? output[0] : error[0];
        ::fcntl(pipe->fd, F_SETFL, ::fcntl(pipe->fd, F_GETFL) | O_NONBLOCK);
        pipe->notifier = new QSocketNotifier(pipe->fd, QSocketNotifier::Read, this);
        const bool isOutput = pipe == &m_out;
        connect(pipe->notifier, &QSocketNotifier::activated, this,
                [this, pipe, isOutput] { onReadable(*pipe, isOutput); });
    }
    watchExit();
    m_startedPending = true;
    const qint64 startedPid = m_pid;
    QMetaObject::invokeMethod(
        this,
        [this, startedPid] {
            if (m_startedPending && m_pid == startedPid) {
                m_startedPending = false;
                Q_EMIT started();
            }
        },
        Qt::QueuedConnection);
}

bool ChildProcess::startDetached(const QString &program, const QStringList &arguments,
                                 qint64 *startedPid)
{
    FileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const SpawnAttributes attributes;
    const QByteArray path = resolvedProgram(program);
    ArgumentVector argv(path, arguments);
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.constData(), actions.get(), attributes.get(), argv.argv(), environ)
        != 0)
        return false;
    if (startedPid)
        *startedPid = pid;
    // The child stays ours until it ends; a thread of its own reaps it.
    std::thread([pid] { waitBlocking(pid); }).detach();
    return true;
}

QByteArray ChildProcess::readAllStandardOutput()
{
    QByteArray bytes;
    bytes.swap(m_out.buffer);
    return bytes;
}

QByteArray ChildProcess::readAllStandardError()
{
    QByteArray bytes;
    bytes.swap(m_err.buffer);
    return bytes;
}

void ChildProcess::kill()
{
    if (m_state == QProcess::Running && m_pid > 0)
        ::kill(pid_t(m_pid), SIGKILL);
}

void ChildProcess::close()
{
    if (m_state != QProcess::Running || m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGKILL);
    reap(waitBlocking(pid_t(m_pid)));
}

void ChildProcess::failToStart(const QString &reason)
{
    m_error = QProcess::FailedToStart;
    m_errorString = reason;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_state == QProcess::NotRunning && m_error == QProcess::FailedToStart)
                Q_EMIT errorOccurred(QProcess::FailedToStart);
        },
        Qt::QueuedConnection);
}

void ChildProcess::watchExit()
{
    m_pidFd = openPidFd(pid_t(m_pid));
    if (m_pidFd >= 0) {
        m_exitNotifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
        connect(m_exitNotifier, &QSocketNotifier::activated, this, &ChildProcess::checkExit);
        return;
    }
    m_exitPoll = new QTimer(this);
    m_exitPoll->setInterval(exitPollMs);
    connect(m_exitPoll, &QTimer::timeout, this, &ChildProcess::checkExit);
    m_exitPoll->start();
}

bool ChildProcess::drain(Pipe &pipe)
{
    if (pipe.fd < 0)
        return false;
    char chunk[readChunkBytes];
    for (;;) {
        const ssize_t got = ::read(pipe.fd, chunk, sizeof chunk);
        if (got > 0) {
            pipe.buffer.append(chunk, int(got));
            if (got < ssize_t(sizeof chunk))
                return true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        return false;
    }
}

void ChildProcess::onReadable(Pipe &pipe, bool output)
{
    const int before = pipe.buffer.size();
    const bool open = drain(pipe);
    if (!open)
        closePipe(pipe);
    if (pipe.buffer.size() == before)
        return;
    if (output)
        Q_EMIT readyReadStandardOutput();
    else
        Q_EMIT readyReadStandardError();
}

void ChildProcess::checkExit()
{
    if (m_state != QProcess::Running || m_pid <= 0)
        return;
    int status = 0;
    const pid_t done = ::waitpid(pid_t(m_pid), &status, WNOHANG);
    if (done == pid_t(m_pid))
        reap(status);
    else if (done < 0 && errno == ECHILD)
        reap(SIGKILL); // reaped elsewhere: its end is unknown, so it is not told as a success
}

void ChildProcess::reap(int status)
{
    QPointer<ChildProcess> alive(this);
    if (m_startedPending) {
        m_startedPending = false;
        Q_EMIT started();
        if (!alive)
            return;
    }
    // What the child wrote before it ended is read before its end is told.
    for (Pipe *pipe : {&m_out, &m_err}) {
        const int before = pipe->buffer.size();
        drain(*pipe);
        closePipe(*pipe);
        if (pipe->buffer.size() == before)
            continue;
        if (pipe == &m_out)
            Q_EMIT readyReadStandardOutput();
        else
            Q_EMIT readyReadStandardError();
        if (!alive)
            return;
    }
    releaseChild();
    if (WIFSIGNALED(status)) {
        m_exitCode = WTERMSIG(status);
        m_exitStatus = QProcess::CrashExit;
        m_error = QProcess::Crashed;
        m_errorString = QStringLiteral("Process crashed");
        Q_EMIT errorOccurred(QProcess::Crashed);
        if (!alive)
            return;
    } else {
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_exitStatus = QProcess::NormalExit;
    }
    Q_EMIT finished(m_exitCode, m_exitStatus);
}

void ChildProcess::closePipe(Pipe &pipe)
{
    if (pipe.notifier) {
        pipe.notifier->setEnabled(false);
        pipe.notifier->deleteLater();
        pipe.notifier = nullptr;
    }
    closeFd(pipe.fd);
}

void ChildProcess::releaseChild()
{
    m_state = QProcess::NotRunning;
    m_pid = 0;
    if (m_exitNotifier) {
        m_exitNotifier->setEnabled(false);
        m_exitNotifier->deleteLater();
        m_exitNotifier = nullptr;
    }
    if (m_exitPoll) {
        m_exitPoll->stop();
        m_exitPoll->deleteLater();
        m_exitPoll = nullptr;
    }
    closeFd(m_pidFd);
    closeFd(m_stdinFd);
}

} // namespace lmc
