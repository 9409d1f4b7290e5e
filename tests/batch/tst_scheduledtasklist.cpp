#include "batch/scheduledtasklist.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestScheduledTaskList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The daylight-saving cases need a zone with a spring gap; the rest do not care.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_now = at("2026-06-10T12:00:00.000");
    }

    void nextRun_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("expected");
        QTest::newRow("daily three days overdue") << "2026-06-07T08:30:00.000"
                                                  << "daily"
                                                  << "2026-06-10T12:00:00.000"
                                                  << "2026-06-11T08:30:00.000";
        QTest::newRow("daily later today") << "2026-06-07T18:30:00.000"
                                           << "daily"
                                           << "2026-06-10T12:00:00.000"
                                           << "2026-06-10T18:30:00.000";
        QTest::newRow("daily exactly now moves on") << "2026-06-09T12:00:00.000"
                                                    << "daily"
                                                    << "2026-06-10T12:00:00.000"
                                                    << "2026-06-11T12:00:00.000";
        QTest::newRow("weekly in 7-day steps") << "2026-05-01T09:00:00.000"
                                               << "weekly"
                                               << "2026-06-10T12:00:00.000"
                                               << "2026-06-12T09:00:00.000";
        QTest::newRow("not yet due: one step") << "2026-06-20T09:00:00.000"
                                               << "weekly"
                                               << "2026-06-10T12:00:00.000"
                                               << "2026-06-27T09:00:00.000";
        QTest::newRow("years away") << "2019-01-01T07:15:00.000"
                                    << "daily"
                                    << "2026-06-10T12:00:00.000"
                                    << "2026-06-11T07:15:00.000";
        QTest::newRow("spring gap skipped") << "2026-03-28T02:30:00.000"
                                            << "daily"
                                            << "2026-03-29T03:00:00.000"
                                            << "2026-03-30T02:30:00.000";
        QTest::newRow("after the gap keeps its clock") << "2026-03-28T02:30:00.000"
                                                       << "daily"
                                                       << "2026-04-02T01:00:00.000"
                                                       << "2026-04-02T02:30:00.000";
        QTest::newRow("once") << "2026-06-07T08:30:00.000"
                              << "once"
                              << "2026-06-10T12:00:00.000"
                              << "";
        QTest::newRow("unknown rule") << "2026-06-07T08:30:00.000"
                                      << "hourly"
                                      << "2026-06-10T12:00:00.000"
                                      << "";
        QTest::newRow("invalid base") << "garbage"
                                      << "daily"
                                      << "2026-06-10T12:00:00.000"
                                      << "";
        QTest::newRow("invalid now") << "2026-06-07T08:30:00.000"
                                     << "daily"
                                     << ""
                                     << "";
    }

    void nextRun()
    {
        QFETCH(QString, base);
        QFETCH(QString, repeat);
        QFETCH(QString, now);
        QFETCH(QString, expected);
        const QDateTime next = nextScheduledRun(at(base), repeat, at(now));
        if (expected.isEmpty()) {
            QVERIFY(!next.isValid());
        } else {
            QCOMPARE(next.toString(Qt::ISODateWithMs), expected);
        }
    }

    void dueCheckOfAHandWrittenFile()
    {
        const QJsonArray stored {
            entry("power", "adb", "shell input keyevent 26", "2026-06-10T11:59:00.000", "once"),
            entry("morning", "script", "/tmp/hello.js", "2026-06-07T08:30:00.000", "daily"),
            entry("broken", "text", "hi", "garbage", "daily"),
            entry("odd rule", "text", "hi", "2026-06-10T11:00:00.000", "hourly"),
            entry("later", "adb", "shell true", "2026-06-10T13:00:00.000", "once"),
            entry("done", "adb", "shell true", "2026-06-01T13:00:00.000", "once", "submitted"),
            entry("no phones", "script", "/tmp/a.js", "2026-06-10T11:00:00.000", "once", "pending",
                  QJsonArray()),
        };
        writeFile(QJsonDocument(stored).toJson());

        ScheduledTaskList list(filePath(), [this] { return m_now; });
        QVector<ScheduledRun> runs;
        QVERIFY(list.checkDue([&](const ScheduledRun &run) { runs << run; }));
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs.at(0).type, QString("adb"));
        QCOMPARE(runs.at(0).payload, QString("shell input keyevent 26"));
        QCOMPARE(runs.at(0).serials, QStringList({"A", "B"}));
        QCOMPARE(runs.at(0).title, QString("定时任务：power"));
        QCOMPARE(runs.at(1).title, QString("定时任务：morning"));
        QCOMPARE(runs.at(2).title, QString("定时任务：odd rule"));

        QCOMPARE(list.entry(0).value("state").toString(), QString("submitted"));
        QCOMPARE(list.entry(1).value("state").toString(), QString("pending"));
        QCOMPARE(list.entry(1).value("time").toString(), QString("2026-06-11T08:30:00.000"));
        QCOMPARE(list.entry(2).value("state").toString(), QString("invalid"));
        QCOMPARE(list.entry(2).value("error").toString(), QString("执行时间无效"));
        QCOMPARE(list.entry(3).value("state").toString(), QString("submitted"));
        QCOMPARE(list.entry(4).value("state").toString(), QString("pending"));
        QCOMPARE(list.entry(6).value("state").toString(), QString("submitted"));

        // Written as it is held, and read back the same.
        QCOMPARE(readAll(filePath()),
                 QJsonDocument(list.entries()).toJson(QJsonDocument::Indented));
        QCOMPARE(ScheduledTaskList(filePath()).entries(), list.entries());

        // The next checks, a second apart each, bring no repeat.
        for (int second = 1; second <= 3; ++second) {
            m_now = m_now.addSecs(1);
            QVERIFY(!list.checkDue([&](const ScheduledRun &run) { runs << run; }));
        }
        QCOMPARE(runs.size(), 3);

        // Its time comes.
        m_now = at("2026-06-10T13:00:00.000");
        QVERIFY(list.checkDue([&](const ScheduledRun &run) { runs << run; }));
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs.last().title, QString("定时任务：later"));
    }

    void createValidatesAndSaves()
    {
        ScheduledTaskList list(filePath(), [this] { return m_now; });
        const QDateTime later = m_now.addSecs(300);
        const QString missing = "请填写名称、执行内容并选择设备。";
        QCOMPARE(list.create("  ", "adb", "shell true", "once", later, {"A"}), missing);
        QCOMPARE(list.create("n", "adb", " \n", "once", later, {"A"}), missing);
        QCOMPARE(list.create("n", "adb", "shell true", "once", later, {}), missing);
        QCOMPARE(list.create("n", "adb", "shell true", "once", m_now, {"A"}),
                 QString("执行时间必须晚于当前时间。"));
        QCOMPARE(list.count(), 0);
        QVERIFY(!QFile::exists(filePath()));

        QCOMPARE(list.create(" name ", "text", " hello \n", "weekly", later, {"B", "A"}),
                 QString());
        const QJsonObject made = list.entry(0);
        QCOMPARE(made.value("name").toString(), QString("name"));
        QCOMPARE(made.value("payload").toString(), QString("hello"));
        QCOMPARE(made.value("time").toString(), QString("2026-06-10T12:05:00.000"));
        QCOMPARE(made.value("repeat").toString(), QString("weekly"));
        QCOMPARE(made.value("state").toString(), QString("pending"));
        QCOMPARE(made.value("devices").toArray(), QJsonArray({"B", "A"}));
        QVERIFY(QRegularExpression("^[0-9a-f]{8}-([0-9a-f]{4}-){3}[0-9a-f]{12}$")
                    .match(made.value("id").toString())
                    .hasMatch());

        const QByteArray file = readAll(filePath());
        QVERIFY(file.startsWith("[\n    {\n        \"devices\": [\n            \"B\",\n"));
        const QStringList keys = made.keys();
        int last = -1;
        for (const QString &key : keys) { // alphabetical in the file
            const int position = file.indexOf("\"" + key.toUtf8() + "\":");
            QVERIFY2(position > last, qPrintable(key));
            last = position;
        }
    }

    void executeNowAndDeleteLeaveOthersAlone()
    {
        ScheduledTaskList list(filePath(), [this] { return m_now; });
        QCOMPARE(list.create("a", "adb", "shell true", "once", m_now.addSecs(60), {"A"}),
                 QString());
        const QByteArray before = readAll(filePath());

        const std::optional<ScheduledRun> run = list.runOf(0);
        QVERIFY(run.has_value());
        QCOMPARE(run->title, QString("定时任务：a"));
        QCOMPARE(readAll(filePath()), before);
        QCOMPARE(list.entry(0).value("state").toString(), QString("pending"));
        QVERIFY(!list.runOf(1).has_value());
        QVERIFY(!list.runOf(-1).has_value());

        QVERIFY(!list.remove(-1));
        QVERIFY(!list.remove(1));
        QCOMPARE(readAll(filePath()), before);
        QVERIFY(list.remove(0));
        QCOMPARE(list.count(), 0);
        QCOMPARE(readAll(filePath()), QByteArray("[\n]\n"));
    }

    void damagedFileIsKeptAside()
    {
        writeFile(R"({"name": "not a list"})");
        ScheduledTaskList list(filePath(), [this] { return m_now; });
        QCOMPARE(list.count(), 0);
        const QStringList aside = QDir(m_dir->path()).entryList({"scheduled-tasks.json.corrupt-*"});
        QCOMPARE(aside.size(), 1);
        QVERIFY(!QFile::exists(filePath()));
    }

private:
    static QJsonObject entry(const QString &name, const QString &type, const QString &payload,
                             const QString &time, const QString &repeat,
                             const QString &state = "pending",
                             const QJsonArray &devices = QJsonArray {"A", "B"})
    {
        return QJsonObject {{"id", name},         {"name", name},      {"type", type},
                            {"payload", payload}, {"time", time},      {"repeat", repeat},
                            {"state", state},     {"devices", devices}};
    }
    QString filePath() const { return m_dir->filePath("scheduled-tasks.json"); }
    void writeFile(const QByteArray &content)
    {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QScopedPointer<QTemporaryDir> m_dir;
    QDateTime m_now;
};

QTEST_GUILESS_MAIN(TestScheduledTaskList)
#include "tst_scheduledtasklist.moc"
