#include "batch/taskcenter.h"
#include "batch/taskrecord.h"
#include "batch/vxpush.h"

#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

namespace {

constexpr int kFinishTimeoutMs = 30000;
const QString kPushFolder = QStringLiteral("/data/local/tmp/in/");

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

// The window through Debian's adb server with three fake phones: pushes, installs, failures,
// cancel, late results and retry.
class TestVxPushDevice : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet fleet;
    QTemporaryDir dir;
    QStringList serials;

    QString writeLocal(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    QByteArray phoneFile(int phone, const QString &path) const
    {
        QFile file(fleet.localPath(phone, path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int pushCount(int phone, const QString &path) const
    {
        int count = 0;
        for (const QJsonObject &push : fleet.pushes(phone))
            count += push.value("path").toString() == path ? 1 : 0;
        return count;
    }

    // A window over the given phones, sending to the test folder.
    std::unique_ptr<vxPush> makeWindow(TaskCenter &tasks, const QStringList &phones)
    {
        auto push = std::make_unique<vxPush>(&tasks);
        push->setTickedSerialsSource([phones] { return phones; });
        push->setPushFolderSource([] { return kPushFolder; });
        push->refreshDevices();
        return push;
    }

    // Starts with the listed files and waits until the task has ended; an empty record when no
    // task started or it did not end in time.
    static TaskRecord runToEnd(TaskCenter &tasks, vxPush &push, const QStringList &files)
    {
        push.setFiles(files);
        push.on_pushButton_startpush_clicked();
        const QString id = push.currentTaskId();
        if (id.isEmpty()
            || !QTest::qWaitFor(
                [&] { return isFinalTaskState(tasks.task(id).state) && !push.isRunning(); },
                kFinishTimeoutMs))
            return {};
        return tasks.task(id);
    }

    static QString column(QTableWidget *table, int row, int column)
    {
        return table->item(row, column) ? table->item(row, column)->text() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(fleet.start(3), qPrintable(fleet.errorString()));
        for (int i = 0; i < fleet.count(); ++i)
            serials << fleet.serial(i);
    }

    void cleanup()
    {
        for (int i = 0; i < fleet.count(); ++i) {
            fleet.setFault(i, FakePhoneFault::FailSend, QString());
            fleet.setFault(i, FakePhoneFault::SlowSyncMs, "0");
        }
    }

    // Two files to three phones: six transfers, byte-identical with mode 420, progress 50 then
    // 100 on every phone.
    void sendTwoFilesToThree()
    {
        TaskCenter tasks {QString()};
        auto push = makeWindow(tasks, serials);
        const QByteArray first = randomBytes(150 * 1024);
        const QByteArray second = randomBytes(10 * 1024);
        const QStringList files {writeLocal("first.bin", first), writeLocal("second.bin", second)};
        QHash<QString, QList<int>> progress;
        QString createdDetail; // the detail the task was created with, before the run's texts
        connect(&tasks, &TaskCenter::taskChanged, this, [&](const QString &taskId) {
            if (createdDetail.isEmpty())
                createdDetail = tasks.task(taskId).detail;
        });
        connect(
            push.get(), &vxPush::finishOneDevice, this,
            [&](bool, const QString &serial, const QString &, const QString &taskId) {
                const TaskRecord task = tasks.task(taskId);
                progress[serial] << task.devices.at(task.deviceIndex.value(serial)).progress;
            },
            Qt::QueuedConnection);

        const TaskRecord task = runToEnd(tasks, *push, files);
        QCOMPARE(task.title, QStringLiteral("分发 2 个文件"));
        QCOMPARE(task.type, QStringLiteral("file_distribution"));
        QCOMPARE(createdDetail, QStringLiteral("2 个文件 · 3 台设备"));
        QCOMPARE(task.state, int(TaskState::Succeeded));
        for (int phone = 0; phone < 3; ++phone) {
            QCOMPARE(sha256(phoneFile(phone, kPushFolder + "first.bin")), sha256(first));
            QCOMPARE(sha256(phoneFile(phone, kPushFolder + "second.bin")), sha256(second));
            for (const QJsonObject &entry : fleet.pushes(phone))
                QCOMPARE(entry.value("mode").toInt(), 420);
            struct stat info;
            QCOMPARE(::stat(QFile::encodeName(fleet.localPath(phone, kPushFolder + "first.bin"))
                                .constData(),
                            &info),
                     0);
            QCOMPARE(info.st_mode & 07777, 0644u);
            QCOMPARE(progress.value(serials.at(phone)), (QList<int> {50, 100}));
            QCOMPARE(column(push->deviceTable(), phone, 1), QStringLiteral("2"));
        }
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(column(push->fileTable(), row, 2), QStringLiteral("3"));
            QCOMPARE(column(push->fileTable(), row, 3), QStringLiteral("0"));
        }
        QCOMPARE(push->startButton()->text(), QStringLiteral("清空状态"));
        QCOMPARE(push->closeBottomButton()->text(), QStringLiteral("关闭"));
    }

    // After a run the summary tells how the phones came out, every serial can be read in full,
    // and a file dropped on the finished window starts a new run instead of being cleared.
    void finishedRunTellsItsOutcomeAndKeepsANewDrop()
    {
        TaskCenter tasks {QString()};
        auto push = makeWindow(tasks, serials);
        QTableWidget *devices = push->deviceTable();
        for (int row = 0; row < devices->rowCount(); ++row)
            QVERIFY(devices->columnWidth(0)
                    >= devices->fontMetrics().horizontalAdvance(column(devices, row, 0)));
        QVERIFY(fleet.setFault(2, FakePhoneFault::FailSend, "1"));
        const TaskRecord task = runToEnd(tasks, *push, {writeLocal("one.bin", randomBytes(2048))});
        QCOMPARE(task.state, int(TaskState::PartiallyFailed));
        QCOMPARE(push->summaryLabel()->text(), QStringLiteral("处理完成：成功 2 台，失败 1 台"));
        QCOMPARE(push->startButton()->text(), QStringLiteral("清空状态"));

        const QString dropped = writeLocal("dropped.bin", randomBytes(12));
        push->addDroppedFiles({QUrl::fromLocalFile(dropped)});
        QCOMPARE(push->startButton()->text(), QStringLiteral("开始"));
        QVERIFY(push->startButton()->isEnabled());
        QCOMPARE(column(push->fileTable(), 0, 1), dropped);
        QCOMPARE(column(devices, 2, 2), QStringLiteral("0"));
        QVERIFY(fleet.setFault(2, FakePhoneFault::FailSend, QString()));
        push->on_pushButton_startpush_clicked();
        const QString next = push->currentTaskId();
        QVERIFY(next != task.id);
        QTRY_VERIFY_WITH_TIMEOUT(
            tasks.task(next).state == TaskState::Succeeded && !push->isRunning(), kFinishTimeoutMs);
        QCOMPARE(push->summaryLabel()->text(), QStringLiteral("处理完成：成功 3 台，失败 0 台"));
        for (int phone = 0; phone < 3; ++phone)
            QCOMPARE(phoneFile(phone, kPushFolder + "dropped.bin").size(), 12);
    }

    // A FAIL answer to one phone's SEND fails that phone; retrying the current task sends the
    // file again to exactly that phone; an older task is no longer retryable.
    void failureAndRetry()
    {
        TaskCenter tasks {QString()};
        auto push = makeWindow(tasks, serials);
        const QString file = writeLocal("retry.bin", randomBytes(4096));
        const QString remote = kPushFolder + "retry.bin";
        QVERIFY(fleet.setFault(1, FakePhoneFault::FailSend, "1"));
        TaskRecord task = runToEnd(tasks, *push, {file});
        QCOMPARE(task.state, int(TaskState::PartiallyFailed));
        const TaskDeviceResult failed = task.devices.at(task.deviceIndex.value(serials.at(1)));
        QCOMPARE(failed.state, int(TaskState::Failed));
        QCOMPARE(failed.message, QStringLiteral("retry.bin 失败"));
        QCOMPARE(task.devices.at(0).message, QStringLiteral("retry.bin 完成"));
        QVERIFY(tasks.isRetryable(task.id));

        const int before[] = {pushCount(0, remote), pushCount(1, remote), pushCount(2, remote)};
        QVERIFY(fleet.setFault(1, FakePhoneFault::FailSend, QString()));
        tasks.retryFailed(task.id);
        QVERIFY(push->isRunning());
        QVERIFY(!push->startButton()->isEnabled()); // no clearing while the retry runs
        QTRY_VERIFY_WITH_TIMEOUT(tasks.task(task.id).state == TaskState::Succeeded
                                     && !push->isRunning(),
                                 kFinishTimeoutMs);
        QCOMPARE(pushCount(0, remote), before[0]);
        QCOMPARE(pushCount(1, remote), before[1] + 1);
        QCOMPARE(pushCount(2, remote), before[2]);
        QVERIFY(!phoneFile(1, remote).isEmpty());

        // A new task takes the retry away from the older one.
        push->on_pushButton_startpush_clicked(); // 清空状态
        const TaskRecord next = runToEnd(tasks, *push, {file});
        QVERIFY(next.id != task.id);
        QVERIFY(!tasks.isRetryable(task.id));
        QVERIFY(tasks.isRetryable(next.id));
    }

    // Install mode: pm install -r on the pushed temporary file, which is removed again.
    void install_data()
    {
        QTest::addColumn<bool>("validApk");
        QTest::addColumn<int>("state");
        QTest::newRow("test APK") << true << int(TaskState::Succeeded);
        QTest::newRow("not an APK") << false << int(TaskState::Failed);
    }

    void install()
    {
        QFETCH(bool, validApk);
        QFETCH(int, state);

        const QString apk = dir.filePath("x.apk");
        QFile::remove(apk);
        if (validApk)
            QVERIFY(FakePhoneFleet::writeTestApk(apk, "com.example.pushed"));
        else
            writeLocal("x.apk", "not a zip");
        TaskCenter tasks {QString()};
        auto push = makeWindow(tasks, serials.mid(0, 1));
        QVERIFY(push->setInstallMode(true));
        const int installsBefore = int(fleet.installs(0).size());
        const int shellBefore = int(fleet.shellCommands(0).size());

        const TaskRecord task = runToEnd(tasks, *push, {apk});
        QCOMPARE(task.title, QStringLiteral("安装 x.apk"));
        QCOMPARE(task.type, QStringLiteral("apk_install"));
        QCOMPARE(task.state, state);
        QCOMPARE(fleet.installs(0).size(), installsBefore + 1);
        QCOMPARE(fleet.installs(0).last().value("ok").toBool(), validApk);
        const QStringList commands = fleet.shellCommands(0).mid(shellBefore);
        QVERIFY2(
            !commands.filter(QRegularExpression("^pm install -r /data/local/tmp/[0-9]+\\.apk$"))
                 .isEmpty(),
            qPrintable(commands.join(" | ")));
        QVERIFY(QDir(fleet.localPath(0, "/data/local/tmp")).entryList({"*.apk"}).isEmpty());
        QCOMPARE(column(push->deviceTable(), 0, 3),
                 validApk ? QStringLiteral("安装完成") : QStringLiteral("安装失败"));
    }

    // A file gone after it was listed fails once on every phone.
    void deletedFileFailsOnce()
    {
        TaskCenter tasks {QString()};
        auto push = makeWindow(tasks, serials);
        const QString file = writeLocal("gone.bin", "soon gone");
        push->setFiles({file});
        QVERIFY(QFile::remove(file));
        push->on_pushButton_startpush_clicked();
        const QString id = push->currentTaskId();
        QTRY_VERIFY_WITH_TIMEOUT(!push->isRunning(), kFinishTimeoutMs);
        QTest::qWait(200); // a second result would arrive by now
        const TaskRecord task = tasks.task(id);
        QCOMPARE(task.state, int(TaskState::Failed));
        for (const TaskDeviceResult &row : task.devices) {
            QCOMPARE(row.message, QStringLiteral("gone.bin 失败"));
            QCOMPARE(row.progress, 100);
        }
        QCOMPARE(column(push->fileTable(), 0, 3), QStringLiteral("3"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(column(push->deviceTable(), row, 2), QStringLiteral("1"));
    }

    // Cancel on a slow phone: the queued transfer never starts, the running one stops at its
    // next chunk, a drop meanwhile changes nothing, and a task started at once is not touched
    // by the old transfer's late result.
    void cancelMidTransfer()
    {
        TaskCenter tasks {QString()};
        const QStringList phone {serials.at(0)};
        auto push = makeWindow(tasks, phone);
        QVERIFY(fleet.setFault(0, FakePhoneFault::SlowSyncMs, "100"));
        const QString big = writeLocal("slow.bin", randomBytes(24 * 1024 * 1024));
        const QString queued = writeLocal("queued.bin", randomBytes(1024));
        push->setFiles({big, queued});
        push->on_pushButton_startpush_clicked();
        const QString oldTask = push->currentTaskId();
        QTRY_VERIFY_WITH_TIMEOUT(!column(push->deviceTable(), 0, 3).isEmpty(), 10000);

        push->addDroppedFiles({QUrl::fromLocalFile(queued)});
        QCOMPARE(push->fileTable()->rowCount(), 2);

        QList<QString> lateResults;
        connect(push.get(), &vxPush::finishOneDevice, this,
                [&](bool, const QString &, const QString &filePath, const QString &taskId) {
                    if (taskId == oldTask)
                        lateResults << filePath;
                });
        tasks.cancelTask(oldTask);
        QVERIFY(!push->isRunning());
        QCOMPARE(push->startButton()->text(), QStringLiteral("清空状态"));
        QCOMPARE(push->summaryLabel()->text(), QStringLiteral("任务已取消"));
        QVERIFY(push->startButton()->isEnabled());

        // A new task on the same phone at once: it waits for the old transfer to stop.
        push->on_pushButton_startpush_clicked(); // 清空状态
        QVERIFY(fleet.setFault(0, FakePhoneFault::SlowSyncMs, "0"));
        const QString fresh = writeLocal("fresh.bin", randomBytes(2048));
        const TaskRecord next = runToEnd(tasks, *push, {fresh});
        QTRY_COMPARE_WITH_TIMEOUT(lateResults, QList<QString> {big}, kFinishTimeoutMs);
        QCOMPARE(next.state, int(TaskState::Succeeded));
        QCOMPARE(next.devices.at(0).message, QStringLiteral("fresh.bin 完成"));
        QCOMPARE(column(push->deviceTable(), 0, 1), QStringLiteral("1"));
        QCOMPARE(column(push->deviceTable(), 0, 2), QStringLiteral("0"));
        QCOMPARE(tasks.task(oldTask).state, int(TaskState::Cancelled));
        QCOMPARE(pushCount(0, kPushFolder + "slow.bin"), 0);
        QCOMPARE(pushCount(0, kPushFolder + "queued.bin"), 0);
        QVERIFY(!QFileInfo::exists(fleet.localPath(0, kPushFolder + "queued.bin")));
        QVERIFY(phoneFile(0, kPushFolder + "slow.bin").size() < 24 * 1024 * 1024);
    }
};

QTEST_MAIN(TestVxPushDevice)
#include "tst_vxpush_device.moc"
