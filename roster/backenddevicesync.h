#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class BackendClient;
class DeviceDiscovery;
class DeviceList;

// One phone's snapshot for the backend, built from its roster record and probe answers.
struct DeviceSnapshot
{
    QString serial;
    QString name; // the user's nickname of the phone
    QString model; // nothing fills it
    QString androidVersion; // empty before the probe answered
    int apiLevel = 0; // 0 before the probe answered
    QString status; // "offline", "delayed", "online" or "error"
    QJsonArray applications;
};

// The backend's state word of a link state: 0 (and anything unknown) "offline", 1 "delayed",
// 2 and 3 "online", 4 "error".
QString snapshotStatusWord(int linkStatus);

// Sends phones' snapshots to the backend. Each report is built when its turn comes, from the
// record as it is then, so it tells the present state. One request is in flight at a time;
// reports arriving meanwhile queue once per serial, in arrival order. A failed request logs
// "后台设备同步失败:" with the error and is not retried. Nothing is sent without a client token
// or for a phone that has no record. GUI thread.
class BackendDeviceSync : public QObject
{
    Q_OBJECT

public:
    // discovery may be null (no probe answers then).
    BackendDeviceSync(BackendClient *client, DeviceList *roster, DeviceDiscovery *discovery,
                      QObject *parent = nullptr);
    ~BackendDeviceSync() override;

    // The snapshot of the serial as of now; false when it has no record.
    bool buildSnapshot(const QString &serial, DeviceSnapshot *snapshot) const;

    int queuedCount() const { return m_queue.size(); }
    bool isSending() const { return m_sending; }

public Q_SLOTS:
    // One phone's report (the discovery's reportRequested).
    void syncDeviceToBackend(const QString &serial);
    // Every record, in roster order (the backend client's resync request).
    void syncDevicesToBackend();

Q_SIGNALS:
    // A snapshot was built for sending.
    void snapshotBuilt(const DeviceSnapshot &snapshot);
    // A request ended; error empty when it succeeded.
    void snapshotSent(const QString &serial, const QString &error);

private:
    bool hasClientToken() const;
    void enqueue(const QString &serial);
    void pump();

    QPointer<BackendClient> m_client;
    DeviceList *m_roster;
    QPointer<DeviceDiscovery> m_discovery;
    QStringList m_queue;
    QSet<QString> m_queued;
    bool m_sending = false;
};
