#include "batch/taskcenter.h"
#include "core/session/settingsstore.h"
#include "tests/support/timingtest.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Notices each replacement of a file (a new inode or modification time), polling every few ms.
class FileWrites : public QObject
{
public:
    explicit FileWrites(const QString &path)
        : m_path(path)
    {
        m_last = stamp();
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const QByteArray now = stamp();
            if (now != m_last) {
                m_last = now;
                m_atMs.append(m_clock.elapsed());
            }
        });
        m_timer.start(pollMs);
    }
    QVector<qint64> atMs() const { return m_atMs; }

private:
    static constexpr int pollMs = 2;
    QByteArray stamp() const
    {
        struct stat info
        {
        };
        if (::stat(QFile::encodeName(m_path).constData(), &info) != 0) {
            return QByteArray();
        }
        return QByteArray::number(quint64(info.st_ino)) + ':'
            + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
            + QByteArray::number(qint64(info.st_mtim.tv_nsec));
    }
    QString m_path;
    QByteArray m_last;
    QElapsedTimer m_clock;
    QVector<qint64> m_atMs;
    QTimer m_timer;
};

QStringList rowSerials(const TaskRecord &task)
{
    QStringList serials;
    for (const TaskDeviceResult &device : task.devices) {
        serials << device.serial;
    }
    return serials;
}

QVector<int> rowStates(const TaskRecord &task)
{
    QVector<int> states;
    for (const TaskDeviceResult &device : task.devices) {
        states << device.state;
    }
    return states;
}

// A settings hook that only gives a data folder.
class FolderStore : public lmc::SettingsStore
{
public:
    explicit FolderStore(const QString &folder)
        : m_folder(folder)
    { }
    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
    QString dataFolderPath() const override { return m_folder; }

private:
    QString m_folder;
};

} // namespace

