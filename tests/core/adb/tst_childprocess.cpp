#include "core/adb/childprocess.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <memory>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using lmc::ChildProcess;

namespace {

// From here on the calling thread (and what it starts) may not fork: a clone without CLONE_VM
// fails with EPERM. clone3 is refused as unknown, so that the C library falls back to clone,
// whose flags the filter can read.
bool forbidForks()
{
#if defined(__x86_64__)
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_VM, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]),
                                 filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

} // namespace

// A child program started without a fork of this process, told as QProcess tells it.
class TestChildProcess : public QObject
{
    Q_OBJECT

private:
    // The signals of one run, in their order.
    struct Run
    {
        explicit Run(ChildProcess &process)
        {
            QObject::connect(&process, &ChildProcess::started, [this] { events << "started"; });
            QObject::connect(&process, &ChildProcess::errorOccurred,
                             [this](QProcess::ProcessError error) {
                                 events << QStringLiteral("error %1").arg(int(error));
                             });
            QObject::connect(&process, &ChildProcess::readyReadStandardOutput,
                             [this, &process] { output += process.readAllStandardOutput(); });
            QObject::connect(&process, &ChildProcess::readyReadStandardError,
                             [this, &process] { errors += process.readAllStandardError(); });
            QObject::connect(
                &process, &ChildProcess::finished, [this](int code, QProcess::ExitStatus status) {
                    events << QStringLiteral("finished %1 %2")
                                  .arg(code)
                                  .arg(status == QProcess::NormalExit ? "normal" : "crash");
                });
        }
        bool ended() const
        {
            return !events.isEmpty()
                && (events.last().startsWith("finished") || events.last() == "error 0");
        }
        QStringList events;
        QByteArray output;
        QByteArray errors;
    };

private Q_SLOTS:
    // A fork copies the page tables of this whole process and stops its other threads
    // meanwhile. On a thread that may not fork, a child still starts; fork() itself is the
    // witness that the thread really may not.
    void aChildStartsOnAThreadThatMayNotFork()
    {
#if !defined(__x86_64__)
        QSKIP("the fork filter reads x86-64 system calls");
#endif
        bool filtered = false;
        int forkError = 0;
        bool spawned = false;
        int exitStatus = -1;
        bool detached = false;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            filtered = forbidForks();
            if (!filtered)
                return;
            const pid_t forked = ::fork();
            if (forked == 0)
                ::_exit(0);
            forkError = forked < 0 ? errno : 0;
            if (forked > 0)
                ::waitpid(forked, nullptr, 0);
            ChildProcess process;
            QEventLoop loop;
            connect(&process, &ChildProcess::finished, &loop, [&](int code) {
                exitStatus = code;
                loop.quit();
            });
            process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")});
            spawned = process.state() == QProcess::Running;
            if (spawned) {
                QTimer::singleShot(10000, &loop, &QEventLoop::quit);
                loop.exec();
            }
            detached = ChildProcess::startDetached(QStringLiteral("true"), {});
        }));
        thread->start();
        QVERIFY(thread->wait(20000));
        QVERIFY(filtered);
        QCOMPARE(forkError, EPERM);
        QVERIFY(spawned);
        QCOMPARE(exitStatus, 7);
        QVERIFY(detached);
    }

    void endsAreToldAsQProcessTellsThem_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("killIt");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("outputBytes");

        QTest::newRow("exit code") << "sh" << QStringList {"-c", "echo out; echo err >&2; exit 3"}
                                   << false << QStringList {"started", "finished 3 normal"} << 4;
        QTest::newRow("output written just before the end is all read")
            << "sh" << QStringList {"-c", "head -c 300000 /dev/zero"} << false
            << QStringList {"started", "finished 0 normal"} << 300000;
        QTest::newRow("killed") << "sleep" << QStringList {"30"} << true
                                << QStringList {"started", "error 1", "finished 9 crash"} << 0;
        QTest::newRow("no such program")
            << "vantu-no-such-program" << QStringList() << false << QStringList {"error 0"} << 0;
    }

    void endsAreToldAsQProcessTellsThem()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, killIt);
        QFETCH(QStringList, events);
        QFETCH(int, outputBytes);

        ChildProcess process;
        Run run(process);
        process.start(program, arguments);
        if (killIt) {
            QTRY_COMPARE_WITH_TIMEOUT(run.events, QStringList {"started"}, 10000);
            process.kill();
        }
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), 20000);
        QCOMPARE(run.events, events);
        QCOMPARE(run.output.size(), outputBytes);
        QCOMPARE(process.state(), QProcess::NotRunning);
        if (events.first() == "error 0")
            QVERIFY(process.errorString().contains("No such file"));
        if (program == "sh" && outputBytes == 4) {
            QCOMPARE(run.output, QByteArray("out\n"));
            QCOMPARE(run.errors, QByteArray("err\n"));
            QCOMPARE(process.arguments(), arguments);
        }
    }

    // Qt ignores SIGPIPE in this process; a child must not inherit that.
    void theChildHasSigpipeAtItsDefault()
    {
        std::signal(SIGPIPE, SIG_IGN);
        ChildProcess process;
        Run run(process);
        process.start(QStringLiteral("grep"), {QStringLiteral("^SigIgn"), "/proc/self/status"});
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), 10000);
        const QByteArray mask = run.output.trimmed().split('\t').value(1);
        bool ok = false;
        const qulonglong ignored = mask.toULongLong(&ok, 16);
        QVERIFY2(ok, run.output.constData());
        QCOMPARE(ignored & (1ULL << (SIGPIPE - 1)), 0ULL);
    }

    // Destroyed while its child runs: the child is killed and reaped, and nothing is told.
    void destroyedWhileRunningLeavesNoChild()
    {
        auto *process = new ChildProcess;
        QStringList events;
        connect(process, &ChildProcess::finished, [&events] { events << "finished"; });
        process->start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QCOMPARE(process->state(), QProcess::Running);
        const pid_t pid = pid_t(process->processId());
        delete process;
        QCOMPARE(::waitpid(pid, nullptr, WNOHANG), -1);
        QCOMPARE(errno, ECHILD);
        QVERIFY(events.isEmpty());
    }

    void aDetachedChildIsReapedByItself()
    {
        qint64 pid = 0;
        QVERIFY(ChildProcess::startDetached(QStringLiteral("true"), {}, &pid));
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)), 10000);
        QVERIFY(!ChildProcess::startDetached(QStringLiteral("vantu-no-such-program"), {}));
    }
};

QTEST_GUILESS_MAIN(TestChildProcess)
#include "tst_childprocess.moc"
