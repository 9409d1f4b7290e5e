// Measures how much one large live job stalls the GUI thread through the task center. A history
// of 200 stored tasks of 100 rows is loaded; then one 100-phone task is updated from 6 pool
// threads at about 1000 updates per second in all for 5 s, while the status line's receiver
// counts the active tasks on every change, and a 1 ms timer on the GUI thread records the largest
// gap between its ticks:
//
//     build/bin/bench_taskcenter [seconds]
//
// The last line is "stall_ratio <largest gap / 16 ms>"; one frame at 60 Hz is the goal.

#include "batch/jsonarrayfile.h"
#include "batch/taskcenter.h"
#include "batch/taskhistoryfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

constexpr int storedTasks = 200;
constexpr int rowsPerTask = 100;
constexpr int livePhones = 100;
constexpr int updateThreads = 6;
constexpr int updatesPerSecond = 1000;
constexpr int defaultSeconds = 5;
constexpr int tickMs = 1;
constexpr double frameMs = 16.0;

QVector<TaskRecord> storedHistory()
{
    QVector<TaskRecord> tasks;
    const QDateTime now = QDateTime::currentDateTime();
    for (int t = 0; t < storedTasks; ++t) {
        TaskRecord task;
        task.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(t, 12, 10, QLatin1Char('0'));
        task.type = QStringLiteral("adb");
        task.title = QStringLiteral("stored job %1").arg(t);
        task.detail = QStringLiteral("done");
        task.state = TaskState::Succeeded;
        task.createdAt = task.updatedAt = now;
        for (int r = 0; r < rowsPerTask; ++r) {
            TaskDeviceResult row;
            row.serial = row.displayName = QStringLiteral("192.168.1.%1:5555").arg(r);
            row.state = TaskState::Succeeded;
            row.progress = 100;
            row.message = QStringLiteral("shell output of the command, one line");
            task.devices.append(row);
        }
        tasks.append(task);
    }
    return tasks;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : defaultSeconds;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("task-history.json"));
    const QByteArray stored = TaskHistoryFile::toJson(storedHistory());
    QString error;
    if (!JsonArrayFile::write(path, stored, &error)) {
        std::fprintf(stderr, "cannot write the history: %s\n", qPrintable(error));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    TaskCenter center(path);
    const qint64 loadMs = clock.elapsed();

    QStringList serials;
    for (int p = 0; p < livePhones; ++p) {
        serials << QStringLiteral("10.0.0.%1:5555").arg(p);
    }
    const QString id = center.createTask(QStringLiteral("adb"), QStringLiteral("live"), serials);
    center.setTaskState(id, TaskState::Running, QStringLiteral("running"));

    int changes = 0;
    int activeSeen = 0;
    QObject::connect(&center, &TaskCenter::changed, [&] {
        ++changes;
        activeSeen = center.activeTaskCount();
    });

    qint64 lastTickMs = -1;
    qint64 largestGapMs = 0;
    QElapsedTimer gui;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = gui.elapsed();
        if (lastTickMs >= 0) {
            largestGapMs = qMax(largestGapMs, now - lastTickMs);
        }
        lastTickMs = now;
    });

    std::atomic<qint64> updates {0};
    std::atomic<bool> stop {false};
    QThreadPool pool;
    pool.setMaxThreadCount(updateThreads);
    const int pauseUs = 1000000 * updateThreads / updatesPerSecond;
    for (int t = 0; t < updateThreads; ++t) {
        pool.start([&, t] {
            for (int i = 0; !stop.load(); ++i) {
                const QString &serial = serials.at((t + i * updateThreads) % livePhones);
                center.updateDevice(id, serial, TaskState::Running, i % 100,
                                    QStringLiteral("step %1").arg(i));
                ++updates;
                QThread::usleep(pauseUs);
            }
        });
    }

    gui.start();
    tick.start(tickMs);
    QTimer::singleShot(seconds * 1000, [&] {
        stop = true;
        pool.waitForDone();
        app.quit();
    });
    app.exec();

    std::printf("history_bytes %lld\n", static_cast<long long>(stored.size()));
    std::printf("load_ms %lld\n", static_cast<long long>(loadMs));
    std::printf("updates %lld (%.0f/s)\n", static_cast<long long>(updates.load()),
                updates.load() / double(seconds));
    std::printf("changed_signals %d (active %d)\n", changes, activeSeen);
    std::printf("largest_gap_ms %lld\n", static_cast<long long>(largestGapMs));
    std::printf("stall_ratio %.2f\n", largestGapMs / frameMs);
    return 0;
}
