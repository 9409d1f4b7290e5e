// The main window's wiring offscreen: the placement rules by table, the UI tick on a stepped
// clock, the first show, the tool windows, the quick-command window, the floating windows'
// theme, the click that takes the focus from the search box, and row clicks, over a fake
// session manager.
#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/uitickjobs.h"
#include "app/windowplacement.h"
#include "app/workbenchtoolpanels.h"
#include "batch/vxadbcmd.h"
#include "batch/vxpush.h"
#include "core/session/settingsstore.h"
#include "discovery/vxscanwifi.h"
#include "fakedevicemanage.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "roster/sidebarlist.h"
#include "wall/cardorientation.h"
#include "wall/coalescedintchange.h"
#include "wall/fleetscopebar.h"
#include "wall/groupcontroller.h"
#include "wall/optiontop.h"
#include "wall/popupplacement.h"
#include "wall/wallcanvas.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxinputs.h"
#include "widgets/vxnotewin.h"
#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString maximizedKey = QStringLiteral("windowMaximized/mainwinxx");
const QString markerKey = QStringLiteral("windowStateV2/mainwinxx");

// A clock the test moves by hand.
struct SteppedClock
{
    std::shared_ptr<qint64> now = std::make_shared<qint64>(0);
    UiTickJobs::Clock clock() const
    {
        return [now = now] { return *now; };
    }
};

// Steps the clock by the tick interval and runs one tick, until the clock reaches untilMs.
void tickUntil(mainwin &window, SteppedClock &clock, qint64 untilMs)
{
    while (*clock.now + mainwin::uiTickIntervalMs <= untilMs) {
        *clock.now += mainwin::uiTickIntervalMs;
        window.onUiTick();
    }
}

void clearWindowState()
{
    Config *config = Config::instance();
    config->setNewSetting(maximizedKey, QVariant());
    config->setNewSetting(markerKey, QVariant());
}

} // namespace

