#include "roster/devicediscovery.h"

#include "core/adb/adbworker.h"
#include "core/session/idevicemanage.h"
#include "roster/adbdevicelisting.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"
#include "roster/rosterlog.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtDebug>

namespace {

constexpr int maxPort = 65535;
const QString packagePrefix = QStringLiteral("package:");

bool isIpHost(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host);
}

// host and port of a network serial, or false. The split is at the last ':', so a bracketed
// IPv6 address keeps its colons.
bool splitNetworkSerial(const QString &serial, QString *host, QString *port)
{
    const int colon = serial.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString hostPart = serial.left(colon);
    const QString portPart = serial.mid(colon + 1);
    if (hostPart.size() >= 2 && hostPart.startsWith(QLatin1Char('['))
        && hostPart.endsWith(QLatin1Char(']')))
        hostPart = hostPart.mid(1, hostPart.size() - 2);
    if (hostPart.isEmpty() || portPart.isEmpty() || !isIpHost(hostPart))
        return false;
    const int portNumber = portPart.toInt(); // 0 when not a number
    if (portNumber < 0 || portNumber > maxPort)
        return false;
    *host = hostPart;
    *port = portPart;
    return true;
}

} // namespace

DeviceDiscovery::DeviceDiscovery(DeviceList *deviceList, RosterFlags *flags,
                                 lmc::IDeviceManage *sessions, QObject *parent, int probeTimeoutMs)
    : QObject(parent)
    , m_deviceList(deviceList)
    , m_flags(flags)
    , m_sessions(sessions)
    , m_probeTimeoutMs(probeTimeoutMs)
{
    m_recordSave.setSingleShot(true);
    m_recordSave.setInterval(recordSaveDelayMs);
    // A failed save stays pending: the next save of anything, or the one at the end, retries.
    connect(&m_recordSave, &QTimer::timeout, this, [this] { m_deviceList->saveIfPending(); });
}

DeviceDiscovery::~DeviceDiscovery() = default;

QStringList DeviceDiscovery::probeArguments(int tag)
{
    switch (tag) {
    case ProbeSerialNo:
        return {QStringLiteral("shell"), QStringLiteral("getprop"), QStringLiteral("ro.serialno")};
    case ProbeWlanAddress:
        return {QStringLiteral("shell"), QStringLiteral("ip"),   QStringLiteral("-f"),
                QStringLiteral("inet"),  QStringLiteral("addr"), QStringLiteral("show"),
                QStringLiteral("wlan0")};
    case ProbeRelease:
        return {QStringLiteral("shell"), QStringLiteral("getprop"),
                QStringLiteral("ro.build.version.release")};
    case ProbeSdk:
        return {QStringLiteral("shell"), QStringLiteral("getprop"),
                QStringLiteral("ro.build.version.sdk")};
    case ProbePackages:
        return {QStringLiteral("shell"), QStringLiteral("pm"), QStringLiteral("list"),
                QStringLiteral("packages"), QStringLiteral("-3")};
    default:
        return {};
    }
}

void DeviceDiscovery::onDeviceListText(const QString &text)
{
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\n"));
    applyAdbDeviceList(text.split(lineEnds, Qt::SkipEmptyParts));
}

bool DeviceDiscovery::hasSession(const QString &serial) const
{
    return m_sessions && !m_sessions->device(serial).isNull();
}

void DeviceDiscovery::warnOnce(const QString &serial, int state)
{
    if (state != AdbStateUnauthorized && state != AdbStateNoPermissions)
        return;
    const QPair<QString, int> key(serial, state);
    if (m_warned.contains(key))
        return;
    m_warned.insert(key);
    if (state == AdbStateUnauthorized)
        qWarning().noquote() << "adb lists the phone as unauthorized; allow USB debugging on it:"
                             << serial;
    else
        qWarning().noquote() << "adb has no permission to open the phone; check its udev rules:"
                             << serial;
}

void DeviceDiscovery::applyAdbDeviceList(const QStringList &lines)
{
    if (m_flags->isClosing())
        return;
    const QVector<AdbDeviceEntry> entries = parseAdbDeviceList(lines);
    QStringList online;
    bool changed = false;

    m_deviceList->beginBatch();
    for (const AdbDeviceEntry &entry : entries) {
        if (entry.state != AdbStateDevice) {
            warnOnce(entry.serial, entry.state);
            continue;
        }
        online.append(entry.serial);
        const int before = m_deviceList->linkStatus(entry.serial);
        if (m_deviceList->contains(entry.serial) && before == LinkCasting
            && !hasSession(entry.serial)) {
            // Casting without a session: the session is gone, the phone is still here.
            m_deviceList->setLinkStatus(entry.serial, LinkOnline);
            Q_EMIT linkStateChanged(entry.serial, before, LinkOnline);
            changed = true;
            continue;
        }
        if (!addDevice(entry.serial))
            continue;
        changed = true;
        bool isNumber = false;
        const qlonglong transportId = entry.transportId.toLongLong(&isNumber, 10);
        if (isNumber)
            m_deviceList->setTransportId(entry.serial, QString::number(transportId));
        findNewDevice(entry.serial);
    }
    m_deviceList->endBatch();
    m_lastListed = online;

    // A phone that is connecting or casting stays while its session lives.
    QStringList keep = online;
    for (const DeviceRecord &record : m_deviceList->snapshot()) {
        if ((record.linkStatus == LinkConnecting || record.linkStatus == LinkCasting)
            && !online.contains(record.serial) && hasSession(record.serial))
            keep.append(record.serial);
    }
    QHash<QString, int> before;
    for (const DeviceRecord &record : m_deviceList->snapshot())
        before.insert(record.serial, record.linkStatus);
    const QStringList wentOffline = m_deviceList->markOfflineExcept(keep);
    for (const QString &serial : wentOffline)
        Q_EMIT linkStateChanged(serial, before.value(serial), LinkOffline);

    if (!wentOffline.isEmpty() || changed)
        m_flags->requestReload();
    for (const QString &serial : wentOffline)
        Q_EMIT reportRequested(serial);
}

