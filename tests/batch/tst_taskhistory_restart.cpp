// The task history across real quits and restarts: the test runs itself as the program would
// run, over the process-wide task center, which writes its last save while the process ends.
// Every time, detail and elapsed figure must read back as it was, run after run.
#include "batch/taskcenter.h"
#include "core/session/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const char *const childFolderVariable = "VANTU_TASK_HISTORY_CHILD";
constexpr int childTimeoutMs = 30000;
constexpr qint64 childElapsedMs = 4321;

class FolderStore : public lmc::SettingsStore
{
public:
    explicit FolderStore(QString folder)
        : m_folder(std::move(folder))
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

// One run of the program's side: a task of two phones that ends (one fails), then a normal quit.
int runChild(int argc, char **argv, const QString &folder)
{
    QCoreApplication app(argc, argv);
    FolderStore store(folder);
    lmc::installSettingsStore(&store);
    TaskCenter *center = TaskCenter::instance();
    const QString id = center->createTask("adb", "run", {"A", "B"}, "shell true");
    center->setTaskState(id, TaskState::Running, "正在执行：shell true");
    center->updateDevice(id, "A", TaskState::Succeeded, 100, "命令执行成功", childElapsedMs);
    center->updateDevice(id, "B", TaskState::Failed, 100, "退出码 3", childElapsedMs);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

const QByteArray seeded = R"([
    {
        "createdAt": "2026-03-01T08:05:09.042",
        "detail": "已完成：1 台全部成功",
        "devices": [
            {"displayName": "S1", "elapsedMs": 1234, "message": "ok", "progress": 100,
             "serial": "S1", "state": 2}
        ],
        "id": "3f2a9c1e-0000-4000-8000-000000000001",
        "state": 2,
        "title": "seeded",
        "type": "adb",
        "updatedAt": "2026-03-01T08:05:40.500"
    }
])";

QJsonArray readHistory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).array();
}

// What must not change from one run to the next: everything but the interruption rewrite.
QJsonObject byId(const QJsonArray &tasks, const QString &id)
{
    for (const QJsonValue &task : tasks) {
        if (task.toObject().value("id").toString() == id) {
            return task.toObject();
        }
    }
    return {};
}

} // namespace

class TestTaskHistoryRestart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    bool runOnce()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childFolderVariable, m_dir.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        return child.waitForFinished(childTimeoutMs) && child.exitStatus() == QProcess::NormalExit
            && child.exitCode() == 0;
    }

private Q_SLOTS:
    void everyTimeDetailAndElapsedSurvives()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath("task-history.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(seeded);
        file.close();

        QVERIFY(runOnce());
        const QJsonArray first = readHistory(path);
        QCOMPARE(first.size(), 2);
        const QJsonObject seededTask = QJsonDocument::fromJson(seeded).array().first().toObject();
        QCOMPARE(byId(first, seededTask.value("id").toString()), seededTask);

        const QJsonObject made = first.first().toObject();
        for (const char *key : {"createdAt", "updatedAt"}) {
            const QDateTime time =
                QDateTime::fromString(made.value(key).toString(), Qt::ISODateWithMs);
            QVERIFY2(time.isValid(), key);
            QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTime())) < 60);
        }
        QCOMPARE(made.value("detail").toString(), QStringLiteral("已结束：成功 1 台 · 失败 1 台"));
        QCOMPARE(made.value("state").toInt(), int(TaskState::PartiallyFailed));
        for (const QJsonValue &row : made.value("devices").toArray()) {
            QCOMPARE(row.toObject().value("elapsedMs").toInt(), int(childElapsedMs));
        }

        // A second run reads it all and writes it all again: nothing moves.
        QVERIFY(runOnce());
        const QJsonArray second = readHistory(path);
        QCOMPARE(second.size(), 3);
        for (const QJsonValue &task : first) {
            const QString id = task.toObject().value("id").toString();
            QCOMPARE(byId(second, id), task.toObject());
        }
    }
};

int main(int argc, char **argv)
{
    const QString childFolder = qEnvironmentVariable(childFolderVariable);
    if (!childFolder.isEmpty()) {
        return runChild(argc, argv, childFolder);
    }
    QCoreApplication app(argc, argv);
    TestTaskHistoryRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taskhistory_restart.moc"
