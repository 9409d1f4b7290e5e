#pragma once

#include "discovery/wifiendpoint.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QTimer>

// What the verification of one endpoint found out.
enum class AdbConnectOutcome {
    Online = 0, // the device list shows the endpoint as "device"
    Unauthorized = 1, // adb reports an authentication failure, or the list shows "unauthorized"
    Offline = 2, // timed out while the list showed the endpoint "offline"
    Failed = 3, // adb connect reported a failure, or adb failed to start
    Timeout = 4, // timed out without the endpoint being listed
    Cancelled = 5,
    RecheckScheduled = 6, // only announced by the scan controller
};
Q_DECLARE_METATYPE(AdbConnectOutcome)

// Confirms that endpoints which answered the ADB handshake (or were announced by mDNS) are
// phones the local adb server can use: runs `adb connect ADDRESS:PORT` for each, at most
// maxConcurrent at once, and polls `adb devices -l` every 500 ms; the device list, not the text
// of adb connect, confirms a phone online. An endpoint that times out or shows offline gets
// one second attempt with recheckTimeoutMs once every first attempt is over and the input is
// closed. GUI thread; signals are emitted directly from within the calls below.
class AdbConnectExecutor : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 500;
    static constexpr int kMaxPollMs = 1000; // a hanging device poll is killed after this
    static constexpr int kFreshListMs = 1000; // a list this young settles an endpoint alone

    // One parsed `adb devices -l` line of a network phone.
    enum class ListedState { Device = 0, Unauthorized = 1, Offline = 2 };
    // The network phones of `adb devices -l` output: serials ADDRESS:PORT with a strict IPv4
    // address other than 0.0.0.0 and a port 1..65535; every other line is ignored.
    static QHash<WifiEndpoint, ListedState> parseDeviceList(const QString &text);

    // What the output and exit code of one `adb connect` say: nothing decisive (the device
    // list decides), an authentication failure, or a failure with its details.
    struct ConnectVerdict
    {
        bool decided = false;
        AdbConnectOutcome outcome = AdbConnectOutcome::Failed;
        QString details;
    };
    static ConnectVerdict judgeConnectOutput(const QString &output, int exitCode,
                                             const WifiEndpoint &endpoint);

    explicit AdbConnectExecutor(const QString &adbPath, QObject *parent = nullptr);
    ~AdbConnectExecutor() override;

    // Begins a run; ignored while one runs. recheckTimeoutMs 0 disables second attempts.
    virtual void start(int maxConcurrent, int timeoutMs, int recheckTimeoutMs);
    // Offers an endpoint (once per run; a repeated offer with priority moves a waiting one to
    // the front). Ignored unless running with the input open.
    virtual void enqueue(const WifiEndpoint &endpoint, bool priority);
    // No more endpoints will be offered; the run may finish.
    virtual void closeInput();
    // Ends the run: every waiting and running endpoint is reported Cancelled, then finished().
    virtual void cancel();
    virtual bool isRunning() const { return m_running; }

Q_SIGNALS:
    void endpointRetrying(WifiEndpoint endpoint, QString details);
    // The device list shows the endpoint as "device", whether it belongs to the run or not.
    void onlineEndpointObserved(WifiEndpoint endpoint);
    void endpointFinished(WifiEndpoint endpoint, AdbConnectOutcome outcome, QString details);
    void activeCountChanged(int activeCount);
    void finished();

private:
    struct Attempt
    {
        WifiEndpoint endpoint;
        bool recheck = false;
        AdbConnectOutcome observed = AdbConnectOutcome::Timeout;
        bool settled = false;
        QTimer *timer = nullptr;
    };

    void pump();
    bool listedOnlineRecently(const WifiEndpoint &endpoint) const;
    void startAttempt(const WifiEndpoint &endpoint, bool recheck);
    void onConnectFinished(QProcess *process, int exitCode);
    void finishAttempt(QProcess *process, AdbConnectOutcome outcome, const QString &details);
    void removeAttempt(QProcess *process);
    void poll();
    void onPollResult(QProcess *process, bool ok);
    void finishIfDone();

    QString m_adbPath;
    QList<WifiEndpoint> m_queue;
    QList<WifiEndpoint> m_recheckQueue;
    QHash<QProcess *, Attempt> m_attempts;
    QList<QProcess *> m_attemptOrder; // the running attempts in the order they started
    int m_maxConcurrent = 1;
    int m_timeoutMs = 5000;
    int m_recheckTimeoutMs = 0;
    QProcess *m_poll = nullptr;
    QTimer m_pollTimer;
    QTimer m_pollKillTimer;
    QElapsedTimer m_lastPoll;
    QHash<WifiEndpoint, ListedState> m_listed;
    bool m_hasPolled = false;
    bool m_pumping = false;
    bool m_parsing = false;
    bool m_running = false;
    bool m_inputOpen = false;
    bool m_cancelling = false;
    QSet<WifiEndpoint> m_seen;
};
