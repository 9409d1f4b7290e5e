#include "batch/taskcenter.h"
#include "batch/vxpush.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The window without phones: modes, file lists, drops and the task title.
class TestVxPush : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString writeLocal(const QString &name, const QByteArray &content = "data")
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    static QStringList column(QTableWidget *table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void taskTitle_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("title");
        QTest::newRow("one apk") << QStringList {"/a/x.apk"} << "安装 x.apk";
        QTest::newRow("upper-case suffix") << QStringList {"/a/x.APK"} << "安装 x.APK";
        QTest::newRow("one other file") << QStringList {"/a/x.txt"} << "分发 1 个文件";
        QTest::newRow("two apks") << QStringList {"/a/x.apk", "/a/y.apk"} << "分发 2 个文件";
        QTest::newRow("apk in the name only") << QStringList {"/a/apk"} << "分发 1 个文件";
    }

    void taskTitle()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, title);
        QCOMPARE(vxPush::taskTitle(files), title);
    }

    // Listing shows name, path, counters and the size in MiB with the bytes as data.
    void filesAndDevicesEnableStart()
    {
        TaskCenter tasks {QString()};
        vxPush push(&tasks);
        QVERIFY(!push.startButton()->isEnabled());
        QCOMPARE(push.closeBottomButton()->text(), QStringLiteral("关闭"));
        push.refreshDevices();
        QCOMPARE(push.summaryLabel()->text(), QStringLiteral("请先在主界面选择至少一台设备。"));

        push.setTickedSerialsSource([] { return QStringList {"A", "B"}; });
        push.refreshDevices();
        QCOMPARE(push.summaryLabel()->text(), QStringLiteral("已选 2 台设备"));
        QCOMPARE(column(push.deviceTable(), 0), (QStringList {"A", "B"}));
        QVERIFY(!push.startButton()->isEnabled());

        const QString file = writeLocal("big.bin", QByteArray(1572864, 'x'));
        push.setFiles({file});
        QCOMPARE(column(push.fileTable(), 0), QStringList {"big.bin"});
        QCOMPARE(column(push.fileTable(), 1), QStringList {file});
        QCOMPARE(column(push.fileTable(), 4), QStringList {"1.50 MB"});
        QCOMPARE(push.fileTable()->item(0, 4)->data(Qt::UserRole).toLongLong(), 1572864);
        QVERIFY(push.startButton()->isEnabled());
    }

    // A mode switch empties the file list and resets the phone counters; the same mode changes
    // nothing.
    void modeSwitch()
    {
        TaskCenter tasks {QString()};
        vxPush push(&tasks);
        push.setTickedSerialsSource([] { return QStringList {"A"}; });
        push.refreshDevices();
        push.setFiles({writeLocal("a.txt")});
        push.deviceTable()->item(0, 1)->setText("4");

        QVERIFY(push.setInstallMode(false));
        QCOMPARE(push.fileTable()->rowCount(), 1);
        QCOMPARE(push.deviceTable()->item(0, 1)->text(), QStringLiteral("4"));

        QVERIFY(push.setInstallMode(true));
        QCOMPARE(push.fileTable()->rowCount(), 0);
        QCOMPARE(push.deviceTable()->item(0, 1)->text(), QStringLiteral("0"));
        QCOMPARE(push.windowTitle(), QStringLiteral("安装 APK"));
        QCOMPARE(push.selectButton()->text(), QStringLiteral("选择 APK"));
        QVERIFY(push.autoInstallBox()->isChecked());
        QVERIFY(push.autoInstallBox()->isHidden());

        QVERIFY(push.setInstallMode(false));
        QCOMPARE(push.windowTitle(), QStringLiteral("发送文件"));
        QVERIFY(!push.autoInstallBox()->isChecked());
        QVERIFY(!push.autoInstallBox()->isHidden());
    }

    // Drops keep the mode: install mode takes only APK files; non-local, missing and folder
    // URLs are left out; the window asks to be shown and nothing starts.
    void drops_data()
    {
        QTest::addColumn<bool>("install");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("send mode") << false << QStringList {"a.apk", "b.txt", "c.APK"};
        QTest::newRow("install mode") << true << QStringList {"a.apk", "c.APK"};
    }

    void drops()
    {
        QFETCH(bool, install);
        QFETCH(QStringList, kept);

        TaskCenter tasks {QString()};
        vxPush push(&tasks);
        QVERIFY(push.setInstallMode(install));
        QSignalSpy shown(&push, &vxPush::showRequested);
        QList<QUrl> urls;
        for (const char *name : {"a.apk", "b.txt", "c.APK"})
            urls << QUrl::fromLocalFile(writeLocal(name));
        urls << QUrl::fromLocalFile(dir.filePath("missing.apk")) << QUrl::fromLocalFile(dir.path())
             << QUrl("https://example.invalid/d.apk");
        push.addDroppedFiles(urls);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(column(push.fileTable(), 0), kept);
        QCOMPARE(push.installMode(), install);
        QVERIFY(!push.isRunning());
        QVERIFY(tasks.tasks().isEmpty());
    }

    void dropsWithNothingUsable_data()
    {
        QTest::addColumn<bool>("install");
        QTest::addColumn<QString>("message");
        QTest::newRow("send mode") << false << "没有可发送的有效文件。";
        QTest::newRow("install mode") << true << "安装模式只接受有效的 APK 文件。";
    }

    void dropsWithNothingUsable()
    {
        QFETCH(bool, install);
        QFETCH(QString, message);

        TaskCenter tasks {QString()};
        vxPush push(&tasks);
        QVERIFY(push.setInstallMode(install));
        push.setFiles({writeLocal("earlier.apk")});
        const QList<QUrl> urls {QUrl::fromLocalFile(dir.filePath("missing.apk")),
                                QUrl("https://example.invalid/d.apk")};
        push.addDroppedFiles(install ? urls + QList<QUrl> {QUrl::fromLocalFile(writeLocal("n.txt"))}
                                     : urls);
        QCOMPARE(push.summaryLabel()->text(), message);
        QCOMPARE(column(push.fileTable(), 0), QStringList {"earlier.apk"});
    }

    // Start without files or phones only explains; no task is made.
    void startNeedsFilesAndDevices()
    {
        TaskCenter tasks {QString()};
        vxPush push(&tasks);
        push.on_pushButton_startpush_clicked();
        QCOMPARE(push.summaryLabel()->text(), QStringLiteral("请先选择要处理的文件。"));
        push.setFiles({writeLocal("a.txt")});
        push.on_pushButton_startpush_clicked();
        QCOMPARE(push.summaryLabel()->text(), QStringLiteral("请先在主界面选择至少一台设备。"));
        QVERIFY(tasks.tasks().isEmpty());
        QVERIFY(!push.isRunning());
    }
};

QTEST_MAIN(TestVxPush)
#include "tst_vxpush.moc"
