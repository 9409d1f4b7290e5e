#pragma once

#include "discovery/adbconnectexecutor.h"
#include "discovery/scanplan.h"
#include "discovery/tcpprobeexecutor.h"
#include "discovery/wifiendpoint.h"

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class AdbMdnsDiscovery;
class LocalNetworkPolicy;

// The phases of one scan. Idle is only the value before the first scan.
enum class WifiScanPhase {
    Idle = 0,
    Probing = 1, // first probe pass over every planned endpoint
    RetryingUnreachable = 2, // slower probe of the first pass's time-outs and errors
    RecheckingKnown = 3, // probe of known endpoints whose probe failed
    Verifying = 4, // probing is over; waiting for adb connect and mDNS
    Finished = 5, // the scan ended by itself
    Stopped = 6, // stopped by the user, or refused or ended by the egress check
};
Q_DECLARE_METATYPE(WifiScanPhase)

// The counters of one scan.
struct WifiScanProgress
{
    qint32 total = 0; // endpoints in the plan
    qint32 probed = 0; // endpoints whose probing is final
    qint32 adbCandidates = 0; // probes that ended Open
    qint32 pendingVerification = 0; // handed to the verifier and not yet settled
    qint32 online = 0; // distinct endpoints confirmed online in this scan
    qint32 probeTimeouts = 0; // final probe outcomes Timeout
    qint32 adbTimeouts = 0; // verifier outcomes Timeout
    qint32 unauthorized = 0; // verifier outcomes Unauthorized
    qint32 failed = 0; // verifier outcomes Offline or Failed
    qint32 verifying = 0; // adb connect processes running
    qint32 recheckScheduled = 0; // verifier re-checks announced
};
Q_DECLARE_METATYPE(WifiScanProgress)

// The workers of a controller; tests put their own in. The controller takes ownership of the
// three objects. The egress check returns an empty text when every target leaves through a
// local adapter, else the user message; description may be null.
struct WifiScanWorkers
{
    TcpProbeExecutor *probe = nullptr;
    AdbConnectExecutor *verifier = nullptr;
    AdbMdnsDiscovery *mdns = nullptr;
    std::function<QString(const QVector<WifiEndpoint> &endpoints, QString *description)> egress;
};

// Runs one wireless scan at a time over a scan plan: checks that the targets leave through a
// local adapter (at the start and every second), probes the endpoints with the ADB handshake
// in up to three passes, hands every endpoint that answers as ADB, and every endpoint mDNS
// announces inside the planned ranges, to the adb connect verifier, and reports phases,
// counters, range progress, per-endpoint outcomes and the phones confirmed online. Endpoints
// confirmed online are remembered across scans and get priority and a re-check. GUI thread;
// scanFinished comes exactly once per started scan.
class WifiScanController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kEgressIntervalMs = 1000;

    // The real workers, running the given adb program.
    explicit WifiScanController(const QString &adbPath, QObject *parent = nullptr);
    explicit WifiScanController(WifiScanWorkers workers, QObject *parent = nullptr);
    ~WifiScanController() override;

    // Starts a scan; ignored while one runs.
    void start(const WifiScanPlan &plan, const WifiScanOptions &options);
    // Stops the running scan; ignored when none runs or it is already stopping.
    void stop();
    bool isRunning() const { return m_running; }
    // The last egress check's error; empty when it passed or did not run.
    QString networkError() const { return m_networkError; }
    WifiScanPhase phase() const { return m_phase; }
    WifiScanProgress progress() const { return m_progress; }

Q_SIGNALS:
    void networkStatusChanged(QString message);
    void phaseChanged(WifiScanPhase phase);
    void progressChanged(int completed, int total);
    void summaryProgressChanged(WifiScanProgress progress);
    void rangeProgressChanged(int rangeIndex, int completed, int total);
    void endpointStatusChanged(WifiEndpoint endpoint, AdbConnectOutcome outcome, QString details);
    void onlineDeviceDiscovered(QString serial);
    void pairingDeviceDiscovered(WifiEndpoint endpoint);
    void scanFinished(bool cancelled, int onlineDeviceCount);

private:
    void connectWorkers();
    void setPhase(WifiScanPhase phase);
    void onProbeFinished(const WifiEndpoint &endpoint, TcpProbeOutcome outcome);
    void onProbeBatchFinished();
    void schedulePass(WifiScanPhase phase, const QVector<WifiEndpoint> &endpoints, int concurrency,
                      int timeoutMs, int delayMs);
    void onPassTimer();
    void markProbed(const WifiEndpoint &endpoint);
    void handToVerifier(const WifiEndpoint &endpoint, bool priority);
    void endTest();
    void onVerified(const WifiEndpoint &endpoint, AdbConnectOutcome outcome,
                    const QString &details);
    void onRetrying(const WifiEndpoint &endpoint, const QString &details);
    void onObservedOnline(const WifiEndpoint &endpoint);
    void onVerifierFinished();
    void onMdnsEndpoint(const WifiEndpoint &endpoint);
    void onMdnsPairing(const WifiEndpoint &endpoint);
    void onMdnsFinished();
    bool inPlannedRange(const WifiEndpoint &endpoint) const;
    bool addOnlineSerial(const WifiEndpoint &endpoint);
    void onEgressTimer();

    std::unique_ptr<LocalNetworkPolicy> m_policy;
    TcpProbeExecutor *m_probe = nullptr;
    AdbConnectExecutor *m_verifier = nullptr;
    AdbMdnsDiscovery *m_mdns = nullptr;
    std::function<QString(const QVector<WifiEndpoint> &, QString *)> m_egress;
    QTimer m_passTimer;
    QTimer m_egressTimer;
    QString m_networkError;

    QVector<ScanRangeInput> m_ranges;
    QVector<QPair<quint32, quint32>> m_rangeBounds; // start and end address of each range
    QVector<WifiEndpoint> m_endpoints;
    QVector<int> m_targetsPerRange;
    QHash<WifiEndpoint, QVector<int>> m_rangeIndices;
    WifiScanOptions m_options;
    WifiScanPhase m_phase = WifiScanPhase::Idle;

    QVector<WifiEndpoint> m_retryList;
    QVector<WifiEndpoint> m_passList;
    int m_passConcurrency = 1;
    int m_passTimeoutMs = 1;
    QVector<int> m_rangeCompleted;
    QSet<WifiEndpoint> m_probed;
    QSet<QString> m_onlineSerials;
    QSet<WifiEndpoint> m_queued;
    QSet<WifiEndpoint> m_known;
    QSet<WifiEndpoint> m_recheck;
    QSet<WifiEndpoint> m_onlineEndpoints; // kept across scans
    WifiScanProgress m_progress;
    bool m_running = false;
    bool m_probingDone = false;
    bool m_mdnsDone = false;
    bool m_stopping = false;
};
