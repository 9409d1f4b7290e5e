#pragma once

// Scripted workers of the scan controller: the test plays the probe's and the verifier's
// outcomes and the mDNS announcements.
#include "discovery/adbmdnsdiscovery.h"
#include "discovery/wifiscancontroller.h"

#include <QElapsedTimer>

inline quint32 ip(const char *text)
{
    quint32 value = 0;
    WifiEndpoint::parseAddress(QString::fromLatin1(text), &value);
    return value;
}

inline WifiEndpoint ep(const char *address, quint16 port)
{
    return WifiEndpoint {ip(address), port};
}

// Records every batch; the test plays the outcomes.
class FakeProbe : public TcpProbeExecutor
{
public:
    struct Batch
    {
        QVector<WifiEndpoint> endpoints;
        int concurrency = 0;
        int timeoutMs = 0;
        qint64 startedAtMs = 0;
    };
    void start(const QVector<WifiEndpoint> &endpoints, int maxConcurrent, int timeoutMs,
               bool) override
    {
        batches.append(Batch {endpoints, maxConcurrent, timeoutMs, clock.elapsed()});
        running = true;
    }
    void cancel() override
    {
        if (running) {
            running = false;
            for (const WifiEndpoint &e : batches.last().endpoints)
                Q_EMIT endpointFinished(e, TcpProbeOutcome::Cancelled);
            Q_EMIT finished();
        }
    }
    bool isRunning() const override { return running; }
    // Plays outcomes for the last batch and ends it.
    void play(const QVector<QPair<WifiEndpoint, TcpProbeOutcome>> &outcomes)
    {
        for (const auto &o : outcomes)
            Q_EMIT endpointFinished(o.first, o.second);
        running = false;
        Q_EMIT finished();
    }

    QVector<Batch> batches;
    QElapsedTimer clock;
    bool running = false;
};

class FakeVerifier : public AdbConnectExecutor
{
public:
    FakeVerifier()
        : AdbConnectExecutor(QStringLiteral("/nonexistent/adb"))
    { }
    void start(int maxConcurrent, int timeoutMs, int recheckTimeoutMs) override
    {
        if (running)
            return;
        starts.append({maxConcurrent, timeoutMs, recheckTimeoutMs});
        running = true;
        inputOpen = true;
        waiting.clear();
    }
    void enqueue(const WifiEndpoint &endpoint, bool priority) override
    {
        if (running && inputOpen) {
            offers.append({endpoint, priority});
            if (!waiting.contains(endpoint))
                waiting.append(endpoint);
        }
    }
    void closeInput() override
    {
        if (!running)
            return;
        inputOpen = false;
        ++closes;
        finishIfIdle();
    }
    void cancel() override
    {
        if (!running)
            return;
        inputOpen = false;
        const QList<WifiEndpoint> all = waiting;
        waiting.clear();
        for (const WifiEndpoint &e : all)
            Q_EMIT endpointFinished(e, AdbConnectOutcome::Cancelled, QString());
        running = false;
        Q_EMIT finished();
    }
    bool isRunning() const override { return running; }
    void settle(const WifiEndpoint &endpoint, AdbConnectOutcome outcome)
    {
        waiting.removeAll(endpoint);
        Q_EMIT endpointFinished(endpoint, outcome, QStringLiteral("details"));
        finishIfIdle();
    }
    void finishIfIdle()
    {
        if (running && !inputOpen && waiting.isEmpty()) {
            running = false;
            Q_EMIT finished();
        }
    }

    QVector<QVector<int>> starts;
    QVector<QPair<WifiEndpoint, bool>> offers;
    QList<WifiEndpoint> waiting;
    bool running = false;
    bool inputOpen = false;
    int closes = 0;
};

class FakeMdns : public AdbMdnsDiscovery
{
public:
    FakeMdns()
        : AdbMdnsDiscovery(QStringLiteral("/nonexistent/adb"))
    { }
    void start(int timeoutMs) override { startTimeouts.append(timeoutMs); }
    void stop() override { ++stops; }
    QVector<int> startTimeouts;
    int stops = 0;
};
