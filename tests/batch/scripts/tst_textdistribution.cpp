#include "batch/taskcenter.h"
#include "batch/textdistributiondialog.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

// The text distribution window offscreen, over fake sessions: its editor limits and counter,
// the per-phone results and the retry.
class TestTextDistribution : public QObject
{
    Q_OBJECT

    static bool isFinal(const TaskCenter &center, const QString &id)
    {
        const int state = center.task(id).state;
        return state != TaskState::Waiting && state != TaskState::Running;
    }

private slots:
    void counterAndLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("counter");
        QTest::newRow("two lines") << "a\nb" << 3 << "3 / 10,000 字符 · 2 行";
        QTest::newRow("empty") << "" << 0 << "0 / 10,000 字符 · 0 行";
        QTest::newRow("exactly the limit")
            << QString(10000, QLatin1Char('x')) << 10000 << "10000 / 10,000 字符 · 1 行";
        QTest::newRow("one beyond")
            << QString(10001, QLatin1Char('x')) << 10000 << "10000 / 10,000 字符 · 1 行";
        // A pair cut in the middle would leave a broken character.
        QTest::newRow("pair at the limit")
            << QString(9999, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600") << 9999
            << "9999 / 10,000 字符 · 1 行";
    }
    void counterAndLimit()
    {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        QFETCH(QString, counter);
        TaskCenter center {QString()};
        TextDistributionDialog dialog(&center);
        dialog.setTickedSerialsSource([] { return QStringList {"p1"}; });
        dialog.editor()->setPlainText(typed);
        QCOMPARE(dialog.editor()->toPlainText(), typed.left(kept));
        QCOMPARE(dialog.counterLabel()->text(), counter);
        if (kept < typed.size())
            QCOMPARE(dialog.editor()->textCursor().position(), kept);
    }

    void sendNeedsPhonesAndText_data()
    {
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("scope");
        QTest::newRow("none ticked") << QStringList() << "hi" << false << "尚未选择设备";
        QTest::newRow("blank text") << QStringList {"p1", "p2"} << " \n \n"
                                    << false << "已选 2 台设备";
        QTest::newRow("ready") << QStringList {"p1", "p2"} << "hi" << true << "已选 2 台设备";
    }
    void sendNeedsPhonesAndText()
    {
        QFETCH(QStringList, phones);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(QString, scope);
        TaskCenter center {QString()};
        TextDistributionDialog dialog(&center);
        dialog.setTickedSerialsSource([phones] { return phones; });
        dialog.editor()->setPlainText(text);
        QCOMPARE(dialog.sendButton()->isEnabled(), enabled);
        QCOMPARE(dialog.scopeLabel()->text(), scope);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("文本分发 · %1 台设备").arg(phones.size()));
        // distribute itself refuses the same.
        if (!enabled)
            QVERIFY(dialog.distribute(text, phones).isEmpty());
        QCOMPARE(center.tasks().size(), 0);
    }

    // A connected session gets the paste; one still starting and a missing one fail and get
    // nothing. The retry sends the remembered text again once the phone is connected.
    void resultsPerPhoneAndRetry()
    {
        FakeDeviceManage manager;
        manager.install();
        FakeDevice *live = manager.addFake(QStringLiteral("live"));
        live->connectDevice();
        FakeDevice *starting = manager.addFake(QStringLiteral("starting"));

        TaskCenter center {QString()};
        TextDistributionDialog dialog(&center);
        const QString text = QStringLiteral("  账号 a\nb  ");
        const QString id =
            dialog.distribute(text, {"live", "starting", "absent"}, QStringLiteral("定时文本"));
        QTRY_VERIFY_WITH_TIMEOUT(isFinal(center, id), 5000);
        TaskRecord task = center.task(id);
        QCOMPARE(task.type, QStringLiteral("text"));
        QCOMPARE(task.title, QStringLiteral("定时文本"));
        QCOMPARE(task.state, int(TaskState::PartiallyFailed));
        QCOMPARE(task.devices.at(0).state, int(TaskState::Succeeded));
        QCOMPARE(task.devices.at(0).message, QStringLiteral("已提交到设备控制通道"));
        for (int row : {1, 2}) {
            QCOMPARE(task.devices.at(row).state, int(TaskState::Failed));
            QCOMPARE(task.devices.at(row).message, QStringLiteral("设备未连接或控制通道不可用"));
        }
        // White space at the ends is kept.
        QCOMPARE(live->callsOf(QStringLiteral("pasteText")),
                 QStringList {QStringLiteral("pasteText(%1)").arg(text)});
        QVERIFY(starting->callsOf(QStringLiteral("pasteText")).isEmpty());
        QVERIFY(center.isRetryable(id));

        QApplication::clipboard()->setText(QStringLiteral("something else"));
        starting->connectDevice();
        center.retryFailed(id);
        QCOMPARE(QApplication::clipboard()->text(), text);
        QTRY_VERIFY_WITH_TIMEOUT(isFinal(center, id), 5000);
        task = center.task(id);
        QCOMPARE(task.devices.at(1).state, int(TaskState::Succeeded));
        QCOMPARE(task.devices.at(2).state, int(TaskState::Failed));
        QCOMPARE(starting->callsOf(QStringLiteral("pasteText")).size(), 1);
        QCOMPARE(live->callsOf(QStringLiteral("pasteText")).size(), 1);
    }

    void sendButtonStartsATaskAndHides()
    {
        FakeDeviceManage manager;
        manager.install();
        manager.addFake(QStringLiteral("p1"))->connectDevice();
        TaskCenter center {QString()};
        TextDistributionDialog dialog(&center);
        dialog.setTickedSerialsSource([] { return QStringList {"p1"}; });
        dialog.show();
        dialog.editor()->setPlainText(QStringLiteral("hello"));
        dialog.sendButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.editor()->toPlainText(), QStringLiteral("hello"));
        QCOMPARE(center.tasks().size(), 1);
        const TaskRecord task = center.tasks().first();
        QCOMPARE(task.title, QStringLiteral("文本分发"));
        QTRY_COMPARE_WITH_TIMEOUT(center.task(task.id).state, int(TaskState::Succeeded), 5000);
    }
};

QTEST_MAIN(TestTextDistribution)
#include "tst_textdistribution.moc"
