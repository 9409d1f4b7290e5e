#include "app/config.h"
#include "app/mainwin.h"
#include "batch/scriptmanagerdialog.h"
#include "batch/taskcenter.h"
#include "batch/textdistributiondialog.h"
#include "core/session/settingsstore.h"
#include "tests/core/session/sessiontesting.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"
#include "wall/groupcontroller.h"
#include "widgets/vxmsgbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

constexpr int kFinishTimeoutMs = 60000;

QToolButton *quickButton(mainwin *window, const QString &text)
{
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        if (button->objectName() == QLatin1String("deviceQuickButton") && button->text() == text)
            return button;
    }
    return nullptr;
}

bool isFinal(const QString &id)
{
    const int state = TaskCenter::instance()->task(id).state;
    return state != TaskState::Waiting && state != TaskState::Running;
}

} // namespace

// The main window's script tools against a fake phone: the sidebar buttons, a run from the
// script manager on the ticked phone, the notice without ticked phones, and the window's
// destruction during a push.
class TestMainwinScripts : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    QString serial;

    static QString scriptFolder() { return Config::appDataPath() + QStringLiteral("/scripts"); }

    static void writeScript(const QString &name, const QByteArray &content)
    {
        QDir().mkpath(scriptFolder());
        QFile file(scriptFolder() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QString runFromManager(mainwin *window, const QString &name)
    {
        const int before = TaskCenter::instance()->tasks().size();
        quickButton(window, QStringLiteral("脚本"))->click();
        ScriptManagerDialog *manager = window->scriptManagerDialog();
        const QList<QListWidgetItem *> items =
            manager->scriptList()->findItems(name, Qt::MatchExactly);
        if (items.isEmpty())
            return QString();
        manager->scriptList()->setCurrentItem(items.first());
        manager->runButton()->click();
        const QVector<TaskRecord> tasks = TaskCenter::instance()->tasks();
        return tasks.size() > before ? tasks.first().id : QString();
    }

private slots:
    void initTestCase()
    {
        lmc::installSettingsStore(Config::instance());
        QVERIFY2(fleet.start(QStringList {"shell=v2"}), qPrintable(fleet.errorString()));
        serial = fleet.serial(0);
    }

    void cleanup()
    {
        GroupController::instance()->removeDevice(serial);
        fleet.setFault(0, FakePhoneFault::SlowSyncMs, "0");
    }

    void sidebarButtonsRefreshTheirWindows()
    {
        mainwin window;
        writeScript(QStringLiteral("late.js"), "late");
        GroupController::instance()->addDevice(serial);
        quickButton(&window, QStringLiteral("文本分发"))->click();
        QVERIFY(window.textDistributionDialog()->isVisible());
        QCOMPARE(window.textDistributionDialog()->scopeLabel()->text(),
                 QStringLiteral("已选 1 台设备"));

        quickButton(&window, QStringLiteral("脚本"))->click();
        QVERIFY(window.scriptManagerDialog()->isVisible());
        QVERIFY(!window.scriptManagerDialog()
                     ->scriptList()
                     ->findItems("late", Qt::MatchExactly)
                     .isEmpty());
        QCOMPARE(window.scriptManagerDialog()->scriptDir(), scriptFolder());
    }

    void runFromTheManagerOnTheTickedPhone()
    {
        mainwin window;
        writeScript(QStringLiteral("hello there.js"), "console.log('x');\n");
        GroupController::instance()->addDevice(serial);
        const QString id = runFromManager(&window, QStringLiteral("hello there"));
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(isFinal(id), kFinishTimeoutMs);
        const TaskRecord task = TaskCenter::instance()->task(id);
        QCOMPARE(task.title, QStringLiteral("运行脚本：hello there"));
        QCOMPARE(task.devices.at(0).message, QStringLiteral("脚本已启动"));
        QFile pushed(fleet.localPath(0, QStringLiteral("/sdcard/hello there.js")));
        QVERIFY(pushed.open(QIODevice::ReadOnly));
        QCOMPARE(pushed.readAll(), QByteArray("console.log('x');\n"));
    }

    void noTickedPhoneShowsTheNoticeOnce()
    {
        mainwin window;
        writeScript(QStringLiteral("lonely.js"), "x");
        QStringList notices;
        QTimer::singleShot(0, this, [&notices] {
            std::function<void()> close;
            close = [&notices, &close] {
                auto *box = qobject_cast<vxMsgBox *>(QApplication::activeModalWidget());
                if (!box) {
                    QTimer::singleShot(10, close);
                    return;
                }
                notices << box->titleLabel()->text() + '|' + box->messageLabel()->text();
                box->reject();
            };
            close();
        });
        QVERIFY(runFromManager(&window, QStringLiteral("lonely")).isEmpty());
        QCOMPARE(notices, QStringList {QStringLiteral("运行脚本|请先选择至少一台设备。")});
        QCOMPARE(window.scriptManagerDialog()->statusLabel()->text(),
                 QStringLiteral("已提交执行，可在任务中心查看逐设备结果。"));
    }

    void destroyingTheWindowDuringAPushReturnsSoon()
    {
        // Long enough on the slow phone, small enough for the editor.
        QVERIFY(fleet.setFault(0, FakePhoneFault::SlowSyncMs, "1000"));
        QByteArray lines;
        while (lines.size() < 2 * 1024 * 1024)
            lines += "console.log('padding padding padding padding padding padding');\n";
        writeScript(QStringLiteral("big.js"), lines);
        auto window = std::make_unique<mainwin>();
        GroupController::instance()->addDevice(serial);
        const QString id = runFromManager(window.get(), QStringLiteral("big"));
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!processcount::adbChildren().isEmpty(), 10000);
        QTest::qWait(500);
        QElapsedTimer clock;
        clock.start();
        window.reset();
        VANTU_VERIFY_ELAPSED_BELOW(clock.elapsed(), 5000);
        QVERIFY(processcount::adbChildren().isEmpty());
    }
};

QTEST_MAIN(TestMainwinScripts)
#include "tst_mainwinscripts.moc"
