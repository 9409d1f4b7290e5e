#include "discovery/adbmdnsdiscovery.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

namespace {

constexpr int kMaxPort = 65535;

} // namespace

QVector<AdbMdnsDiscovery::Entry> AdbMdnsDiscovery::parseServices(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    static const QRegularExpression address(
        QStringLiteral("((?:\\d{1,3}\\.){3}\\d{1,3}):(\\d{1,5})(?:\\s|$)"));
    QVector<Entry> entries;
    QSet<WifiEndpoint> kept;
    const QStringList lines = text.split(lineBreaks, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const bool pairing = line.contains(QLatin1String("_adb-tls-pairing._tcp"));
        if (!pairing && !line.contains(QLatin1String("_adb-tls-connect._tcp"))
            && !line.contains(QLatin1String("_adb._tcp"))) {
            continue;
        }
        const QRegularExpressionMatch match = address.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        // \d also matches digits of other scripts; the strict parsers below refuse them.
        bool portOk = false;
        const int port = match.captured(2).toInt(&portOk);
        quint32 ipv4 = 0;
        if (!portOk || port < 1 || port > kMaxPort
            || !WifiEndpoint::parseAddress(match.captured(1), &ipv4) || ipv4 == 0) {
            continue;
        }
        const WifiEndpoint endpoint {ipv4, quint16(port)};
        if (kept.contains(endpoint)) {
            continue;
        }
        kept.insert(endpoint);
        entries.append(Entry {endpoint, pairing});
    }
    return entries;
}

AdbMdnsDiscovery::AdbMdnsDiscovery(const QString &adbPath, QObject *parent)
    : QObject(parent)
    , m_adbPath(adbPath)
{
    qRegisterMetaType<WifiEndpoint>("WifiEndpoint");
}

AdbMdnsDiscovery::~AdbMdnsDiscovery()
{
    if (m_process) {
        m_process->disconnect(this);
    }
}

void AdbMdnsDiscovery::drop()
{
    QProcess *process = m_process;
    if (!process) {
        return;
    }
    m_process = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        // Reaped once it has ended; deleting a running QProcess would wait for it.
        connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                &QObject::deleteLater);
        process->kill();
        return;
    }
    process->deleteLater();
}

void AdbMdnsDiscovery::start(int timeoutMs)
{
    drop();
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    m_process = process;
    connect(timer, &QTimer::timeout, this, [this, process] {
        if (process == m_process) {
            drop();
            Q_EMIT finished(false);
        }
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                onFinished(process, exitCode, status == QProcess::NormalExit);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && process == m_process) {
            end(false);
        }
    });
    process->start(m_adbPath, {QStringLiteral("mdns"), QStringLiteral("services")});
    if (m_process == process) {
        timer->start(qMax(1, timeoutMs));
    }
}

void AdbMdnsDiscovery::stop()
{
    drop();
}

void AdbMdnsDiscovery::end(bool supported)
{
    if (!m_process) {
        return;
    }
    drop();
    Q_EMIT finished(supported);
}

void AdbMdnsDiscovery::onFinished(QProcess *process, int exitCode, bool normalExit)
{
    if (process != m_process) {
        return;
    }
    if (exitCode != 0 || !normalExit) {
        end(false);
        return;
    }
    const QVector<Entry> entries = parseServices(QString::fromUtf8(process->readAll()));
    for (const Entry &entry : entries) {
        if (entry.pairing) {
            Q_EMIT pairingEndpointDiscovered(entry.endpoint);
        } else {
            Q_EMIT endpointDiscovered(entry.endpoint);
        }
        if (process != m_process) {
            return; // a handler stopped or restarted the query
        }
    }
    end(true);
}
