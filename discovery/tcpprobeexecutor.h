#pragma once

#include "discovery/wifiendpoint.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

class QTcpSocket;

// What one probe found out.
enum class TcpProbeOutcome {
    Open = 0, // a valid ADB handshake reply (without the handshake: the connection was made)
    Refused = 1, // the connection was refused
    Timeout = 2, // no result within the per-socket time-out
    Error = 3, // any other socket error, also the peer closing before a decisive reply
    NotAdb = 4, // the peer answered, but not as an ADB daemon
    Cancelled = 5, // the probe was cancelled before it ended
};
Q_DECLARE_METATYPE(TcpProbeOutcome)

// Tells for a list of endpoints whether an ADB daemon listens there: at most a given number of
// TCP connections at once, each sending the ADB transport's CONNECT message and classifying
// the first reply, which is peeked at, never read. GUI thread, nothing blocks; one outcome
// per endpoint.
class TcpProbeExecutor : public QObject
{
    Q_OBJECT

public:
    // The CONNECT message, and the most a reply may announce as its payload.
    static constexpr int kConnectMessageBytes = 31;
    static constexpr quint32 kMaxPayloadBytes = 4096;
    static constexpr int kHeaderBytes = 24;
    static constexpr int kReadBufferBytes = kHeaderBytes + int(kMaxPayloadBytes);

    // The classification of a reply seen so far.
    enum class Reply { Incomplete, Adb, NotAdb };

    explicit TcpProbeExecutor(QObject *parent = nullptr);
    ~TcpProbeExecutor() override;

    // Starts a batch (a running one is cancelled first, with all its signals). An endpoint
    // listed twice is probed once. maxConcurrent and timeoutMs below 1 count as 1.
    virtual void start(const QVector<WifiEndpoint> &endpoints, int maxConcurrent, int timeoutMs,
                       bool handshake = true);
    // Ends the running batch at once: the open probes, then the queued endpoints, are reported
    // Cancelled; then activeCountChanged(0) and finished(). Nothing when no batch runs.
    virtual void cancel();

    virtual bool isRunning() const { return m_running; }
    int activeCount() const { return m_active.size(); }

    static QByteArray connectMessage();
    static Reply classify(const QByteArray &bytes);

Q_SIGNALS:
    void endpointFinished(WifiEndpoint endpoint, TcpProbeOutcome outcome);
    void activeCountChanged(int activeCount);
    // The batch is over; nothing is queued or open.
    void finished();

private:
    void pump();
    void finishProbe(QTcpSocket *socket, TcpProbeOutcome outcome);
    void finishBatchIfDone();
    void dropSocket(QTcpSocket *socket);

    QList<WifiEndpoint> m_queue;
    QHash<QTcpSocket *, WifiEndpoint> m_active;
    QList<QTcpSocket *> m_activeOrder; // the open probes in the order they were started
    int m_maxConcurrent = 1;
    int m_timeoutMs = 300;
    bool m_running = false;
    bool m_handshake = true;
    bool m_pumping = false;
};
