#include "batch/jsonarrayfile.h"
#include "batch/taskcenter.h"
#include "batch/taskhistoryfile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

QJsonObject device(const QString &serial, int state, int progress)
{
    return QJsonObject {{"serial", serial},     {"displayName", serial}, {"state", state},
                        {"progress", progress}, {"message", "m"},        {"elapsedMs", 12.9}};
}

} // namespace

class TestTaskHistory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void interruptedTasksComeBackFailed()
    {
        QJsonObject running {
            {"id", "11111111-aaaa-4000-8000-000000000000"},
            {"type", "script"},
            {"title", "run"},
            {"detail", "busy"},
            {"state", 1},
            {"createdAt", "2026-01-02T03:04:05.678"},
            {"updatedAt", "2026-01-02T03:04:06.000"},
            {"devices",
             QJsonArray {device("A", 1, 40), device("B", 2, 100), device("C", 0, 0), "not a row"}}};
        QJsonObject done {{"id", "22222222-bbbb-4000-8000-000000000000"},
                          {"state", 2},
                          {"devices", QJsonArray {QJsonObject {{"serial", "Z"}}}}};
        QJsonObject noId {{"type", "adb"}, {"state", 2}};
        writeAll(historyPath(), QJsonDocument(QJsonArray {running, 42, noId, done}).toJson());

        TaskCenter center(historyPath());
        const QVector<TaskRecord> tasks = center.tasks();
        QCOMPARE(tasks.size(), 2);
        const TaskRecord task = tasks.at(0);
        QCOMPARE(task.id, running.value("id").toString());
        QCOMPARE(task.state, int(TaskState::Failed));
        QCOMPARE(task.detail, QString("上次客户端退出时任务尚未完成"));
        QCOMPARE(task.createdAt, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678)));
        QVERIFY(task.updatedAt.secsTo(QDateTime::currentDateTime()) < 60);
        QCOMPARE(task.devices.size(), 3);
        const QVector<int> states {task.devices.at(0).state, task.devices.at(1).state,
                                   task.devices.at(2).state};
        QCOMPARE(states,
                 QVector<int>({TaskState::Failed, TaskState::Succeeded, TaskState::Failed}));
        QCOMPARE(task.devices.at(0).message, QString("客户端退出导致任务中断"));
        QCOMPARE(task.devices.at(0).progress, 40);
        QCOMPARE(task.devices.at(0).elapsedMs, qint64(12));
        QCOMPARE(task.devices.at(1).message, QString("m"));
        QCOMPARE(task.devices.at(2).message, QString("客户端退出导致任务中断"));
        QCOMPARE(task.failed, 2);
        QCOMPARE(task.succeeded, 1);
        QVERIFY(!center.isRetryable(task.id));

        const TaskRecord finished = tasks.at(1);
        QCOMPARE(finished.state, int(TaskState::Succeeded));
        QCOMPARE(finished.devices.at(0).displayName, QString("Z")); // missing name: the serial
        QVERIFY(!finished.createdAt.isValid());
        QCOMPARE(center.activeTaskCount(), 0);
    }

    void contentThatIsNotAnArrayIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("object") << QByteArray(R"({"id": "x", "state": 1})");
        QTest::newRow("broken") << QByteArray("[{\"id\": ");
    }

    void contentThatIsNotAnArrayIsMovedAside()
    {
        QFETCH(QByteArray, content);
        writeAll(historyPath(), content);
        {
            TaskCenter center(historyPath());
            QCOMPARE(center.tasks().size(), 0);
            QVERIFY(!QFile::exists(historyPath()));
            center.createTask("adb", "t", {"A"});
        }
        const QStringList aside = QDir(QFileInfo(historyPath()).absolutePath())
                                      .entryList({"task-history.json.corrupt-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QRegularExpression("^task-history\\.json\\.corrupt-\\d{8}-\\d{6}$")
                    .match(aside.at(0))
                    .hasMatch());
        QCOMPARE(readAll(QFileInfo(historyPath()).absolutePath() + "/" + aside.at(0)), content);
        QVector<TaskRecord> saved;
        QVERIFY(TaskHistoryFile::fromJson(readAll(historyPath()), &saved));
        QCOMPARE(saved.size(), 1);
    }

    void fileLayout()
    {
        TaskRecord task;
        task.id = "id-1";
        task.type = "adb";
        task.state = TaskState::Running;
        task.createdAt = QDateTime(QDate(2026, 12, 26), QTime(9, 8, 7, 6));
        TaskDeviceResult row;
        row.serial = "A";
        row.displayName = "A";
        row.elapsedMs = 5;
        task.devices << row;
        const QByteArray json = TaskHistoryFile::toJson({task});
        const QByteArray expected = R"([
    {
        "createdAt": "2026-12-26T09:08:07.006",
        "detail": "",
        "devices": [
            {
                "displayName": "A",
                "elapsedMs": 5,
                "message": "",
                "progress": 0,
                "serial": "A",
                "state": 0
            }
        ],
        "id": "id-1",
        "state": 1,
        "title": "",
        "type": "adb",
        "updatedAt": ""
    }
]
)";
        QCOMPARE(json, expected);

        QVector<TaskRecord> back;
        QVERIFY(TaskHistoryFile::fromJson(json, &back));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.at(0).createdAt, task.createdAt);
        QCOMPARE(back.at(0).devices.at(0).elapsedMs, qint64(5));
        QCOMPARE(back.at(0).waiting, 1);
    }

    void creationKeepsTwoHundredTasks()
    {
        QVector<TaskRecord> stored;
        for (int i = 0; i < TaskCenter::maxTasks; ++i) {
            TaskRecord task;
            task.id = QStringLiteral("stored-%1").arg(i);
            task.state = TaskState::Succeeded;
            stored << task;
        }
        QString error;
        QDir().mkpath(QFileInfo(historyPath()).absolutePath());
        QVERIFY2(JsonArrayFile::write(historyPath(), TaskHistoryFile::toJson(stored), &error),
                 qPrintable(error));
        QString id;
        {
            TaskCenter center(historyPath());
            QCOMPARE(center.tasks().size(), TaskCenter::maxTasks);
            id = center.createTask("adb", "new", {"A"});
            const QVector<TaskRecord> tasks = center.tasks();
            QCOMPARE(tasks.size(), TaskCenter::maxTasks);
            QCOMPARE(tasks.first().id, id);
            QCOMPARE(tasks.last().id, QString("stored-198"));
            QCOMPARE(center.task("stored-199").id, QString());
        }
        QVector<TaskRecord> saved;
        QVERIFY(TaskHistoryFile::fromJson(readAll(historyPath()), &saved));
        QCOMPARE(saved.size(), TaskCenter::maxTasks);
        QCOMPARE(saved.first().id, id);
    }

    void concurrentSavesEndWithTheNewestList()
    {
        constexpr int creators = 8;
        constexpr int tasksEach = 10;
        {
            TaskCenter center(historyPath());
            QThreadPool pool;
            pool.setMaxThreadCount(creators);
            for (int c = 0; c < creators; ++c) {
                pool.start([&center] {
                    for (int i = 0; i < tasksEach; ++i) {
                        center.createTask("adb", "t", {"A"});
                    }
                });
            }
            pool.waitForDone();
            // Checked before the destructor's own save could mend an older snapshot written last.
            const auto savedCount = [this] {
                QVector<TaskRecord> saved;
                TaskHistoryFile::fromJson(readAll(historyPath()), &saved);
                return saved.size();
            };
            QTRY_COMPARE_WITH_TIMEOUT(savedCount(), creators * tasksEach, 5000);
        }
    }

    void unwritableFolderKeepsWorking()
    {
        const QString blocker = m_dir->filePath("file");
        writeAll(blocker, "x");
        TaskCenter center(blocker + "/task-history.json");
        const QString id = center.createTask("adb", "t", {"A"});
        center.updateDevice(id, "A", TaskState::Succeeded, 100, "ok");
        QCOMPARE(center.task(id).state, int(TaskState::Succeeded));
    }

private:
    QString historyPath() const { return m_dir->filePath("data/task-history.json"); }
    QScopedPointer<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestTaskHistory)
#include "tst_taskhistory.moc"