bool DeviceDiscovery::addDevice(const QString &serial)
{
    if (m_deviceList->contains(serial)) {
        if (m_deviceList->linkStatus(serial) != LinkOffline)
            return false;
        qCDebug(lcRoster) << "存在 但 断开" << serial;
        m_deviceList->setLinkStatus(serial, LinkOnline);
        Q_EMIT linkStateChanged(serial, LinkOffline, LinkOnline);
        return true;
    }
    QElapsedTimer timer;
    timer.start();
    m_deviceList->addRecord(serial);
    qCDebug(lcRoster) << "addDevice:" << timer.elapsed();
    m_deviceList->setLinkStatus(serial, LinkOnline);
    qCDebug(lcRoster) << "设备在线，等待投屏请求" << serial;
    Q_EMIT linkStateChanged(serial, LinkOffline, LinkOnline);
    return true;
}

void DeviceDiscovery::findNewDevice(const QString &serial)
{
    QString host;
    QString port;
    if (serial.contains(QLatin1Char(':')) && splitNetworkSerial(serial, &host, &port)) {
        m_deviceList->setNetworkInfo(serial, true, host, port);
        qCDebug(lcRoster) << "re0";
        queueAdbQuery(serial, probeArguments(ProbeSerialNo), ProbeSerialNo);
        return;
    }
    m_deviceList->setNetworkInfo(serial, false, QString(), QString());
    for (int tag = ProbeSerialNo; tag <= ProbePackages; ++tag)
        queueAdbQuery(serial, probeArguments(tag), tag);
}

void DeviceDiscovery::queueAdbQuery(const QString &serial, const QStringList &arguments, int tag)
{
    if (m_flags->isClosing() || serial.isEmpty())
        return;
    m_queue.append({serial, arguments, tag});
    pumpAdbQueryQueue();
}

void DeviceDiscovery::pumpAdbQueryQueue()
{
    while (!m_flags->isClosing() && m_probesInFlight < maxProbesInFlight && !m_queue.isEmpty()) {
        const AdbQuery query = m_queue.takeFirst();
        ++m_probesInFlight;
        lmc::AdbWorker::runAsyncQueued(
            this, query.serial, query.arguments,
            [this, query](bool ok, const QString &output) { onAdbQueryResult(query, ok, output); },
            m_probeTimeoutMs);
    }
}

void DeviceDiscovery::onAdbQueryResult(const AdbQuery &query, bool ok, const QString &output)
{
    m_probesInFlight = std::max(m_probesInFlight - 1, 0);
    // A failed run's text is an error message, never an answer. An empty answer tells nothing,
    // except from pm: a phone without apps of the user's lists none.
    const bool answered = !output.isEmpty() || query.tag == ProbePackages;
    const bool stored = !m_flags->isClosing() && ok && answered && storeAnswer(query, output);
    if (!m_flags->isClosing())
        Q_EMIT probeFinished(query.serial, query.tag, stored);
    if (stored && query.tag != ProbeWlanAddress)
        Q_EMIT reportRequested(query.serial);
    pumpAdbQueryQueue();
}

void DeviceDiscovery::armRecordSave()
{
    if (!m_recordSave.isActive())
        m_recordSave.start();
}

bool DeviceDiscovery::storeAnswer(const AdbQuery &query, const QString &output)
{
    switch (query.tag) {
    case ProbeSerialNo:
        if (m_deviceList->setSerialReal(query.serial, output.trimmed()))
            armRecordSave();
        return true;
    case ProbeWlanAddress: {
        static const QRegularExpression inet(QStringLiteral("inet [\\d.]*"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = inet.match(output);
        if (m_deviceList->setIp(query.serial,
                                match.hasMatch() ? match.captured(0).mid(5) : QString()))
            armRecordSave();
        return true;
    }
    case ProbeRelease:
        m_releaseBySerial.insert(query.serial, output.trimmed());
        return true;
    case ProbeSdk: {
        bool isNumber = false;
        const int sdk = output.trimmed().toInt(&isNumber, 10);
        if (!isNumber)
            return false;
        m_sdkBySerial.insert(query.serial, sdk);
        return true;
    }
    case ProbePackages: {
        static const QRegularExpression lineEnds(QStringLiteral("[\r\n]+"));
        QJsonArray packages;
        bool answered = false;
        for (const QString &line : output.split(lineEnds, Qt::SkipEmptyParts)) {
            const QString trimmed = line.trimmed();
            if (!trimmed.startsWith(packagePrefix))
                continue;
            answered = true;
            const QString name = trimmed.mid(packagePrefix.size()).trimmed();
            if (!name.isEmpty())
                packages.append(QJsonObject {{QStringLiteral("package_name"), name},
                                             {QStringLiteral("name"), name}});
        }
        // Text without any "package:" line is the phone's error message (the legacy shell
        // exits 0); no text at all is an empty list.
        if (!answered && !output.trimmed().isEmpty())
            return false;
        m_packagesBySerial.insert(query.serial, packages);
        return true;
    }
    default:
        return false;
    }
}
