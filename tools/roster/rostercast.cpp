#include "rostercast.h"

#include "app/castsettingsreader.h"
#include "app/config.h"
#include "core/session/idevicemanage.h"
#include "roster/backenddevicesync.h"
#include "roster/castingcontrol.h"
#include "roster/castsettings.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"
#include "wall/castingwalladapter.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSize>

#include <cstdio>

namespace {

// How often the roster is looked at for chosen phones that came online.
constexpr int kScanIntervalMs = 200;

void printLine(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

QStringList RosterCast::parseChoice(const QString &text, bool *all)
{
    *all = text.trimmed() == QLatin1String("all");
    if (*all)
        return {};
    QStringList serials;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString serial = part.trimmed();
        if (!serial.isEmpty() && !serials.contains(serial))
            serials.append(serial);
    }
    return serials;
}

RosterCast::RosterCast(const QStringList &serials, bool all, const QString &serverFile,
                       DeviceList *roster, RosterFlags *flags, DeviceDiscovery *discovery,
                       lmc::IDeviceManage *sessions, BackendDeviceSync *sync)
    : m_serials(serials)
    , m_all(all)
    , m_roster(roster)
    , m_sessions(sessions)
    , m_group(std::make_unique<GroupController>(sessions))
    , m_sync(sync)
{
    m_wall = std::make_unique<DeviceWall>(
        sessions, roster, m_group.get(),
        [this](const QString &serial) { m_casting->connectDevice(serial); },
        [flags] { flags->requestReload(); });
    m_adapter = std::make_unique<CastingWallAdapter>(m_wall.get(), m_group.get());
    m_casting = std::make_unique<CastingControl>(roster, flags, m_adapter.get(), sessions);
    m_casting->setSettingsReader([serverFile] {
        CastSettings settings = castSettingsFrom(Config::instance());
        if (!serverFile.isEmpty())
            settings.localServerFilePath = serverFile;
        return settings;
    });
    m_casting->setAutoStartReader([] { return true; });
    m_casting->followListing(discovery);

    connect(sessions, &lmc::IDeviceManage::deviceConnected, m_casting.get(),
            &CastingControl::onDeviceConnected);
    connect(sessions, &lmc::IDeviceManage::deviceDisconnected, m_casting.get(),
            &CastingControl::onDeviceDisconnected);
    // Printed after casting has followed the signal, with the link state it left.
    connect(sessions, &lmc::IDeviceManage::deviceConnected, this,
            [this](bool success, const QString &serial, const QString &name, const QSize &size) {
                printLine(
                    QStringList {QStringLiteral("connected"), serial,
                                 success ? QStringLiteral("ok") : QStringLiteral("failed"),
                                 QStringLiteral("name=") + name,
                                 QStringLiteral("size=%1x%2").arg(size.width()).arg(size.height()),
                                 QStringLiteral("link=%1").arg(m_roster->linkStatus(serial))}
                        .join(QLatin1Char(' ')));
            });
    connect(sessions, &lmc::IDeviceManage::deviceDisconnected, this, [this](const QString &serial) {
        printLine(QStringLiteral("disconnected ") + serial
                  + QStringLiteral(" link=%1").arg(m_roster->linkStatus(serial)));
    });
    connect(discovery, &DeviceDiscovery::reportRequested, this,
            [this](const QString &serial) { printSnapshot(serial); });

    connect(&m_scan, &QTimer::timeout, this, &RosterCast::tickOnlinePhones);
    m_scan.start(kScanIntervalMs);
}

RosterCast::~RosterCast() = default;

void RosterCast::tickOnlinePhones()
{
    QStringList fresh;
    for (const DeviceRecord &record : m_roster->snapshot()) {
        const QString &serial = record.serial;
        if (record.linkStatus != LinkOnline || m_ticked.contains(serial)
            || !(m_all || m_serials.contains(serial)))
            continue;
        m_ticked.insert(serial);
        fresh.append(serial);
        printLine(QStringLiteral("cast ") + serial + QStringLiteral(" ticked"));
    }
    if (!fresh.isEmpty())
        m_casting->onSidebarChecksChanged(fresh, true);
}

void RosterCast::printSnapshot(const QString &serial)
{
    DeviceSnapshot snapshot;
    if (!m_sync->buildSnapshot(serial, &snapshot))
        return;
    // Joined rather than formatted, so that no text from a phone is read as a place marker.
    printLine(QStringList {QStringLiteral("snapshot"), snapshot.serial,
                           QStringLiteral("status=") + snapshot.status,
                           QStringLiteral("android=") + snapshot.androidVersion,
                           QStringLiteral("api=") + QString::number(snapshot.apiLevel),
                           QStringLiteral("apps=") + QString::number(snapshot.applications.size())}
                  .join(QLatin1Char(' ')));
}

bool RosterCast::shutDown(int timeoutMs)
{
    m_scan.stop();
    m_wall->setClosing(true);
    m_sessions->beginShutdown(timeoutMs);
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (m_sessions->isShutdownFinished() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(kScanIntervalMs);
    loop.exec();
    return m_sessions->isShutdownFinished();
}
