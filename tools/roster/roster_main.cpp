// vantu-roster: runs the program's device tracking, polling and discovery over the user's adb
// server without a window, and prints one line per event:
//   tracker: TEXT            the tracker's retry messages
//   state SERIAL A->B        a link state changed (0 offline, 1 connecting, 2 casting, 3 online)
//   probe SERIAL TAG ok|failed
//   report SERIAL            the phone is reported to the backend
//   snapshot SERIAL sent|failed: ERROR
//                            its snapshot went out (only with a stored account session)
// and one line per roster record at the end. With --list it also keeps the sidebar's list as the
// program does (a rebuild at most every 200 ms, when the roster changed) and prints after each
// rebuild:
//   status: TEXT             the status line
//   footer: TEXT             the list footer, and its tool tip after "footer tip:"
//   #NN NAME STATUS          one line per row the list shows
// With --sidebar it opens a plain window with the sidebar over the live roster instead (the group
// combo and its buttons, the search box, the select-all button and the chips, the list, the
// footer and the status line), runs until the window is closed or the seconds are over, prints
// the same lines after each rebuild plus the select-all button's text, and these for what would
// reach the rest of the program:
//   cast start SERIAL        a cast start would be queued (the tool never casts)
//   open window SERIAL       the device window would open
//   preset KEY COMMAND       a device-control preset would run on the ticked phones
// --legacy opens the same window with the older device table and its pager in the list's place
// (it also prints "table: N rows"). --screenshot FILE saves a picture of the window when it
// quits.
//
//   vantu-roster [--seconds N] [--dlist FILE] [--list | (--sidebar | --legacy)
//                [--screenshot FILE]] [--cast all|SERIAL,... [--server FILE]]
//
// With --cast it also ticks the chosen phones and casts them through the session manager with the
// program's settings, printing the session signals and the backend snapshots (rostercast.h).
//
// Every mode reads the program's settings folder (config.ini's AdbPath and the rest) and, when
// an account session is stored there, loads it as the program does, so that its snapshots reach
// the backend. It never writes the program's settings. Without --dlist the roster lives in a
// temporary folder, so the program's own dlist.db is never touched; the sidebar's gpdata.db lies
// beside the dlist.db.
#include "roster/adbdevicetracker.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/groupmembers.h"
#include "roster/rosterflags.h"
#include "roster/rosterhost.h"
#include "roster/sidebarlist.h"
#include "roster/statusline.h"
#include "tools/roster/readonlysettings.h"
#include "tools/roster/rostercast.h"
#include "tools/roster/sidebarwindow.h"

#include "app/config.h"
#include "backend/backendclient.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "platform/credentialvault.h"
#include "roster/backenddevicesync.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int defaultSeconds = 10;
constexpr int maxSeconds = 24 * 60 * 60;
// The main window's UI tick and its list turn.
constexpr int uiTickMs = 80;
constexpr int listRebuildIntervalMs = 200;
// How long the sessions get to close when the run ends.
constexpr int castShutdownTimeoutMs = 4000;

