#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/workbenchtitlebar.h"
#include "app/workbenchtoolpanels.h"
#include "core/session/settingsstore.h"
#include "toolpanelstesting.h"
#include "widgets/workbenchtheme.h"

#include <QBoxLayout>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The toolbar and its drawers on the real main window, offscreen.
class TestWorkbenchToolbar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<mainwin> m_window;
    ActionLog m_log;

    mainwin *window()
    {
        if (!m_window) {
            m_window = std::make_unique<mainwin>();
            m_window->setGeometry(40, 40, 1300, 700);
            m_window->show();
        }
        return m_window.get();
    }

    WorkbenchToolPanels *panels() { return window()->toolPanels(); }

    QToolButton *tool(const char *name)
    {
        auto *button = panels()->toolBar()->findChild<QToolButton *>(QLatin1String(name));
        if (!button) {
            qWarning("no tool button %s", name);
        }
        return button;
    }

    void resizeTo(int width, int height)
    {
        window()->resize(width, height);
        QTRY_COMPARE(window()->size(), QSize(width, height));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("xdgconfig").toUtf8());
        lmc::installSettingsStore(Config::instance());
        WorkbenchTheme::instance()->install();
    }

    void cleanupTestCase()
    {
        m_window.reset();
        lmc::installSettingsStore(nullptr);
    }

    void init()
    {
        m_log = ActionLog();
        panels()->setActions(recordingActions(&m_log));
        panels()->closeDrawers();
    }

    void toolbarIsTheTitleRow()
    {
        mainwin *win = window();
        Ui::mainwin *ui = win->form();
        WorkbenchTitleBar *bar = panels()->toolBar();
        QCOMPARE(win->titleBarWidget(), bar);
        QCOMPARE(win->sidebarToggle(), panels()->sidebarToggle());
        QCOMPARE(ui->horizontalLayout_3->itemAt(0)->widget(), static_cast<QWidget *>(bar));
        QCOMPARE(bar->parentWidget(), ui->widget_top);
        QCOMPARE(bar->objectName(), QStringLiteral("stage4Toolbar"));
        QCOMPARE(bar->height(), 43);
        QStringList order;
        auto *layout = static_cast<QBoxLayout *>(bar->layout());
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (item->widget()) {
                order << item->widget()->objectName();
            } else if (item->spacerItem()
                       && item->spacerItem()->sizePolicy().horizontalPolicy()
                           == QSizePolicy::Expanding) {
                order << QStringLiteral("<stretch>");
            }
        }
        QCOMPARE(order,
                 QStringList({"stage4BrandLogo", "stage4Brand", "stage4Version",
                              "sidebarVisibilityToggle", "topTool_cast", "topTool_quick",
                              "topTool_adbCommand", "topTool_adbTools", "topTool_more", "<stretch>",
                              "topTool_appearance", "topTool_tasks", "topTool_account"}));
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button == panels()->sidebarToggle()) {
                continue;
            }
            QVERIFY2(button->property("stage4Tool").toBool(), qPrintable(button->objectName()));
            QVERIFY(button->isCheckable());
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(tool("topTool_adbCommand")->accessibleName(), QStringLiteral("ADB 终端"));
        QCOMPARE(tool("topTool_more")->toolTip(), QStringLiteral("显示收起的工具"));
        QCOMPARE(tool("topTool_appearance")->size(), QSize(40, 36));
        QCOMPARE(bar->findChild<QLabel *>("stage4BrandLogo")->size(), QSize(28, 28));
        QVERIFY(!bar->findChild<QLabel *>("stage4BrandLogo")->pixmap(Qt::ReturnByValue).isNull());
        // The drawers lie on the main window and start closed.
        QCOMPARE(panels()->taskDrawer()->parentWidget(), static_cast<QWidget *>(win));
        QCOMPARE(panels()->accountDrawer()->parentWidget(), static_cast<QWidget *>(win));
        QVERIFY(panels()->taskDrawer()->isHidden() && panels()->accountDrawer()->isHidden());
    }

    void narrowWindowsFoldTools_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("presets");
        QTest::addColumn<bool>("more");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("1199") << 1199 << true << false << true
                              << QStringList({"更多工具", "ADB 预设"});
        QTest::newRow("899") << 899 << false << false << true
                             << QStringList({"更多工具", "ADB 终端", "ADB 预设"});
        QTest::newRow("900") << 900 << true << false << true
                             << QStringList({"更多工具", "ADB 预设"});
        QTest::newRow("1200") << 1200 << true << true << false << QStringList();
    }
    void narrowWindowsFoldTools()
    {
        QFETCH(int, width);
        QFETCH(bool, terminal);
        QFETCH(bool, presets);
        QFETCH(bool, more);
        QFETCH(QStringList, menu);
        resizeTo(width, 700);
        QCOMPARE(!tool("topTool_adbCommand")->isHidden(), terminal);
        QCOMPARE(!tool("topTool_adbTools")->isHidden(), presets);
        QCOMPARE(!tool("topTool_more")->isHidden(), more);
        QCOMPARE(menuEntriesWhile([this] { tool("topTool_more")->click(); }), menu);
        QVERIFY(!tool("topTool_more")->isChecked());
        QVERIFY(m_log.calls.isEmpty());
    }

    void overflowEntryRunsTheHiddenButtonsAction()
    {
        resizeTo(899, 700);
        menuEntriesWhile([this] { tool("topTool_more")->click(); }, QStringLiteral("ADB 终端"));
        menuEntriesWhile([this] { tool("topTool_more")->click(); }, QStringLiteral("ADB 预设"));
        QCOMPARE(m_log.calls,
                 QStringList({"terminal:topTool_adbCommand", "presets:topTool_adbTools"}));
        QVERIFY(m_log.anchorCheckedDuringCall);
        QVERIFY(!tool("topTool_adbCommand")->isChecked());
        QVERIFY(!tool("topTool_more")->isChecked());
        QVERIFY(!panels()->activeButton());
    }

    void actionButtonsHandThemselvesOver()
    {
        resizeTo(1300, 700);
        tool("topTool_tasks")->click();
        QVERIFY(!panels()->taskDrawer()->isHidden());
        for (const char *name : {"topTool_cast", "topTool_adbCommand", "topTool_adbTools"}) {
            tool(name)->click();
            QVERIFY(!tool(name)->isChecked());
        }
        QCOMPARE(m_log.calls,
                 QStringList({"cast:topTool_cast", "terminal:topTool_adbCommand",
                              "presets:topTool_adbTools"}));
        QVERIFY(m_log.anchorCheckedDuringCall);
        QVERIFY(panels()->taskDrawer()->isHidden());
        QVERIFY(!tool("topTool_tasks")->isChecked());
        QVERIFY(!panels()->activeButton());

        // Empty actions are not called; the buttons still come back unchecked.
        panels()->setActions(WorkbenchToolActions());
        for (const char *name : {"topTool_cast", "topTool_adbCommand", "topTool_adbTools"}) {
            tool(name)->click();
            QVERIFY(!tool(name)->isChecked());
        }
        menuEntriesWhile([this] { tool("topTool_quick")->click(); }, QStringLiteral("返回桌面"));
        panels()->sidebarToggle()->click();
        QVERIFY(window()->form()->widget_2->isVisible());
        QCOMPARE(panels()->sidebarToggle()->toolTip(), QStringLiteral("展开左侧栏"));
        panels()->sidebarToggle()->click();
        QCOMPARE(m_log.calls.size(), 3);
    }

    void deviceCommandMenuHandsOverTheCommands()
    {
        const QStringList shown = {
            "快捷操作菜单", "返回桌面",     "锁屏 / 唤醒", "音量静音",
            "清理后台",     "开启自动旋转", "-",           "重启设备（需确认）"};
        QCOMPARE(menuEntriesWhile([this] { tool("topTool_quick")->click(); }), shown);
        QVERIFY(m_log.calls.isEmpty());
        QVERIFY(!tool("topTool_quick")->isChecked());
        for (const QString &entry : shown.mid(1)) {
            if (entry != QLatin1String("-")) {
                menuEntriesWhile([this] { tool("topTool_quick")->click(); }, entry);
            }
        }
        QCOMPARE(m_log.calls,
                 QStringList({"command:shell input keyevent 3", "command:shell input keyevent 26",
                              "command:shell input keyevent 164", "command:shell am kill-all",
                              "command:shell settings put system accelerometer_rotation 1",
                              "command:confirm:shell reboot"}));
        QVERIFY(!tool("topTool_quick")->isChecked());
        QVERIFY(!panels()->activeButton());
    }

    void drawersFollowTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("900x600") << QSize(900, 600) << QRect(560, 44, 340, 556);
        QTest::newRow("1500x700") << QSize(1500, 700) << QRect(1070, 44, 430, 656);
        QTest::newRow("1100x640") << QSize(1100, 640) << QRect(734, 44, 366, 596);
    }
    void drawersFollowTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        resizeTo(size.width(), size.height());
        // Windows of their own, placed on the screen over the main window.
        const auto inWindow = [this](QWidget *drawer) {
            return QRect(window()->mapFromGlobal(drawer->geometry().topLeft()), drawer->size());
        };
        QTRY_COMPARE(inWindow(panels()->taskDrawer()), expected);
        QCOMPARE(inWindow(panels()->accountDrawer()), expected);
        // A move of the main window takes them along.
        window()->move(window()->pos() + QPoint(7, 5));
        QTRY_COMPARE(inWindow(panels()->taskDrawer()), expected);
    }

    void drawerRectBounds()
    {
        QCOMPARE(WorkbenchToolPanels::drawerRect(QSize(900, 44)), QRect(560, 44, 340, 0));
        QCOMPARE(WorkbenchToolPanels::drawerRect(QSize(900, 10)).height(), 0);
        QCOMPARE(WorkbenchToolPanels::drawerRect(QSize(900, 45)).height(), 1);
        QCOMPARE(WorkbenchToolPanels::drawerRect(QSize(1290, 600)).width(), 430);
        QCOMPARE(WorkbenchToolPanels::drawerRect(QSize(1293, 600)).width(), 430);
        QCOMPARE(WorkbenchToolPanels::drawerRect(QSize(1000, 600)).width(), 340);
    }

    void drawerButtonsToggleAndSwitch()
    {
        QToolButton *tasks = tool("topTool_tasks");
        QToolButton *account = tool("topTool_account");
        QFrame *taskDrawer = panels()->taskDrawer();
        QFrame *accountDrawer = panels()->accountDrawer();
        tasks->click();
        QVERIFY(taskDrawer->isVisible());
        QVERIFY(tasks->isChecked());
        QCOMPARE(panels()->activeButton(), static_cast<QAbstractButton *>(tasks));
        account->click();
        QVERIFY(taskDrawer->isHidden());
        QVERIFY(accountDrawer->isVisible());
        QVERIFY(!tasks->isChecked() && account->isChecked());
        account->click();
        QVERIFY(accountDrawer->isHidden());
        QVERIFY(!account->isChecked());
        QVERIFY(!panels()->activeButton());
        tasks->click();
        tasks->click();
        QVERIFY(taskDrawer->isHidden());
        QVERIFY(!tasks->isChecked());
    }

    void escClosesAnOpenDrawerOnly()
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!panels()->eventFilter(window(), &esc));
        for (const char *name : {"topTool_tasks", "topTool_account"}) {
            tool(name)->click();
            QVERIFY(panels()->eventFilter(window(), &esc));
            QVERIFY(panels()->taskDrawer()->isHidden() && panels()->accountDrawer()->isHidden());
            QVERIFY(!tool(name)->isChecked());
        }
        // Through the real key path, and other keys and other objects pass untouched.
        tool("topTool_account")->click();
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(panels()->accountDrawer()->isHidden());
        tool("topTool_tasks")->click();
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QVERIFY(!panels()->eventFilter(window(), &other));
        QVERIFY(!panels()->eventFilter(panels()->toolBar(), &esc));
        QVERIFY(!panels()->taskDrawer()->isHidden());
    }

    void selectedCountIsTheTasksToolTip()
    {
        panels()->setSelectedDeviceCount(-3);
        QCOMPARE(panels()->selectedDeviceCount(), 0);
        QCOMPARE(tool("topTool_tasks")->toolTip(), QStringLiteral("当前选中 0 台设备"));
        panels()->setSelectedDeviceCount(12);
        QCOMPARE(tool("topTool_tasks")->toolTip(), QStringLiteral("当前选中 12 台设备"));
    }

    void appearanceButtonSwitchesAndStoresTheTheme()
    {
        WorkbenchTheme *theme = WorkbenchTheme::instance();
        QCOMPARE(theme->mode(), WorkbenchTheme::Light);
        QToolButton *appearance = tool("topTool_appearance");
        QCOMPARE(appearance->text(), QString(QChar(0xF186)));
        QCOMPARE(appearance->toolTip(), QStringLiteral("切换到深色模式"));
        QCOMPARE(appearance->accessibleName(), QStringLiteral("外观，当前浅色模式"));
        QVERIFY(appearance->property("iconFont").toBool());

        tool("topTool_account")->click();
        appearance->click();
        QCOMPARE(theme->mode(), WorkbenchTheme::Dark);
        QVERIFY(panels()->accountDrawer()->isHidden());
        QVERIFY(!appearance->isChecked());
        QCOMPARE(appearance->text(), QString(QChar(0xF185)));
        QCOMPARE(appearance->toolTip(), QStringLiteral("切换到浅色模式"));
        QCOMPARE(appearance->accessibleName(), QStringLiteral("外观，当前深色模式"));
        QFile file(Config::configDirPath() + QStringLiteral("/userdata.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString stored = QString::fromUtf8(file.readAll());
        const int group = stored.indexOf(QStringLiteral("[newsetting]"));
        QVERIFY(group >= 0);
        const int key = stored.indexOf(QStringLiteral("appearance\\themeMode=dark"), group);
        QVERIFY2(key > group, qPrintable(stored));
        const int nextGroup = stored.indexOf(QLatin1Char('['), group + 1);
        QVERIFY(nextGroup < 0 || key < nextGroup);

        appearance->click();
        QCOMPARE(theme->mode(), WorkbenchTheme::Light);
        QVERIFY(!appearance->isChecked());
        QCOMPARE(appearance->text(), QString(QChar(0xF186)));
        QCOMPARE(Config::instance()
                     ->newSetting(QStringLiteral("appearance/themeMode"), QString())
                     .toString(),
                 QStringLiteral("light"));
    }
};

QTEST_MAIN(TestWorkbenchToolbar)
#include "tst_workbenchtoolbar.moc"
