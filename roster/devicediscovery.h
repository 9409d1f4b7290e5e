#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class DeviceList;
class RosterFlags;

namespace lmc {
class IDeviceManage;
}

// Applies `adb devices -l` listings to the device list and probes the phones it finds: phones in
// state "device" are added or brought back online (link state 3), phones missing from a listing
// go offline unless a session holds them, and every phone new to the roster (or back from
// offline) gets its network data stored and its property probes queued. At most two probes run
// at once, each on a self-deleting adb worker, killed after the probe time-out. A probe answer
// that changes a stored field (hardware serial, Wi-Fi address) is written to the device list
// file by a save recordSaveDelayMs later, which collects the answers of a burst. GUI thread.
class DeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxProbesInFlight = 2;
    static constexpr int defaultProbeTimeoutMs = 30000;
    static constexpr int recordSaveDelayMs = 1000;

    // What a probe's answer means.
    enum ProbeTag : int {
        ProbeSerialNo = 0, // the record's serialReal
        ProbeWlanAddress = 1, // the record's ip
        ProbeRelease = 2, // releaseBySerial
        ProbeSdk = 3, // sdkBySerial
        ProbePackages = 4, // packagesBySerial
    };

    struct AdbQuery
    {
        QString serial;
        QStringList arguments;
        int tag = ProbeSerialNo;
    };

    // sessions may be null (no phone has a session then).
    DeviceDiscovery(DeviceList *deviceList, RosterFlags *flags, lmc::IDeviceManage *sessions,
                    QObject *parent = nullptr, int probeTimeoutMs = defaultProbeTimeoutMs);
    ~DeviceDiscovery() override;

    // The text of a successful `adb devices -l`, split at line ends.
    void onDeviceListText(const QString &text);
    void applyAdbDeviceList(const QStringList &lines);

    // Brings a listed phone into the roster at link state 3; true when it is new or was offline.
    bool addDevice(const QString &serial);
    // Stores a phone's network data and queues its probes: a network serial (host:port, host an
    // IP address, IPv6 in brackets) only the hardware serial, any other phone all five.
    void findNewDevice(const QString &serial);
    void queueAdbQuery(const QString &serial, const QStringList &arguments, int tag);

    // The probe arguments of a tag.
    static QStringList probeArguments(int tag);

    int probesInFlight() const { return m_probesInFlight; }
    int queuedProbes() const { return m_queue.size(); }
    // A save of probe answers is armed.
    bool isRecordSaveArmed() const { return m_recordSave.isActive(); }
    QHash<QString, QString> releaseBySerial() const { return m_releaseBySerial; }
    QHash<QString, int> sdkBySerial() const { return m_sdkBySerial; }
    QHash<QString, QJsonArray> packagesBySerial() const { return m_packagesBySerial; }
    // The serials the last applied listing showed in state "device", in listing order.
    QStringList lastListedSerials() const { return m_lastListed; }

    // A probe's end as its worker reports it: ok and the adb output. Public so that a fuzzer
    // can hand in answers without an adb.
    void onAdbQueryResult(const AdbQuery &query, bool ok, const QString &output);

Q_SIGNALS:
    // A link state this class changed.
    void linkStateChanged(const QString &serial, int from, int to);
    // A probe ended; ok when its answer was stored.
    void probeFinished(const QString &serial, int tag, bool ok);
    // The phone should be reported to the backend: a probe answer (the Wi-Fi address excepted)
    // was stored, or a listing turned it offline.
    void reportRequested(const QString &serial);

private:
    void pumpAdbQueryQueue();
    // Stores the answer; false when there was nothing to store.
    bool storeAnswer(const AdbQuery &query, const QString &output);
    void armRecordSave();
    bool hasSession(const QString &serial) const;
    void warnOnce(const QString &serial, int state);

    DeviceList *m_deviceList;
    RosterFlags *m_flags;
    QPointer<lmc::IDeviceManage> m_sessions;
    int m_probeTimeoutMs;
    QList<AdbQuery> m_queue;
    int m_probesInFlight = 0;
    QHash<QString, QString> m_releaseBySerial;
    QHash<QString, int> m_sdkBySerial;
    QHash<QString, QJsonArray> m_packagesBySerial;
    QStringList m_lastListed;
    QSet<QPair<QString, int>> m_warned;
    QTimer m_recordSave;
};
