#include "batch/faultdiagnosis.h"
#include "batch/faultdiagnosticdialog.h"
#include "batch/scheduledtaskdialog.h"
#include "batch/taskcenter.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

const QString normalAnswer = QStringLiteral("[SYSTEM]\nFake\n13\n[STORAGE]\n/data\n[BATTERY]\n"
                                            "  level: 80\n");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The two windows over their GUI-free workers: what the table shows and what the buttons do.
class TestBatchDialogs : public QObject
{
    Q_OBJECT

private slots:
    void diagnosticWindowShowsAndReports()
    {
        TaskCenter center {QString()};
        QStringList ticked;
        QList<std::function<void()>> held;
        auto adb = [&](const QString &serial, const QStringList &,
                       std::function<void(bool, const QString &)> callback, int) {
            const bool ok = serial == QLatin1String("A");
            const QString output = ok ? normalAnswer : QStringLiteral("error: device offline");
            held.append([callback, ok, output] {
                std::thread([callback, ok, output] { callback(ok, output); }).join();
            });
        };
        FaultDiagnosticDialog dialog(
            &center, [&ticked] { return ticked; }, nullptr, adb);
        QVERIFY(!dialog.startButton()->isEnabled());
        QCOMPARE(dialog.reportText().split('\n').size(), 2);

        ticked = QStringList {"A", "B"};
        dialog.refreshScope();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("故障检测 · 2 台设备"));
        QVERIFY(dialog.startButton()->isEnabled());
        dialog.onStartClicked();
        QCOMPARE(dialog.table()->rowCount(), 2);
        QCOMPARE(dialog.table()->item(1, 1)->text(), QStringLiteral("等待中"));
        QVERIFY(!dialog.startButton()->isEnabled());
        dialog.refreshScope();
        QVERIFY(!dialog.startButton()->isEnabled());
        QTRY_COMPARE(held.size(), 2);
        for (const auto &answer : qAsConst(held)) {
            answer();
        }
        QTRY_VERIFY(dialog.startButton()->isEnabled());
        QVERIFY(dialog.copyButton()->isEnabled());
        QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("通过"));
        QCOMPARE(dialog.table()->item(0, 1)->foreground().color(), QColor("#126B48"));
        QCOMPARE(dialog.table()->item(1, 1)->text(), QStringLiteral("异常"));
        QCOMPARE(dialog.table()->item(1, 1)->foreground().color(), QColor("#A82B33"));
        QCOMPARE(dialog.summaryLabel()->text(),
                 QStringLiteral("检测完成：1 台通过，1 台异常。异常设备可在任务中心重试。"));

        const QStringList report = dialog.reportText().split('\n');
        QCOMPARE(report.at(0), QStringLiteral("Vellora设备诊断报告"));
        QVERIFY(report.at(1).startsWith(QStringLiteral("生成时间：")));
        QCOMPARE(report.mid(2, 5),
                 (QStringList {"", "设备：A", "状态：通过",
                               "摘要：ADB、系统信息、存储与电池信息均可读取", "[SYSTEM]"}));
        QCOMPARE(report.last(), QStringLiteral("error: device offline"));
    }

    void scheduledWindowRunsDueEntries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scheduled-tasks.json");
        QDateTime now = QDateTime::currentDateTime();
        const auto entry = [](const QString &name, const QString &type, const QString &payload,
                              const QString &time, const QString &repeat) {
            return QJsonObject {{"id", name},         {"name", name},
                                {"type", type},       {"payload", payload},
                                {"time", time},       {"repeat", repeat},
                                {"state", "pending"}, {"devices", QJsonArray {"A"}}};
        };
        const QString overdue = now.addSecs(-60).toString(Qt::ISODateWithMs);
        const QJsonArray entries {
            entry("one", "adb", "shell input keyevent 26", overdue, "once"),
            entry("two", "adb", "shell input keyevent 3", overdue, "sometimes"),
            entry("bad", "text", "hi", "garbage", "once"),
            entry("later", "text", "hi", now.addDays(1).toString(Qt::ISODateWithMs), "daily")};
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(entries).toJson());
        file.close();

        ScheduledTaskDialog dialog([] { return QStringList {"A"}; }, nullptr, path,
                                   [&now] { return now; });
        QSignalSpy runs(&dialog, &ScheduledTaskDialog::executeRequested);
        QCOMPARE(dialog.table()->rowCount(), 4);
        QCOMPARE(dialog.table()->item(1, 3)->text(), QStringLiteral("仅一次"));
        // The due timer runs without the window being shown.
        QTRY_COMPARE_WITH_TIMEOUT(runs.count(), 2, 3000);
        QCOMPARE(runs.at(0).at(1).toString(), QStringLiteral("shell input keyevent 26"));
        QCOMPARE(runs.at(0).at(3).toString(), QStringLiteral("定时任务：one"));
        QCOMPARE(runs.at(1).at(1).toString(), QStringLiteral("shell input keyevent 3"));
        QCOMPARE(dialog.table()->item(0, 5)->text(), QStringLiteral("已提交"));
        QCOMPARE(dialog.table()->item(1, 5)->text(), QStringLiteral("已提交"));
        QCOMPARE(dialog.table()->item(2, 5)->text(), QStringLiteral("配置异常"));
        QCOMPARE(dialog.table()->item(2, 5)->toolTip(), QStringLiteral("执行时间无效"));
        QCOMPARE(dialog.table()->item(2, 2)->text(), QStringLiteral("时间无效"));
        QCOMPARE(dialog.table()->item(3, 5)->text(), QStringLiteral("等待中"));
        for (int i = 0; i < 3; ++i) {
            now = now.addSecs(1);
            dialog.checkDueTasks();
        }
        QCOMPARE(runs.count(), 2);

        // Execute-now of a submitted entry runs it and leaves the file as it is.
        const QByteArray saved = readAll(path);
        dialog.table()->setCurrentCell(0, 0);
        dialog.onExecuteNowClicked();
        QCOMPARE(runs.count(), 3);
        QCOMPARE(readAll(path), saved);
        QCOMPARE(dialog.statusLabel()->text(),
                 QStringLiteral("任务已立即提交，可在任务中心查看。"));

        // Deleting with no row selected does nothing; with one, the entry goes.
        dialog.table()->setCurrentCell(-1, -1);
        dialog.onDeleteClicked();
        QCOMPARE(dialog.list().count(), 4);
        dialog.table()->setCurrentCell(2, 0);
        dialog.onDeleteClicked();
        QCOMPARE(dialog.list().count(), 3);
        QCOMPARE(dialog.table()->rowCount(), 3);
        QCOMPARE(dialog.table()->item(2, 0)->text(), QStringLiteral("later"));
    }

    void scheduledWindowCreates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scheduled-tasks.json");
        QStringList ticked;
        ScheduledTaskDialog dialog([&ticked] { return ticked; }, nullptr, path);
        QVERIFY(!dialog.createButton()->isEnabled());
        QVERIFY(dialog.timeInput()->dateTime() > QDateTime::currentDateTime().addSecs(290));
        ticked = QStringList {"A", "B"};
        dialog.refreshScope();
        QVERIFY(dialog.createButton()->isEnabled());
        dialog.nameInput()->setText("  morning ");
        dialog.contentInput()->setPlainText("shell input keyevent 26");
        dialog.repeatChoice()->setCurrentIndex(1);
        dialog.onCreateClicked();
        QCOMPARE(dialog.list().count(), 1);
        QCOMPARE(dialog.table()->item(0, 0)->text(), QStringLiteral("morning"));
        QCOMPARE(dialog.table()->item(0, 1)->text(), QStringLiteral("ADB"));
        QCOMPARE(dialog.table()->item(0, 3)->text(), QStringLiteral("每天"));
        QCOMPARE(dialog.table()->item(0, 4)->text(), QStringLiteral("2 台"));
        QCOMPARE(dialog.statusLabel()->text(),
                 QStringLiteral("任务已创建，到点后会自动进入任务中心。"));
        const QJsonArray stored = QJsonDocument::fromJson(readAll(path)).array();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).toObject().value("repeat").toString(), QStringLiteral("daily"));
    }
};

QTEST_MAIN(TestBatchDialogs)
#include "tst_batchdialogs.moc"
