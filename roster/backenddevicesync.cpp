#include "roster/backenddevicesync.h"

#include "backend/backendclient.h"
#include "core/session/settingsstore.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"

#include <QLoggingCategory>
#include <QVector>

namespace {
Q_LOGGING_CATEGORY(deviceSyncLog, "vantu.roster.backendsync", QtWarningMsg)
} // namespace

QString snapshotStatusWord(int linkStatus)
{
    switch (linkStatus) {
    case LinkConnecting:
        return QStringLiteral("delayed");
    case LinkCasting:
    case LinkOnline:
        return QStringLiteral("online");
    case LinkError:
        return QStringLiteral("error");
    default:
        return QStringLiteral("offline");
    }
}

BackendDeviceSync::BackendDeviceSync(BackendClient *client, DeviceList *roster,
                                     DeviceDiscovery *discovery, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_roster(roster)
    , m_discovery(discovery)
{ }

BackendDeviceSync::~BackendDeviceSync() = default;

bool BackendDeviceSync::hasClientToken() const
{
    return m_client && m_client->hasClientToken();
}

bool BackendDeviceSync::buildSnapshot(const QString &serial, DeviceSnapshot *snapshot) const
{
    if (!m_roster || !m_roster->contains(serial))
        return false;
    const QVector<DeviceRecord> records = m_roster->snapshot();
    for (const DeviceRecord &record : records) {
        if (record.serial != serial)
            continue;
        snapshot->serial = serial;
        snapshot->name = lmc::storedDeviceNickName(serial);
        snapshot->model.clear();
        snapshot->status = snapshotStatusWord(record.linkStatus);
        snapshot->androidVersion =
            m_discovery ? m_discovery->releaseBySerial().value(serial) : QString();
        snapshot->apiLevel = m_discovery ? m_discovery->sdkBySerial().value(serial, 0) : 0;
        snapshot->applications =
            m_discovery ? m_discovery->packagesBySerial().value(serial) : QJsonArray();
        return true;
    }
    return false;
}

void BackendDeviceSync::syncDeviceToBackend(const QString &serialText)
{
    const QString serial = serialText.trimmed();
    if (serial.isEmpty() || !hasClientToken())
        return;
    enqueue(serial);
    pump();
}

void BackendDeviceSync::syncDevicesToBackend()
{
    if (!hasClientToken() || !m_roster)
        return;
    const QVector<DeviceRecord> records = m_roster->snapshot();
    for (const DeviceRecord &record : records)
        enqueue(record.serial);
    pump();
}

void BackendDeviceSync::enqueue(const QString &serial)
{
    if (serial.isEmpty() || m_queued.contains(serial))
        return;
    m_queued.insert(serial);
    m_queue.append(serial);
}

void BackendDeviceSync::pump()
{
    // The request waits in a local event loop; reports arriving there only queue.
    if (m_sending)
        return;
    m_sending = true;
    QPointer<BackendDeviceSync> self(this);
    while (self && !m_queue.isEmpty()) {
        const QString serial = m_queue.takeFirst();
        m_queued.remove(serial);
        DeviceSnapshot snapshot;
        if (!hasClientToken() || !buildSnapshot(serial, &snapshot))
            continue;
        emit snapshotBuilt(snapshot);
        const BackendReply reply = m_client->sendDeviceSnapshot(
            snapshot.serial, snapshot.name, snapshot.model, snapshot.androidVersion,
            snapshot.apiLevel, snapshot.status, snapshot.applications);
        if (!self)
            return;
        const QString error = reply.ok ? QString() : reply.error;
        if (!reply.ok)
            qCWarning(deviceSyncLog) << "后台设备同步失败:" << reply.error;
        emit snapshotSent(serial, error);
    }
    if (self)
        m_sending = false;
}