class TestMainwinWiring : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    std::unique_ptr<FakeDeviceManage> m_sessions;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("HOME", m_root.filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("xdgconfig").toUtf8());
        lmc::installSettingsStore(Config::instance());
        // No adb runs here: the tracker stays silent and listings fail at once.
        QFile configFile(Config::configDirPath() + "/config.ini");
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write("[common]\nAdbPath=/nonexistent/adb\n");
        configFile.close();
        m_sessions = std::make_unique<FakeDeviceManage>();
        m_sessions->install();
        WorkbenchTheme::instance()->applyMode(WorkbenchTheme::Light);
    }

    void cleanupTestCase()
    {
        m_sessions.reset();
        lmc::installSettingsStore(nullptr);
    }

    void toolWindowSize_data()
    {
        QTest::addColumn<QSize>("current");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("tool");
        QTest::addColumn<bool>("expandable");
        QTest::addColumn<QSize>("expected");
        const QRect laptop(0, 0, 1366, 728);
        const QRect large(0, 0, 1920, 1080);
        QTest::newRow("tool window shrunk to its caps")
            << QSize(1200, 900) << laptop << true << false << QSize(960, 524);
        QTest::newRow("dialog shrunk to its caps")
            << QSize(1200, 900) << laptop << false << false << QSize(1100, 597);
        QTest::newRow("small window grown to the minimum")
            << QSize(300, 200) << large << true << false << QSize(420, 300);
        QTest::newRow("fitting window kept")
            << QSize(700, 500) << large << true << false << QSize(700, 500);
        QTest::newRow("expandable height up to the area less 16")
            << QSize(800, 1200) << laptop << true << true << QSize(800, 712);
        QTest::newRow("area smaller than the minimum")
            << QSize(300, 200) << QRect(0, 0, 400, 250) << true << false << QSize(400, 250);
        QTest::newRow("offset area")
            << QSize(1200, 900) << QRect(1920, 24, 1366, 728) << true << false << QSize(960, 524);
    }
    void toolWindowSize()
    {
        QFETCH(QSize, current);
        QFETCH(QRect, area);
        QFETCH(bool, tool);
        QFETCH(bool, expandable);
        QFETCH(QSize, expected);
        QCOMPARE(WindowPlacement::toolWindowSize(current, area, tool, expandable), expected);
    }

    void toolWindowPosition_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("expected");
        // 960 x 524 on 1366 x 728.
        QTest::newRow("centred over the main window")
            << QSize(960, 524) << QRect(100, 50, 1000, 600).center() << QPoint(119, 87);
        QTest::newRow("kept inside at the right and bottom")
            << QSize(960, 524) << QPoint(1300, 700) << QPoint(406, 204);
        QTest::newRow("kept inside at the left and top")
            << QSize(960, 524) << QPoint(10, 10) << QPoint(0, 0);
    }
    void toolWindowPosition()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, centre);
        QFETCH(QPoint, expected);
        const QRect area(0, 0, 1366, 728);
        QCOMPARE(WindowPlacement::centredPosition(size, centre, area), expected);
    }

    // After the show the frame's centre goes on the centre point, kept inside by the frame.
    void frameCorrection_data()
    {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("centred") << QPoint(683, 364) << QPoint(204, 115);
        QTest::newRow("kept inside") << QPoint(1300, 700) << QPoint(396, 169);
        QTest::newRow("kept inside at the top left") << QPoint(0, 0) << QPoint(0, 0);
    }
    void frameCorrection()
    {
        QFETCH(QPoint, centre);
        QFETCH(QPoint, expected);
        // A window at (105, 90) whose frame adds 5 px at the sides and 30 px at the top.
        const QRect frame(100, 60, 970, 559);
        QCOMPARE(WindowPlacement::frameCorrectedPosition(frame, QPoint(105, 90), centre,
                                                         QRect(0, 0, 1366, 728)),
                 expected);
    }

    void quickCommandPlacement_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("below");
        QTest::addColumn<int>("anchorTop");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1920, 1080);
        QTest::newRow("below the button") << screen << QPoint(500, 100) << 70 << QPoint(180, 100);
        QTest::newRow("above the button near the bottom")
            << screen << QPoint(960, 1070) << 1040 << QPoint(640, 820);
        QTest::newRow("8 px to the right edge")
            << screen << QPoint(1915, 100) << 70 << QPoint(1272, 100);
        QTest::newRow("8 px to the left edge") << screen << QPoint(5, 100) << 70 << QPoint(8, 100);
    }
    void quickCommandPlacement()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, below);
        QFETCH(int, anchorTop);
        QFETCH(QPoint, expected);
        const QSize size(640, 220);
        const QPoint position = WindowPlacement::quickCommandPosition(below, anchorTop, size, area);
        QCOMPARE(position, expected);
        const QRect placed(position, size);
        QVERIFY(placed.left() >= area.left() + 8 && placed.right() <= area.right() - 8);
        QVERIFY(placed.bottom() <= anchorTop || placed.top() >= below.y());
    }

    void quickCommandWidths_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::newRow("300 px screen") << 300 << 320 << 320;
        QTest::newRow("600 px screen") << 600 << 584 << 520;
        QTest::newRow("large screen") << 1920 << 640 << 520;
    }
    void quickCommandWidths()
    {
        QFETCH(int, available);
        QFETCH(int, width);
        QFETCH(int, minimum);
        const WindowPlacement::QuickCommandWidths widths =
            WindowPlacement::quickCommandWidths(available);
        QCOMPARE(widths.width, width);
        QCOMPARE(widths.minimum, minimum);
    }

    void workbenchMinimumSize_data()
    {
        QTest::addColumn<bool>("hasScreen");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("800 x 500") << true << QRect(0, 0, 800, 500) << QSize(800, 500);
        QTest::newRow("large") << true << QRect(0, 0, 1920, 1040) << QSize(960, 560);
        QTest::newRow("no screen") << false << QRect() << QSize(960, 560);
    }
    void workbenchMinimumSize()
    {
        QFETCH(bool, hasScreen);
        QFETCH(QRect, area);
        QFETCH(QSize, expected);
        QCOMPARE(WindowPlacement::workbenchMinimumSize(hasScreen ? std::optional<QRect>(area)
                                                                 : std::nullopt),
                 expected);
    }

    // With the 80 ms tick each job runs on the first tick after its interval.
    void tickJobPeriods()
    {
        SteppedClock clock;
        UiTickJobs jobs(clock.clock());
        const QList<int> intervals = {1000, 166, 200, 100, 27};
        QVector<QList<qint64>> runs(intervals.size());
        for (int i = 0; i < intervals.size(); ++i) {
            jobs.addJob(intervals.at(i), [&runs, &clock, i] { runs[i].append(*clock.now); });
        }
        while (*clock.now < 2200) {
            *clock.now += mainwin::uiTickIntervalMs;
            jobs.runDue();
        }
        const QList<qint64> periods = {1040, 240, 240, 160, 80};
        for (int i = 0; i < intervals.size(); ++i) {
            QVERIFY(runs.at(i).size() >= 2);
            QCOMPARE(runs.at(i).first(), periods.at(i));
            for (int k = 1; k < runs.at(i).size(); ++k) {
                QCOMPARE(runs.at(i).at(k) - runs.at(i).at(k - 1), periods.at(i));
            }
        }
    }

    void reloadBurstRebuildsOnce()
    {
        SteppedClock clock;
        mainwin window(nullptr, clock.clock());
        QSignalSpy rebuilt(&window, &mainwin::deviceListRebuilt);
        QLabel *status = window.form()->label_bottom;
        const QString initial = status->text();

        // The reload asked at construction runs at the list's first turn.
        tickUntil(window, clock, 240);
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(status->text(), initial);

        // Ten flags between two turns: one rebuild.
        for (int i = 0; i < 10; ++i) {
            window.reloadDevice();
            if (i % 4 == 3) {
                tickUntil(window, clock, *clock.now + mainwin::uiTickIntervalMs);
            }
        }
        tickUntil(window, clock, 720);
        QCOMPARE(rebuilt.count(), 2);
        tickUntil(window, clock, 960);
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(status->text(), initial);
        // The status line's first turn.
        tickUntil(window, clock, 1040);
        QVERIFY(status->text() != initial);
        QVERIFY(status->text().startsWith(QStringLiteral("设备")));
    }

    void widthJobAppliesThePendingWidth()
    {
        SteppedClock clock;
        mainwin window(nullptr, clock.clock());
        const int applied = window.formWidth();
        window.setPendingFormWidth(applied + 100);
        tickUntil(window, clock, 80);
        QCOMPARE(window.formWidth(), applied + 100);
    }

    void nothingRunsAfterTheShutdownStarted()
    {
        clearWindowState();
        SteppedClock clock;
        mainwin window(nullptr, clock.clock());
        window.showWorkbench();
        QVERIFY(window.uiTickTimer()->isActive());
        QVERIFY(window.pollTimer()->isActive());
        QSignalSpy rebuilt(&window, &mainwin::deviceListRebuilt);
        QLabel *status = window.form()->label_bottom;
        const QString before = status->text();

        emit m_sessions->shutdownStarted();
        QVERIFY(!window.uiTickTimer()->isActive());
        QVERIFY(!window.pollTimer()->isActive());
        window.reloadDevice();
        window.rosterFlags()->setGroupComboDirty(true);
        window.setPendingFormWidth(window.formWidth() + 50);
        tickUntil(window, clock, 5000);
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(status->text(), before);
        QCOMPARE(window.formWidth() + 50, window.pendingFormWidth());
        QVERIFY(window.rosterFlags()->groupComboDirty());
    }

    void firstShowAndStoredState_data()
    {
        QTest::addColumn<QVariant>("marker");
        QTest::addColumn<QVariant>("maximized");
        QTest::addColumn<bool>("shownMaximized");
        QTest::newRow("first start") << QVariant() << QVariant() << true;
        QTest::newRow("first start, closed normal before") << QVariant() << QVariant(false) << true;
        QTest::newRow("closed normal") << QVariant(true) << QVariant(false) << false;
        QTest::newRow("closed maximised") << QVariant(true) << QVariant(true) << true;
        QTest::newRow("no maximised state") << QVariant(true) << QVariant() << true;
    }
    void firstShowAndStoredState()
    {
        QFETCH(QVariant, marker);
        QFETCH(QVariant, maximized);
        QFETCH(bool, shownMaximized);
        Config *config = Config::instance();
        clearWindowState();
        config->setNewSetting(markerKey, marker);
        config->setNewSetting(maximizedKey, maximized);
        const QRect saved(30, 20, 700, 420);
        config->saveWindowRect(QStringLiteral("mainwinxx"), saved);

        mainwin window;
        QVERIFY(!window.pollTimer()->isActive());
        QVERIFY(!window.uiTickTimer()->isActive());
        window.showWorkbench();
        QCOMPARE(window.isMaximized(), shownMaximized);
        QCOMPARE(config->newSetting(markerKey).isValid(), true);
        QCOMPARE(config->newSetting(markerKey).toBool(), true);
        if (!shownMaximized) {
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            const QRect expected =
                vxWin2::placementFor(saved, area, mainwin::defaultWidth, mainwin::defaultHeight)
                    .rect;
            QCOMPARE(window.pos(), expected.topLeft());
        }
        const QScreen *primary = QGuiApplication::primaryScreen();
        QCOMPARE(window.minimumSize(),
                 WindowPlacement::workbenchMinimumSize(primary->availableGeometry()));
        QCOMPARE(window.pollTimer()->interval(), 30000);
        QVERIFY(window.pollTimer()->isActive());
        QCOMPARE(window.uiTickTimer()->interval(), 80);
    }

    void scanAndConsoleCloseEachOther()
    {
        mainwin window;
        window.show();
        QWidget *scan = window.scanWindow();
        QWidget *console = window.adbCmdWindow();
        QVERIFY(scan && console);
        window.showToolWindow(console);
        QVERIFY(console->isVisible());
        window.showToolWindow(scan);
        QVERIFY(scan->isVisible());
        QVERIFY(!console->isVisible());
        QCOMPARE(window.activeToolWindow(), scan);
        window.showToolWindow(console);
        QVERIFY(console->isVisible());
        QVERIFY(!scan->isVisible());
        // A window closed by the user is closed once more by the next open; the others stay
        // closed, and a null window changes nothing.
        console->hide();
        window.showToolWindow(nullptr);
        QCOMPARE(window.activeToolWindow(), console);
        window.showToolWindow(window.pushWindow());
        QVERIFY(window.pushWindow()->isVisible());
        QVERIFY(!console->isVisible() && !scan->isVisible());
        // Placed inside the screen, at least 420 x 300.
        const QRect area = window.pushWindow()->screen()->availableGeometry();
        QVERIFY(area.contains(window.pushWindow()->geometry()));
        QVERIFY(window.pushWindow()->width() >= std::min(420, area.width()));
    }

    // The console's refusals are toasts at the main window's bottom right, also while the
    // console is the active window.
    void consoleToastsSitOverTheMainWindow()
    {
        mainwin window;
        window.show();
        auto *console = qobject_cast<vxAdbCmd *>(window.adbCmdWindow());
        QVERIFY(console);
        window.showToolWindow(console);
        console->move(window.geometry().topLeft() + QPoint(40, 30));
        QApplication::setActiveWindow(console);
        QCOMPARE(QApplication::activeWindow(), console);
        console->runCommand({}, QString(), QStringLiteral("devices"), QString());
        const QPointer<vxNoteWin> note = vxNoteWin::instance();
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->label()->text(), QStringLiteral("必须选中至少一台设备"));
        QCOMPARE(
            note->pos(),
            window.mapToGlobal(QPoint(window.width() - note->width() - 10, window.height() - 49)));
        note->hide();
        console->hide();
    }

    // The stored card orientation: only a real switch value turns the cards, a damaged one
    // leaves them upright.
    void storedCardOrientation_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("damaged") << QVariant(QStringLiteral("banana")) << false;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("missing") << QVariant() << false;
    }
    void storedCardOrientation()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, landscape);
        const QString key = QStringLiteral("mainviewhorizontal");
        Config::instance()->setNewSetting(key, stored);
        {
            mainwin window;
            QCOMPARE(window.cardOrientation()->isLandscape(), landscape);
            QCOMPARE(window.wallCanvas()->isLandscape(), landscape);
            QCOMPARE(window.scopeBar()->isHorizontal(), landscape);
        }
        Config::instance()->setNewSetting(key, QVariant());
    }

    void quickCommandWindowUnderItsButton()
    {
        mainwin window;
        vxBtnBox2 *quick = window.quickCommandWindow();
        QVERIFY(quick);
        QCOMPARE(quick->dataFile(), Config::configDirPath() + "/adbCmd.db");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

        // A button near the bottom edge: the window opens above it.
        QPushButton anchor;
        anchor.setWindowFlags(Qt::FramelessWindowHint);
        anchor.setGeometry(area.right() - 120, area.bottom() - 40, 100, 30);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        window.openQuickCommands(&anchor);
        QVERIFY(quick->isVisible());
        const QRect placed = quick->geometry();
        QVERIFY2(placed.bottom() < anchor.mapToGlobal(QPoint(0, 0)).y(),
                 qPrintable(QStringLiteral("%1,%2").arg(placed.bottom()).arg(anchor.y())));
        QVERIFY(placed.right() <= area.right() - 8);
        QVERIFY(placed.left() >= area.left() + 8);
        QCOMPARE(quick->width(), WindowPlacement::quickCommandWidths(area.width()).width);
        QVERIFY(!quick->favourites()->isDeletable());
        QCOMPARE(quick->themeMode(), WorkbenchTheme::instance()->modeName());
        quick->hide();
        window.openQuickCommands(nullptr);
        QVERIFY(!quick->isVisible());
    }

    void toolbarButtonsReachTheirWindows()
    {
        mainwin window;
        window.resize(1300, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto button = [&](const char *name) {
            auto *found = window.findChild<QAbstractButton *>(QLatin1String(name));
            return found && found->isVisible() ? found : nullptr;
        };

        QAbstractButton *terminal = button("topTool_adbCommand");
        QVERIFY(terminal);
        terminal->click();
        QCOMPARE(window.activeToolWindow(), static_cast<QWidget *>(window.adbCmdWindow()));
        QVERIFY(window.adbCmdWindow()->isVisible());

        QAbstractButton *presets = button("topTool_adbTools");
        QVERIFY(presets);
        presets->click();
        vxBtnBox2 *quick = window.quickCommandWindow();
        QVERIFY(quick->isVisible());
        const QPoint below = presets->mapToGlobal(QPoint(presets->width() / 2, presets->height()));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(quick->pos(),
                 WindowPlacement::quickCommandPosition(
                     below, presets->mapToGlobal(QPoint(0, 0)).y(), quick->size(), area));
        // Opening the presets is no tool window: the console stays.
        QVERIFY(window.adbCmdWindow()->isVisible());
        quick->hide();

        // The scan button closes an open drawer first.
        QAbstractButton *tasks = button("topTool_tasks");
        QVERIFY(tasks);
        tasks->click();
        QFrame *drawer = window.toolPanels()->taskDrawer();
        QVERIFY(drawer && drawer->isVisible());
        const QList<QToolButton *> quickButtons =
            window.findChildren<QToolButton *>(QStringLiteral("deviceQuickButton"));
        quickButtons.last()->click();
        QVERIFY(!drawer->isVisible());
        QCOMPARE(window.activeToolWindow(), static_cast<QWidget *>(window.scanWindow()));
        QVERIFY(!window.adbCmdWindow()->isVisible());

        // The selected count reaches the tasks button with the status line.
        GroupController::instance()->addDevices({"P1", "P2"});
        window.updateBottomInfo();
        QCOMPARE(window.toolPanels()->selectedDeviceCount(), 2);
        GroupController::instance()->removeDevices({"P1", "P2"});
        window.updateBottomInfo();
        QCOMPARE(window.toolPanels()->selectedDeviceCount(), 0);

        QAbstractButton *sidebar = button("sidebarVisibilityToggle");
        QVERIFY(sidebar);
        sidebar->click();
        QVERIFY(window.form()->widget_2->isHidden());
        window.scanWindow()->hide();
    }

    void wallOptionsOpenBelowTheirButtonInTheTheme()
    {
        WorkbenchTheme *theme = WorkbenchTheme::instance();
        theme->applyMode(WorkbenchTheme::Dark);
        QCoreApplication::processEvents();
        mainwin window;
        window.resize(1300, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        OptionTop *options = window.wallOptions();
        QVERIFY(options && !options->isVisible());
        auto *button = window.findChild<QAbstractButton *>(QStringLiteral("topTool_cast"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("投屏设置"));
        button->click();
        QVERIFY(options->isVisible());
        QCOMPARE(appliedThemeMode(options), QStringLiteral("dark"));
        const QPoint below = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
        QCOMPARE(options->frameGeometry().top(), below.y());
        QVERIFY(qAbs(options->frameGeometry().center().x() - below.x()) <= 1
                || options->frameGeometry().left()
                    == QGuiApplication::primaryScreen()->availableGeometry().left() + 8);

        // Shown, it follows a theme change at once.
        theme->applyMode(WorkbenchTheme::Light);
        QCoreApplication::processEvents();
        QCOMPARE(appliedThemeMode(options), QStringLiteral("light"));
        options->hide();
    }

    void wallOptionsAndScopeBarReachTheWall()
    {
        Config::instance()->setAutoStartCast(false);
        mainwin window;
        OptionTop *options = window.wallOptions();
        emit options->formWidthChange(700);
        QCOMPARE(window.pendingFormWidth(), 700);
        emit options->gpWidthChange(150);
        QCOMPARE(window.cardSizeChange()->pending(), 150);

        // Switched on, automatic start queues the ticked online phones.
        window.deviceList()->addRecord("W1");
        window.deviceList()->setLinkStatus("W1", LinkOnline);
        GroupController::instance()->addDevice("W1");
        Config::instance()->setAutoStartCast(true);
        emit options->autoStartCastChanged(true);
        QCOMPARE(window.deviceList()->linkStatus("W1"), int(LinkConnecting));
        GroupController::instance()->removeDevice("W1");

        // The scope bar's orientation segment turns the cards, and follows a card's toggle.
        CardOrientation *orientation = window.cardOrientation();
        const bool landscape = orientation->isLandscape();
        emit window.scopeBar()->horizontalRequested(!landscape);
        QCOMPARE(orientation->isLandscape(), !landscape);
        QCOMPARE(window.wallCanvas()->isLandscape(), !landscape);
        QCOMPARE(Config::instance()->newSetting(QStringLiteral("mainviewhorizontal")).toBool(),
                 !landscape);
        orientation->toggleCardOrientation();
        QCOMPARE(window.wallCanvas()->isLandscape(), landscape);

        // The scope bar's selection buttons work on the wall's cards.
        Config::instance()->setAutoStartCast(false);
        GroupController *group = GroupController::instance();
        for (const QString &serial : QStringList {"C1", "C2"}) {
            window.deviceList()->addRecord(serial);
            window.deviceList()->setLinkStatus(serial, LinkOnline);
        }
        group->addDevices({"C1", "C2"});
        emit window.scopeBar()->selectAllRequested();
        QCOMPARE(group->targetSerials(), QStringList({"C1", "C2"}));
        emit window.scopeBar()->invertSelectionRequested();
        QCOMPARE(group->targetSerials(), QStringList());
        emit window.scopeBar()->invertSelectionRequested();
        emit window.scopeBar()->clearSelectionRequested();
        QCOMPARE(group->targetSerials(), QStringList());
        group->removeDevices({"C1", "C2"});

        emit window.scopeBar()->canvasSizeChanged(120);
        QCOMPARE(window.cardSizeChange()->pending(), 120);
        emit window.scopeBar()->smallWindowControlToggled(true);
        QVERIFY(Config::instance()->smallWindowControl());
        emit window.scopeBar()->smallWindowControlToggled(false);
        QVERIFY(!Config::instance()->smallWindowControl());
    }

    void hiddenPopupTakesTheThemeWhenOpened()
    {
        WorkbenchTheme *theme = WorkbenchTheme::instance();
        theme->applyMode(WorkbenchTheme::Light);
        mainwin window;
        vxBtnBox2 *quick = window.quickCommandWindow();
        vxPopList *search = window.searchPopup();
        QCOMPARE(quick->themeMode(), QStringLiteral("light"));
        search->setThemeMode(QStringLiteral("light"));
        search->show();

        theme->applyMode(WorkbenchTheme::Dark);
        QCoreApplication::processEvents();
        QCOMPARE(search->themeModeName(), QStringLiteral("dark"));
        QCOMPARE(quick->themeMode(), QStringLiteral("light"));

        QPushButton anchor;
        anchor.setGeometry(100, 100, 80, 30);
        anchor.show();
        window.openQuickCommands(&anchor);
        QCOMPARE(quick->themeMode(), QStringLiteral("dark"));
        quick->hide();
        search->hide();
        theme->applyMode(WorkbenchTheme::Light);
        QCoreApplication::processEvents();
    }

    void clickTakesTheFocusFromTheSearchBox_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("button that takes no focus") << QString("sidebarVisibilityToggle");
        QTest::newRow("button that takes the focus") << QString("pushButton_usb");
    }
    void clickTakesTheFocusFromTheSearchBox()
    {
        QFETCH(QString, target);
        mainwin window;
        window.setGeometry(0, 0, 780, 560);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        vxLineEditor *searchBox = window.form()->lineEdit_search;
        searchBox->setFocus();
        QTRY_VERIFY(searchBox->hasFocus());
        vxPopList *popup = window.searchPopup();
        popup->show();

        auto *button = window.findChild<QAbstractButton *>(target);
        QVERIFY(button);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!searchBox->hasFocus());
        QVERIFY(!popup->isVisible());

        // A click in the search box itself keeps its focus.
        searchBox->setFocus();
        QTRY_VERIFY(searchBox->hasFocus());
        QTest::mouseClick(searchBox, Qt::LeftButton);
        QVERIFY(searchBox->hasFocus());
    }

    // The sidebar's select-all button and the Select All key reach the sidebar's actions once.
    void selectAllButtonAndKeyTickTheOnlineRows()
    {
        // Without automatic casting the ticked phones stay online.
        Config::instance()->setAutoStartCast(false);
        mainwin window;
        for (const QString &serial : QStringList {"S1", "S2", "S3"}) {
            window.deviceList()->addRecord(serial);
        }
        window.deviceList()->setLinkStatus("S1", LinkOnline);
        window.deviceList()->setLinkStatus("S2", LinkOnline);
        window.reloadDevice_2();
        GroupController *group = GroupController::instance();
        auto *button = window.findChild<QToolButton *>(QStringLiteral("deviceSelectAllButton"));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCOMPARE(group->memberSerials(), QStringList({"S1", "S2"}));
        window.reloadDevice_2();
        QCOMPARE(button->text(), QStringLiteral("取消全选"));
        button->click();
        QCOMPARE(group->memberCount(), 0);
        window.on_pushButton_selectAll_clicked();
        QCOMPARE(group->memberSerials(), QStringList({"S1", "S2"}));
        group->removeDevices({"S1", "S2"});

        // With it, ticking queues the online phones' casts.
        Config::instance()->setAutoStartCast(true);
        button->click();
        QCOMPARE(window.deviceList()->linkStatus("S1"), int(LinkConnecting));
        QCOMPARE(window.deviceList()->linkStatus("S2"), int(LinkConnecting));
        group->removeDevices({"S1", "S2"});
    }

    void onlyANameClickOnACastingRowSetsTheControl()
    {
        mainwin window;
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList serials = {"A", "B"};
        for (const QString &serial : serials) {
            window.deviceList()->addRecord(serial);
            m_sessions->addFake(serial);
            GroupController::instance()->addDevice(serial);
        }
        window.deviceList()->setLinkStatus("A", LinkCasting);
        window.deviceList()->setLinkStatus("B", LinkOnline);
        window.reloadDevice_2();
        QTableView *view = window.deviceTableView();
        QCOMPARE(view->model()->rowCount(), 2);
        const auto rowOf = [&](const QString &serial) {
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                if (window.sidebarList()->deviceRowAt(row).serial == serial) {
                    return row;
                }
            }
            return -1;
        };
        const auto click = [&](const QString &serial, int column) {
            const QModelIndex index = view->model()->index(rowOf(serial), column);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
        };
        CastingControl *casting = window.castingControl();
        // The check box unticks the phone through the view's check gesture, and ticks it again;
        // neither makes it the current control.
        GroupController *group = GroupController::instance();
        click("A", SidebarList::checkColumn);
        QCOMPARE(casting->currentControlSerial(), QString());
        QVERIFY(!group->containsDevice("A"));
        window.reloadDevice_2();
        click("A", SidebarList::checkColumn);
        QVERIFY(group->containsDevice("A"));
        window.deviceList()->setLinkStatus("A", LinkCasting);
        window.reloadDevice_2();
        QCOMPARE(casting->currentControlSerial(), QString());
        click("B", SidebarList::nameColumn);
        QCOMPARE(casting->currentControlSerial(), QString());
        click("A", SidebarList::nameColumn);
        QCOMPARE(casting->currentControlSerial(), QStringLiteral("A"));

        GroupController::instance()->removeDevices(serials);
        for (const QString &serial : serials) {
            m_sessions->removeFake(serial);
        }
    }
};

QTEST_MAIN(TestMainwinWiring)
#include "tst_mainwinwiring.moc"
