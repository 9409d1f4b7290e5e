// vantu-logging-adb: stands where the program expects adb, writes one JSON line per run into the
// file VANTU_ADB_LOG names (its arguments, its parent's process id, start and end times in ms
// since the epoch, the exit status) and runs the real adb (VANTU_REAL_ADB, else "adb" on PATH)
// with the same arguments. The real adb ends with the wrapper (SIGTERM is passed on, and a
// killed wrapper takes adb with it), so a test sees exactly the processes the code under test
// started and ended.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t child = -1;

qint64 nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void appendLine(const QJsonObject &entry)
{
    const char *path = std::getenv("VANTU_ADB_LOG");
    if (!path || !*path)
        return;
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // One write per line on an append-only file: lines of concurrent runs never interleave.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}

void passOn(int signalNumber)
{
    if (child > 0)
        ::kill(child, signalNumber);
}

} // namespace

int main(int argc, char *argv[])
{
    QJsonArray args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const qint64 startMs = nowMs();
    const pid_t self = ::getpid();
    appendLine({{"event", "start"},
                {"pid", qint64(self)},
                {"ppid", qint64(::getppid())},
                {"startMs", startMs},
                {"args", args}});

    const char *realAdb = std::getenv("VANTU_REAL_ADB");
    if (!realAdb || !*realAdb)
        realAdb = "adb";

    std::signal(SIGTERM, passOn);
    std::signal(SIGINT, passOn);
    child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != self)
            ::_exit(127);
        argv[0] = const_cast<char *>(realAdb);
        ::execvp(realAdb, argv);
        ::_exit(127);
    }
    int status = 0;
    int exitCode = 127;
    if (child > 0) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    appendLine({{"event", "end"},
                {"pid", qint64(self)},
                {"startMs", startMs},
                {"endMs", nowMs()},
                {"exitCode", exitCode}});
    return exitCode;
}
