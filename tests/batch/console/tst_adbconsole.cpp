#include "batch/taskcenter.h"
#include "batch/vxadbcmd.h"
#include "tests/widgets/kit/modalaction.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxdata.h"
#include "widgets/vxinputs.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxnotewin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The console without phones: splitting, the refusals, the address check and the window with
// its saved commands.
class TestAdbConsole : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString savedFile(int commands)
    {
        const QString path = m_dir.filePath(QStringLiteral("adbCmd-%1.db").arg(commands));
        vxData data;
        data.filePath = path;
        for (int i = 0; i < commands; ++i) {
            data.values.insert(QStringLiteral("c%1").arg(i),
                               QStringLiteral("shell echo %1").arg(i));
            data.order.append(QStringLiteral("c%1").arg(i));
        }
        data.save();
        return path;
    }

    // Answers each showing of a modal box in turn with the next step, then stops.
    void answerBoxes(QList<std::function<void(vxMsgBox *)>> steps)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        auto queue = std::make_shared<QList<std::function<void(vxMsgBox *)>>>(steps);
        connect(timer, &QTimer::timeout, this, [timer, queue] {
            auto *box = qobject_cast<vxMsgBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                return;
            }
            // Every step closes the box; the form shows itself again for the next one.
            queue->takeFirst()(box);
            if (queue->isEmpty()) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }

    static std::function<void(vxMsgBox *)> enterName(const QString &name)
    {
        return [name](vxMsgBox *box) {
            box->lineEdit("name")->setText(name);
            box->lineEdit("cmd")->setText("shell echo z");
            box->accept();
        };
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void splitting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("adb prefix") << "adb shell ls" << QStringList {"shell", "ls"};
        QTest::newRow("exe any case") << "ADB.EXE devices" << QStringList {"devices"};
        QTest::newRow("prefix once") << "adb adb devices" << QStringList {"adb", "devices"};
        QTest::newRow("quoted") << "shell \"echo a b\"" << QStringList {"shell", "echo a b"};
        QTest::newRow("triple quote") << "shell a\"\"\"b" << QStringList {"shell", "a\"b"};
        QTest::newRow("single quotes plain") << "shell 'a b'" << QStringList {"shell", "'a", "b'"};
        QTest::newRow("blank") << "   " << QStringList {};
    }

    void splitting()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, args);
        QCOMPARE(vxAdbCmd::splitAdbCommand(command), args);
    }

    void ipPort_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("ok");
        QTest::newRow("v4") << "192.168.1.5:5555" << true;
        QTest::newRow("double colon") << "192.168.1.5::5555" << true;
        QTest::newRow("usb") << "emulator-5554" << false;
        QTest::newRow("port text") << "10.0.0.1:abc" << false;
        QTest::newRow("port high") << "10.0.0.1:65536" << false;
        QTest::newRow("port top") << "10.0.0.1:65535" << true;
        QTest::newRow("no port") << "10.0.0.1:" << false;
        QTest::newRow("host name") << "phone:5555" << false;
    }

    void ipPort()
    {
        QFETCH(QString, serial);
        QFETCH(bool, ok);
        QCOMPARE(vxAdbCmd::isIpPortSerial(serial), ok);
    }

    // A failed run's reason on the phone's row, and the history row's reply.
    void failureReasons_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorOutput");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("reply");
        const QString longLine(400, QLatin1Char('x'));
        QTest::newRow("exit status alone") << 3 << ""
                                           << "退出码 3"
                                           << "退出码 3";
        QTest::newRow("first line of the errors")
            << 127 << "sh: nosuchcmd: not found\nsecond line"
            << "退出码 127：sh: nosuchcmd: not found"
            << "退出码 127\nsh: nosuchcmd: not found\nsecond line";
        QTest::newRow("did not end by itself") << -1 << "error: device offline"
                                               << "error: device offline"
                                               << "error: device offline";
        QTest::newRow("nothing said") << -1 << ""
                                      << "adb 异常结束"
                                      << "adb 异常结束";
        QTest::newRow("bounded") << 1 << longLine
                                 << QString("退出码 1：" + longLine).left(vxAdbCmd::messageChars)
                                 << "退出码 1\n" + longLine;
    }

    void failureReasons()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, errorOutput);
        QFETCH(QString, reason);
        QFETCH(QString, reply);
        QCOMPARE(vxAdbCmd::failureReason(exitCode, errorOutput), reason);
        QCOMPARE(vxAdbCmd::failureReply(exitCode, errorOutput), reply);
    }

    // The checks in their order; none leaves a task or touches the table.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("note");
        QTest::newRow("no phones") << QStringList {} << ""
                                   << "必须选中至少一台设备";
        QTest::newRow("empty") << QStringList {"a"} << "  adb "
                               << "命令不能为空";
        QTest::newRow("bare shell") << QStringList {"a"} << "adb shell"
                                    << "命令格式有问题";
        QTest::newRow("SHELL") << QStringList {"a"} << "SHELL"
                               << "命令格式有问题";
    }

    void refusals()
    {
        QFETCH(QStringList, serials);
        QFETCH(QString, command);
        QFETCH(QString, note);
        TaskCenter center {QString()};
        vxAdbCmd console(savedFile(0), &center);
        console.runCommand(serials, QString(), command, QString());
        QCOMPARE(vxNoteWin::instance()->label()->text(), note);
        QVERIFY(center.tasks().isEmpty());
        QVERIFY(!console.isBusy());
    }

    void addForm()
    {
        TaskCenter center {QString()};
        const QString path = savedFile(1);
        vxAdbCmd console(path, &center);
        QStringList seen;
        const auto note = [&seen](vxMsgBox *box) {
            seen.append(box->messageLabel()->text());
            box->accept();
        };
        const auto validation = [&seen](vxMsgBox *box) {
            seen.append(box->validationLabel()->isVisible() ? box->validationLabel()->text()
                                                            : QString());
        };
        // Seven characters, then blanks, keep the form; " abcde" (six) is stored as typed.
        answerBoxes({enterName("abcdefg"),
                     [&](vxMsgBox *box) {
                         validation(box);
                         enterName("   ")(box);
                     },
                     [&](vxMsgBox *box) {
                         validation(box);
                         enterName(" abcde")(box);
                     },
                     note});
        QMetaObject::invokeMethod(&console, "on_pushButton_create_clicked");
        QTRY_COMPARE(seen, (QStringList {"输入有错误...", "输入有错误...", "添加成功"}));
        vxData stored;
        QVERIFY(stored.load(path));
        QCOMPARE(stored.order, (QStringList {"c0", " abcde"}));
        QCOMPARE(console.savedCommands()->items().size(), 2);

        // A space and six letters are seven characters: refused, then the form is closed.
        seen.clear();
        answerBoxes({enterName(" abcdef"), [&](vxMsgBox *box) {
                         validation(box);
                         box->reject();
                     }});
        QMetaObject::invokeMethod(&console, "on_pushButton_create_clicked");
        QCOMPARE(seen, QStringList {"输入有错误..."});
        QVERIFY(stored.load(path));
        QCOMPARE(stored.order.size(), 2);

        seen.clear();
        answerBoxes({enterName("c0"), note});
        QMetaObject::invokeMethod(&console, "on_pushButton_create_clicked");
        QTRY_COMPARE(seen, QStringList {"添加失败, 名称重复"});
        QVERIFY(stored.load(path));
        QCOMPARE(stored.values.value("c0").toString(), QStringLiteral("shell echo 0"));
    }

    // A file that cannot be written keeps the command out of the box, and says so.
    void addFormWithUnwritableFile()
    {
        QFile blocker(m_dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TaskCenter center {QString()};
        vxAdbCmd console(m_dir.filePath("blocker/adbCmd.db"), &center);
        QStringList seen;
        answerBoxes({enterName("x"), [&seen](vxMsgBox *box) {
                         seen.append(box->messageLabel()->text());
                         box->accept();
                     }});
        QMetaObject::invokeMethod(&console, "on_pushButton_create_clicked");
        QTRY_COMPARE(seen, QStringList {"添加失败, 无法保存文件"});
        QVERIFY(console.savedCommands()->items().isEmpty());
        QVERIFY(console.savedCommands()->model()->order.isEmpty());
    }

    void savedAreaShowsThreeRows_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("three rows") << 3 << false;
        QTest::newRow("four rows") << 4 << true;
    }

    void savedAreaShowsThreeRows()
    {
        QFETCH(int, columns);
        QFETCH(bool, scrolls);
        TaskCenter center {QString()};
        vxAdbCmd console(savedFile(columns), &center);
        // One command per row.
        console.savedCommands()->setColumns(1);
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        console.savedCommands()->rebuild();
        QTest::qWait(20);
        QScrollArea *area = console.savedCommandsArea();
        QVERIFY(area->height() >= vxAdbCmd::minSavedAreaHeightPx);
        QCOMPARE(area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, scrolls);
        QCOMPARE(console.savedCommands()->height() > area->height(), scrolls);
    }

    void deleteSwitchShowsDeleteButtons()
    {
        TaskCenter center {QString()};
        vxAdbCmd console(savedFile(2), &center);
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        console.deleteSwitch()->click();
        for (vxBtnItem *item : console.savedCommands()->items()) {
            QVERIFY(item->deleteButton()->isVisible());
            QCOMPARE(item->deleteButton()->size(), QSize(24, 24));
        }
        console.deleteSwitch()->click();
        for (vxBtnItem *item : console.savedCommands()->items()) {
            QVERIFY(!item->deleteButton()->isVisible());
        }
    }

    void savedCommandWithoutSelection()
    {
        TaskCenter center {QString()};
        vxAdbCmd console(savedFile(1), &center);
        console.setSelectionSource([] { return QStringList(); });
        QString text;
        QString input;
        whenModal<vxMsgBox>([&](vxMsgBox *box) {
            text = box->messageLabel()->text();
            input = console.lineEdit()->text();
            box->accept();
        });
        console.savedCommands()->items().first()->click();
        QCOMPARE(input, QStringLiteral("shell echo 0"));
        QCOMPARE(text, QStringLiteral("请先在画布框选至少一台设备"));
        QVERIFY(center.tasks().isEmpty());
    }
};

QTEST_MAIN(TestAdbConsole)
#include "tst_adbconsole.moc"