class TestTaskCenter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void creationKeepsDistinctSerialsInOrder()
    {
        TaskCenter center(historyPath());
        QSignalSpy taskChanged(&center, &TaskCenter::taskChanged);
        QSignalSpy changed(&center, &TaskCenter::changed);
        const QString id = center.createTask("adb", "t", {"A", "", "A", "B"}, "d");
        // Announced at once, not batched.
        QCOMPARE(taskChanged.count(), 1);
        QCOMPARE(taskChanged.at(0).at(0).toString(), id);
        QCOMPARE(changed.count(), 1);

        const TaskRecord task = center.task(id);
        QCOMPARE(task.id.size(), 36);
        QVERIFY(!task.id.contains('{'));
        QCOMPARE(task.id, task.id.toLower());
        QCOMPARE(rowSerials(task), QStringList({"A", "B"}));
        for (const TaskDeviceResult &device : task.devices) {
            QCOMPARE(device.displayName, device.serial);
            QCOMPARE(device.state, int(TaskState::Waiting));
        }
        QCOMPARE(task.state, int(TaskState::Waiting));
        QCOMPARE(task.waiting, 2);
        QCOMPARE(center.activeTaskCount(), 1);
        QCOMPARE(center.task("nope").id, QString());
    }

    void derivesTaskStateFromRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("expected");
        // The detail: the running one while open, how the task ended once it has.
        QTest::addColumn<QString>("detail");
        using namespace TaskState;
        QTest::newRow("succeeded+failed") << int(Succeeded) << int(Failed) << int(PartiallyFailed)
                                          << "已结束：成功 1 台 · 失败 1 台";
        QTest::newRow("failed+failed")
            << int(Failed) << int(Failed) << int(Failed) << "已结束：2 台全部失败";
        QTest::newRow("failed+cancelled")
            << int(Failed) << int(Cancelled) << int(Failed) << "已结束：失败 1 台 · 取消 1 台";
        QTest::newRow("running+failed") << int(Running) << int(Failed) << int(Running) << "run";
        QTest::newRow("waiting+succeeded")
            << int(Waiting) << int(Succeeded) << int(Waiting) << "run";
        QTest::newRow("succeeded+succeeded")
            << int(Succeeded) << int(Succeeded) << int(Succeeded) << "已完成：2 台全部成功";
        QTest::newRow("cancelled+cancelled")
            << int(Cancelled) << int(Cancelled) << int(Cancelled) << "已结束：2 台全部取消";
        QTest::newRow("succeeded+cancelled")
            << int(Succeeded) << int(Cancelled) << int(PartiallyFailed)
            << "已结束：成功 1 台 · 取消 1 台";
    }

    void derivesTaskStateFromRows()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, expected);
        QFETCH(QString, detail);
        TaskCenter center(historyPath());
        const QString id = center.createTask("adb", "t", {"A", "B"});
        center.setTaskState(id, TaskState::Running, "run");
        center.updateDevice(id, "A", first, 100, "a");
        center.updateDevice(id, "B", second, 100, "b");
        const TaskRecord task = center.task(id);
        QCOMPARE(task.state, expected);
        QCOMPARE(task.detail, detail);
        QCOMPARE(task.waiting + task.running + task.succeeded + task.failed + task.cancelled, 2);
        QCOMPARE(center.activeTaskCount(),
                 expected == TaskState::Waiting || expected == TaskState::Running ? 1 : 0);
    }

    void clampsProgress_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("over") << 150 << 100;
        QTest::newRow("under") << -5 << 0;
        QTest::newRow("inside") << 42 << 42;
    }

    void clampsProgress()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        TaskCenter center(historyPath());
        const QString id = center.createTask("adb", "t", {"A"});
        center.updateDevice(id, "A", TaskState::Running, given, "m", 7);
        const TaskDeviceResult row = center.task(id).devices.at(0);
        QCOMPARE(row.progress, stored);
        QCOMPARE(row.message, QString("m"));
        QCOMPARE(row.elapsedMs, qint64(7));
    }

    void unknownSerialStillTouchesTheTask()
    {
        TaskCenter center(historyPath());
        const QString id = center.createTask("adb", "t", {"A"});
        center.updateDevice(id, "A", TaskState::Succeeded, 100, "");
        const TaskRecord before = center.task(id);
        QTest::qWait(5);
        center.updateDevice(id, "ghost", TaskState::Failed, 0, "x");
        const TaskRecord after = center.task(id);
        QCOMPARE(after.devices.at(0).state, int(TaskState::Succeeded));
        QCOMPARE(after.state, int(TaskState::Succeeded));
        QVERIFY(after.updatedAt > before.updatedAt);
    }

    void cancelFreezesTheTask()
    {
        TaskCenter center(historyPath());
        QSignalSpy cancelRequested(&center, &TaskCenter::cancelRequested);
        const QString id = center.createTask("adb", "t", {"A", "B", "C"});
        center.setTaskState(id, TaskState::Running, "run");
        center.updateDevice(id, "A", TaskState::Running, 30, "busy");
        center.updateDevice(id, "B", TaskState::Succeeded, 100, "ok");
        center.cancelTask(id);
        QCOMPARE(cancelRequested.count(), 1);
        QCOMPARE(cancelRequested.at(0).at(0).toString(), id);

        const TaskRecord cancelled = center.task(id);
        QCOMPARE(cancelled.state, int(TaskState::Cancelled));
        QCOMPARE(cancelled.detail, QString("用户取消"));
        QCOMPARE(rowStates(cancelled),
                 QVector<int>({TaskState::Cancelled, TaskState::Succeeded, TaskState::Cancelled}));
        QCOMPARE(cancelled.devices.at(0).message, QString("用户取消"));
        QCOMPARE(cancelled.devices.at(0).progress, 30);
        QVERIFY(center.isCancelled(id));
        QCOMPARE(center.activeTaskCount(), 0);

        QTest::qWait(5);
        center.updateDevice(id, "A", TaskState::Succeeded, 100, "late");
        center.setTaskState(id, TaskState::Running, "again");
        const TaskRecord late = center.task(id);
        QCOMPARE(late.devices.at(0).state, int(TaskState::Cancelled));
        QCOMPARE(late.devices.at(0).message, QString("用户取消"));
        QCOMPARE(late.updatedAt, cancelled.updatedAt);
        QCOMPARE(late.state, int(TaskState::Cancelled));

        center.setTaskState(id, TaskState::Cancelled, "new detail");
        QCOMPARE(center.task(id).detail, QString("new detail"));
    }

    void cancelOfAFinishedTask()
    {
        TaskCenter center(historyPath());
        const QString id = center.createTask("adb", "t", {"A"});
        center.updateDevice(id, "A", TaskState::Succeeded, 100, "ok");
        center.cancelTask(id);
        const TaskRecord task = center.task(id);
        QCOMPARE(task.state, int(TaskState::Cancelled));
        QCOMPARE(task.detail, QString("用户取消"));
        QCOMPARE(task.devices.at(0).state, int(TaskState::Succeeded));
        QCOMPARE(task.devices.at(0).message, QString("ok"));
    }

    void retryOnlyForRetryableTasks()
    {
        TaskCenter center(historyPath());
        QSignalSpy retryRequested(&center, &TaskCenter::retryRequested);
        QSignalSpy taskChanged(&center, &TaskCenter::taskChanged);
        const QString id = center.createTask("file_distribution", "t", {"A", "B", "C", "D"});
        center.updateDevice(id, "A", TaskState::Failed, 40, "broken", 9);
        center.updateDevice(id, "B", TaskState::Succeeded, 100, "ok");
        center.updateDevice(id, "C", TaskState::PartiallyFailed, 60, "half");
        center.updateDevice(id, "D", TaskState::Succeeded, 100, "ok");
        QCOMPARE(center.task(id).state, int(TaskState::PartiallyFailed));

        // Not marked: nothing changes, nothing is emitted.
        const TaskRecord before = center.task(id);
        taskChanged.clear();
        center.retryFailed(id);
        QCOMPARE(retryRequested.count(), 0);
        QCOMPARE(taskChanged.count(), 0);
        QCOMPARE(rowStates(center.task(id)), rowStates(before));
        QVERIFY(!center.isRetryable(id));

        center.setRetryable(id, true);
        QVERIFY(center.isRetryable(id));
        center.retryFailed(id);
        QCOMPARE(retryRequested.count(), 1);
        QCOMPARE(retryRequested.at(0).at(0).toString(), id);
        QCOMPARE(retryRequested.at(0).at(1).toStringList(), QStringList({"A", "C"}));
        const TaskRecord task = center.task(id);
        QCOMPARE(task.state, int(TaskState::Waiting));
        QCOMPARE(task.detail, QString("等待重试失败设备"));
        QCOMPARE(rowStates(task),
                 QVector<int>({TaskState::Waiting, TaskState::Succeeded, TaskState::Waiting,
                               TaskState::Succeeded}));
        for (int row : {0, 2}) {
            QCOMPARE(task.devices.at(row).progress, 0);
            QCOMPARE(task.devices.at(row).message, QString());
            QCOMPARE(task.devices.at(row).elapsedMs, qint64(0));
        }
        QCOMPARE(task.waiting, 2);
        QCOMPARE(task.failed, 0);

        // No failed rows left: nothing more.
        center.retryFailed(id);
        QCOMPARE(retryRequested.count(), 1);
    }

    void retryReopensACancelledTask()
    {
        TaskCenter center(historyPath());
        const QString id = center.createTask("text", "t", {"A", "B"});
        center.setRetryable(id, true);
        center.updateDevice(id, "A", TaskState::Failed, 100, "no");
        center.cancelTask(id);
        center.retryFailed(id);
        QCOMPARE(center.task(id).state, int(TaskState::Waiting));
        center.updateDevice(id, "A", TaskState::Succeeded, 100, "ok");
        // B stays Cancelled; the task must not stay open for ever.
        QCOMPARE(center.task(id).state, int(TaskState::PartiallyFailed));
        QCOMPARE(center.activeTaskCount(), 0);
    }

    void batchesRunningUpdates()
    {
        VANTU_TIMING_TEST();
        TaskCenter center(historyPath());
        const QString id = center.createTask("adb", "t", {"A", "B"});
        center.setTaskState(id, TaskState::Running, "run");
        QTest::qWait(TaskCenter::saveDelayMs + 200); // the state change's batch is over
        QSignalSpy taskChanged(&center, &TaskCenter::taskChanged);
        QSignalSpy changed(&center, &TaskCenter::changed);
        QVector<qint64> signalAtMs;
        QElapsedTimer clock;
        connect(&center, &TaskCenter::changed, this, [&] { signalAtMs << clock.elapsed(); });
        FileWrites writes(historyPath());

        clock.start();
        for (int i = 0; i < 10; ++i) {
            center.updateDevice(id, "A", TaskState::Running, i * 10, "step");
            QTest::qWait(9);
        }
        if (clock.elapsed() >= 140)
            QSKIP("the machine was too busy for ten 9 ms waits to end within 140 ms");
        QCOMPARE(changed.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 2000);
        QCOMPARE(taskChanged.count(), 1);
        QCOMPARE(taskChanged.at(0).at(0).toString(), id);
        QVERIFY2(signalAtMs.at(0) >= 140 && signalAtMs.at(0) < 600,
                 qPrintable(QString::number(signalAtMs.at(0))));
        QTRY_COMPARE_WITH_TIMEOUT(writes.atMs().size(), 1, 3000);
        const qint64 writtenAtMs = writes.atMs().at(0);
        QVERIFY2(writtenAtMs >= 740 && writtenAtMs < 1500,
                 qPrintable(QString::number(writtenAtMs)));
        QTest::qWait(300);
        QCOMPARE(writes.atMs().size(), 1);
        QCOMPARE(changed.count(), 1);

        // The update that ends the task is announced and written at once, with the batched one
        // before it.
        center.updateDevice(id, "A", TaskState::Succeeded, 100, "ok");
        center.updateDevice(id, "B", TaskState::Succeeded, 100, "ok");
        QCOMPARE(changed.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(writes.atMs().size(), 2, 500);
        QVERIFY(writes.atMs().at(1) - clock.elapsed() < 300);
    }

    void updatesFromPoolThreadsAreAnnouncedOnItsThread()
    {
        TaskCenter center(historyPath());
        QStringList serials;
        for (int i = 0; i < 20; ++i) {
            serials << QStringLiteral("phone-%1").arg(i);
        }
        const QString id = center.createTask("script", "t", serials);
        QVector<QThread *> signalThreads;
        connect(
            &center, &TaskCenter::taskChanged, this,
            [&] { signalThreads << QThread::currentThread(); }, Qt::DirectConnection);
        QThreadPool pool;
        pool.setMaxThreadCount(6);
        for (const QString &serial : serials) {
            pool.start([&center, id, serial] {
                center.updateDevice(id, serial, TaskState::Running, 50, "half");
                center.updateDevice(id, serial, TaskState::Succeeded, 100, "ok");
            });
        }
        pool.waitForDone();
        QTRY_COMPARE_WITH_TIMEOUT(center.task(id).succeeded, 20, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!signalThreads.isEmpty(), 2000);
        QTest::qWait(TaskCenter::notifyDelayMs + 50);
        for (QThread *thread : signalThreads) {
            QCOMPARE(thread, QThread::currentThread());
        }
        QCOMPARE(center.task(id).state, int(TaskState::Succeeded));
    }

    void stateNamesAndShortIds()
    {
        QCOMPARE(TaskCenter::shortId("3f2a9c1e-0000-4000-8000-000000000000"), QString("3F2A9C1E"));
        QCOMPARE(TaskCenter::stateName(7), QString("未知"));
        QCOMPARE(TaskCenter::stateName(-1), QString("未知"));
        QCOMPARE(TaskCenter::stateName(TaskState::PartiallyFailed), QString("部分失败"));
        QCOMPARE(TaskCenter::stateName(TaskState::Cancelled), QString("已取消"));
    }

    void quitFlushesABatchedSave()
    {
        const QString path = historyPath();
        TaskCenter center(path);
        const QString id = center.createTask("adb", "t", {"A"});
        center.updateDevice(id, "A", TaskState::Running, 55, "busy");
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec(); // emits aboutToQuit as it returns
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"progress\": 55"));
    }

    // The process-wide instance keeps its history in the data folder of the settings hook; it
    // lives on past this test and is destroyed at exit.
    void instanceUsesTheDataFolder()
    {
        static QTemporaryDir folder;
        FolderStore store(folder.path());
        lmc::installSettingsStore(&store);
        TaskCenter *center = TaskCenter::instance();
        lmc::installSettingsStore(nullptr);
        QCOMPARE(TaskCenter::instance(), center);
        QCOMPARE(center->historyPath(), folder.filePath("task-history.json"));
        center->createTask("adb", "t", {"A"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath("task-history.json")), 2000);
        QCOMPARE(center->activeTaskCount(), 1);
    }

private:
    QString historyPath() const { return m_dir->filePath("data/task-history.json"); }
    QScopedPointer<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestTaskCenter)
#include "tst_taskcenter.moc"