void printLine(const QString &line)
{
    // UTF-8 whatever the locale: the list's texts are Chinese.
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Without a window nothing is ticked.
class NoMembers : public GroupMembers
{
public:
    QStringList memberSerials() const override { return QStringList(); }
    int memberCount() const override { return 0; }
    bool containsDevice(const QString &) const override { return false; }
    void addDevices(const QStringList &) override { }
    void removeDevices(const QStringList &) override { }
    void updateDevices(const QStringList &, const QStringList &) override { }
};

// The sidebar list and the status line over the roster, with widgets that are never shown.
class ListPrinter
{
public:
    ListPrinter(DeviceList *list, RosterFlags *flags)
        : sidebar(list, flags, &members, &host)
        , line(list, &members, &host, &sidebar)
    {
        view.setModel(sidebar.proxy());
        SidebarListWidgets widgets;
        widgets.footerLabel = &footer;
        widgets.listView = &view;
        sidebar.setWidgets(widgets);
        line.setWidgets(&status, {});
        sidebar.reloadDevice();
        clock.start();
        QObject::connect(&tick, &QTimer::timeout, [this] { onTick(); });
        tick.start(uiTickMs);
    }

private:
    void onTick()
    {
        if (clock.elapsed() < listRebuildIntervalMs)
            return;
        clock.restart();
        if (!sidebar.takeReloadRequest())
            return;
        sidebar.reloadDevice_2();
        line.updateBottomInfo();
        printLine(QStringLiteral("status: ") + status.text());
        printLine(QStringLiteral("footer: ") + footer.text());
        printLine(QStringLiteral("footer tip: ") + footer.toolTip());
        for (int row = 0; row < sidebar.proxy()->rowCount(); ++row) {
            const DeviceListEntry entry = sidebar.deviceRowAt(row);
            printLine(QStringList {DeviceFilterProxyModel::numberText(entry.displayIndex),
                                   DeviceListModel::displayName(entry),
                                   DeviceListModel::statusText(entry.status)}
                          .join(QLatin1Char(' ')));
        }
    }

    NoMembers members;
    RosterHost host;
    QLabel footer;
    QLabel status;
    QTableView view;
    SidebarList sidebar;
    StatusLine line;
    QTimer tick;
    QElapsedTimer clock;
};

// The program's stored account session: a client token and the key it is protected with
// (without the key, reading the token would make a new key in the program's folder).
bool hasStoredSession(const lmc::SettingsStore &settings)
{
    const QString dataFolder = settings.dataFolderPath();
    return !dataFolder.isEmpty()
        && !settings.newSetting(QStringLiteral("backendClientToken"), QString())
                .toString()
                .trimmed()
                .isEmpty()
        && QFileInfo::exists(CredentialVault(dataFolder + QStringLiteral("/vault")).keyPath());
}

bool hasOption(int argc, char *argv[], const char *option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // The list needs widgets, which are never shown; the sidebar shows its window.
    const bool listMode = hasOption(argc, argv, "--list");
    const bool legacyMode = hasOption(argc, argv, "--legacy");
    const bool sidebarMode = hasOption(argc, argv, "--sidebar") || legacyMode;
    if (listMode && !sidebarMode && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application(
        listMode || sidebarMode ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication &app = *application;
    // The program's name, so that its settings folder is the program's.
    QCoreApplication::setApplicationName(QStringLiteral("vantu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Follows the adb server's phones as the program's roster does."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seconds"),
                      QStringLiteral("How long to run (default %1).").arg(defaultSeconds),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("dlist"),
                      QStringLiteral("The device list file to use (default: a temporary one)."),
                      QStringLiteral("file")});
    parser.addOption(
        {QStringLiteral("list"), QStringLiteral("Print the sidebar's list after each rebuild.")});
    parser.addOption({QStringLiteral("sidebar"),
                      QStringLiteral("Open the sidebar in a window (until it is closed, or for "
                                     "--seconds when given).")});
    parser.addOption({QStringLiteral("legacy"),
                      QStringLiteral("Like --sidebar, with the older device table and its pager "
                                     "in place of the list.")});
    parser.addOption({QStringLiteral("screenshot"),
                      QStringLiteral("With --sidebar or --legacy: save a picture of the window on "
                                     "quitting."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("cast"),
                      QStringLiteral("Tick and cast these phones once online: all, or serials "
                                     "separated by commas."),
                      QStringLiteral("phones")});
    parser.addOption({QStringLiteral("server"),
                      QStringLiteral("With --cast: the device-side server file to push (default: "
                                     "the program's)."),
                      QStringLiteral("file")});
    parser.process(app);
    if (listMode && sidebarMode) {
        std::fprintf(stderr, "vantu-roster: --list excludes --sidebar and --legacy\n");
        return 2;
    }
    if (parser.isSet(QStringLiteral("screenshot")) && !sidebarMode) {
        std::fprintf(stderr, "vantu-roster: --screenshot needs --sidebar or --legacy\n");
        return 2;
    }

    int seconds = defaultSeconds;
    if (parser.isSet(QStringLiteral("seconds"))) {
        bool ok = false;
        seconds = parser.value(QStringLiteral("seconds")).toInt(&ok);
        if (!ok || seconds < 1 || seconds > maxSeconds) {
            std::fprintf(stderr, "vantu-roster: --seconds takes 1 to %d\n", maxSeconds);
            return 2;
        }
    }
    QTemporaryDir scratch;
    const QString path = parser.isSet(QStringLiteral("dlist"))
        ? parser.value(QStringLiteral("dlist"))
        : scratch.filePath(QStringLiteral("dlist.db"));

    const bool castMode = parser.isSet(QStringLiteral("cast"));
    bool castAll = false;
    const QStringList castSerials =
        RosterCast::parseChoice(parser.value(QStringLiteral("cast")), &castAll);
    if (castMode && !castAll && castSerials.isEmpty()) {
        std::fprintf(stderr, "vantu-roster: --cast takes all or serials separated by commas\n");
        return 2;
    }
    // Every adb run and every cast reads the program's settings, as in the program.
    ReadOnlySettings settings(Config::instance());
    lmc::installSettingsStore(&settings);
    lmc::IDeviceManage *sessions = castMode ? lmc::IDeviceManage::instance() : nullptr;
    BackendClient *backend = nullptr;
    if (hasStoredSession(settings)) {
        backend = BackendClient::instance();
        backend->loadSession();
    }

    DeviceList list(path);
    list.load();
    RosterFlags flags;
    DeviceDiscovery discovery(&list, &flags, sessions);
    BackendDeviceSync sync(backend, &list, &discovery);
    std::unique_ptr<RosterCast> cast;
    if (castMode)
        cast = std::make_unique<RosterCast>(castSerials, castAll,
                                            parser.value(QStringLiteral("server")), &list, &flags,
                                            &discovery, sessions, &sync);
    DevicePoller poller;
    AdbDeviceTracker tracker;

    QObject::connect(&poller, &DevicePoller::deviceListText, &discovery,
                     &DeviceDiscovery::onDeviceListText);
    QObject::connect(&discovery, &DeviceDiscovery::linkStateChanged,
                     [](const QString &serial, int from, int to) {
                         printLine(QStringLiteral("state ") + serial + QLatin1Char(' ')
                                   + QString::number(from) + QStringLiteral("->")
                                   + QString::number(to));
                     });
    QObject::connect(
        &discovery, &DeviceDiscovery::probeFinished, [](const QString &serial, int tag, bool ok) {
            printLine(QStringLiteral("probe ") + serial + QLatin1Char(' ') + QString::number(tag)
                      + (ok ? QStringLiteral(" ok") : QStringLiteral(" failed")));
        });
    QObject::connect(&discovery, &DeviceDiscovery::reportRequested,
                     [](const QString &serial) { printLine(QStringLiteral("report ") + serial); });
    // Sent as the program sends them; the sync sends nothing without a client token.
    QObject::connect(&discovery, &DeviceDiscovery::reportRequested, &sync,
                     &BackendDeviceSync::syncDeviceToBackend);
    QObject::connect(&sync, &BackendDeviceSync::snapshotSent,
                     [](const QString &serial, const QString &error) {
                         printLine(QStringLiteral("snapshot ") + serial
                                   + (error.isEmpty() ? QStringLiteral(" sent")
                                                      : QStringLiteral(" failed: ") + error));
                     });
    tracker.setDevicesChangedCallback(
        [&poller] { poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
    tracker.setLogCallback(
        [](const QString &text) { printLine(QStringLiteral("tracker: ") + text); });

    std::unique_ptr<ListPrinter> printer;
    if (listMode)
        printer = std::make_unique<ListPrinter>(&list, &flags);
    std::unique_ptr<SidebarWindow> window;
    if (sidebarMode) {
        const QString groupFile =
            QFileInfo(path).absoluteDir().filePath(QStringLiteral("gpdata.db"));
        window = std::make_unique<SidebarWindow>(&list, &flags, groupFile, printLine,
                                                 legacyMode ? SidebarWindow::ListKind::LegacyTable
                                                            : SidebarWindow::ListKind::SidebarView);
        window->show();
    }

    QTimer periodic;
    QObject::connect(&periodic, &QTimer::timeout, &poller, &DevicePoller::pollAdbDevices);
    periodic.start(DevicePoller::periodicPollIntervalMs);
    QTimer::singleShot(0, &tracker, &AdbDeviceTracker::start);
    // The window runs until it is closed, unless the seconds were given.
    if (!sidebarMode || parser.isSet(QStringLiteral("seconds")))
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    if (window && parser.isSet(QStringLiteral("screenshot"))) {
        const QString file = parser.value(QStringLiteral("screenshot"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "vantu-roster: cannot write the screenshot %s\n",
                         QFile::encodeName(file).constData());
        }
    }
    window.reset();

    if (cast && !cast->shutDown(castShutdownTimeoutMs))
        std::fprintf(stderr, "vantu-roster: the sessions did not close in time\n");
    flags.setClosing();
    tracker.stop();
    periodic.stop();
    list.saveIfPending();
    lmc::installSettingsStore(nullptr);

    const QHash<QString, QString> releases = discovery.releaseBySerial();
    const QHash<QString, int> sdks = discovery.sdkBySerial();
    const QHash<QString, QJsonArray> packages = discovery.packagesBySerial();
    for (const DeviceRecord &record : list.snapshot()) {
        // Joined rather than formatted, so that no text from a phone is read as a place marker.
        printLine(QStringList {
            QStringLiteral("record"), QString::number(record.number), record.serial,
            QStringLiteral("link=") + QString::number(record.linkStatus),
            QStringLiteral("wifi=") + QString::number(record.isWiFi ? 1 : 0),
            QStringLiteral("ip=") + record.ip, QStringLiteral("port=") + record.port,
            QStringLiteral("serialReal=") + record.serialReal,
            QStringLiteral("groups=") + record.groupname.join(QLatin1Char(';')),
            QStringLiteral("release=") + releases.value(record.serial),
            QStringLiteral("sdk=") + QString::number(sdks.value(record.serial)),
            QStringLiteral("packages=") + QString::number(packages.value(record.serial).size())}
                      .join(QLatin1Char(' ')));
    }
    return 0;
}
