// vantu-roster: runs the program's device tracking, polling and discovery over the user's adb
// server without a window, and prints one line per event:
//   tracker: TEXT            the tracker's retry messages
//   state SERIAL A->B        a link state changed (0 offline, 1 connecting, 2 casting, 3 online)
//   probe SERIAL TAG ok|failed
//   report SERIAL            the phone would be reported to the backend
// and one line per roster record at the end.
//
//   vantu-roster [--seconds N] [--dlist FILE]
//
// Without --dlist the roster lives in a temporary folder, so the program's own dlist.db is never
// touched.
#include "roster/adbdevicetracker.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/rosterflags.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int defaultSeconds = 10;
constexpr int maxSeconds = 24 * 60 * 60;

void printLine(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantu-roster"));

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
    parser.process(app);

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

    DeviceList list(path);
    list.load();
    RosterFlags flags;
    DeviceDiscovery discovery(&list, &flags, nullptr);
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
    tracker.setDevicesChangedCallback(
        [&poller] { poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
    tracker.setLogCallback(
        [](const QString &text) { printLine(QStringLiteral("tracker: ") + text); });

    QTimer periodic;
    QObject::connect(&periodic, &QTimer::timeout, &poller, &DevicePoller::pollAdbDevices);
    periodic.start(DevicePoller::periodicPollIntervalMs);
    QTimer::singleShot(0, &tracker, &AdbDeviceTracker::start);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    flags.setClosing();
    tracker.stop();
    periodic.stop();
    list.saveIfPending();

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
