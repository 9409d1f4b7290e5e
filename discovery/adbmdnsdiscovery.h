#pragma once

#include "discovery/wifiendpoint.h"

#include <QObject>
#include <QString>
#include <QVector>

class QProcess;

// Asks the local adb server once for the phones it heard announce wireless debugging by mDNS
// (`adb mdns services`, with a time-out) and reports every IPv4 endpoint: connect endpoints,
// whose port is the phone's random wireless debugging port, and pairing endpoints of phones
// that still have to be paired. An adb without the mdns command ends with finished(false).
// GUI thread.
class AdbMdnsDiscovery : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        WifiEndpoint endpoint;
        bool pairing = false;
    };
    // The entries of an `adb mdns services` listing, in line order, each endpoint once (its
    // first line wins).
    static QVector<Entry> parseServices(const QString &text);

    explicit AdbMdnsDiscovery(const QString &adbPath, QObject *parent = nullptr);
    ~AdbMdnsDiscovery() override;

    // Runs a new query; one still running is dropped first without a signal.
    virtual void start(int timeoutMs);
    // Drops the running query without a signal.
    virtual void stop();

Q_SIGNALS:
    void endpointDiscovered(WifiEndpoint endpoint);
    void pairingEndpointDiscovered(WifiEndpoint endpoint);
    void finished(bool supported);

private:
    void drop();
    void end(bool supported);
    void onFinished(QProcess *process, int exitCode, bool normalExit);

    QString m_adbPath;
    QProcess *m_process = nullptr;
};
