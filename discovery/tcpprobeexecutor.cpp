#include "discovery/tcpprobeexecutor.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr quint32 kCommandConnect = 0x4E584E43; // "CNXN"
constexpr quint32 kCommandAuth = 0x48545541; // "AUTH"
constexpr quint32 kCommandStls = 0x534C5453; // "STLS"
constexpr quint32 kProtocolVersion = 0x01000000;
constexpr quint32 kAuthToken = 1;
constexpr quint32 kAuthTokenBytes = 20;
const QByteArray kHostBanner("host::\0", 7);
const QByteArray kDeviceBannerStart("device::");

quint32 word(const QByteArray &bytes, int index)
{
    return qFromLittleEndian<quint32>(bytes.constData() + index * 4);
}

} // namespace

TcpProbeExecutor::TcpProbeExecutor(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<WifiEndpoint>("WifiEndpoint");
    qRegisterMetaType<TcpProbeOutcome>("TcpProbeOutcome");
}

TcpProbeExecutor::~TcpProbeExecutor()
{
    // The sockets are children; only their connections must not call back while they go.
    for (QTcpSocket *socket : qAsConst(m_activeOrder)) {
        socket->disconnect(this);
    }
}

QByteArray TcpProbeExecutor::connectMessage()
{
    QByteArray message(kHeaderBytes, '\0');
    quint32 check = 0;
    for (const char c : kHostBanner) {
        check += quint8(c);
    }
    const quint32 words[6] = {kCommandConnect,
                              kProtocolVersion,
                              kMaxPayloadBytes,
                              quint32(kHostBanner.size()),
                              check,
                              kCommandConnect ^ 0xFFFFFFFFu};
    for (int i = 0; i < 6; ++i) {
        qToLittleEndian(words[i], message.data() + i * 4);
    }
    return message + kHostBanner;
}

TcpProbeExecutor::Reply TcpProbeExecutor::classify(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderBytes) {
        return Reply::Incomplete;
    }
    const quint32 command = word(bytes, 0);
    const quint32 first = word(bytes, 1);
    const quint32 second = word(bytes, 2);
    const quint32 length = word(bytes, 3);
    const quint32 check = word(bytes, 4);
    const quint32 magic = word(bytes, 5);
    if (magic != (command ^ 0xFFFFFFFFu) || length > kMaxPayloadBytes) {
        return Reply::NotAdb;
    }
    switch (command) {
    case kCommandConnect:
        if (first < kProtocolVersion || second == 0 || length == 0) {
            return Reply::NotAdb;
        }
        break;
    case kCommandAuth:
        if (first != kAuthToken || length != kAuthTokenBytes) {
            return Reply::NotAdb;
        }
        break;
    case kCommandStls:
        if (first != kProtocolVersion || length != 0) {
            return Reply::NotAdb;
        }
        break;
    default:
        return Reply::NotAdb;
    }
    if (quint32(bytes.size()) < kHeaderBytes + length) {
        return Reply::Incomplete;
    }
    const QByteArray payload = bytes.mid(kHeaderBytes, int(length));
    if (check != 0) {
        quint32 sum = 0;
        for (const char c : payload) {
            sum += quint8(c);
        }
        if (sum != check) {
            return Reply::NotAdb;
        }
    }
    if (command == kCommandConnect && !payload.startsWith(kDeviceBannerStart)) {
        return Reply::NotAdb; // a host, not a phone
    }
    return Reply::Adb;
}

void TcpProbeExecutor::start(const QVector<WifiEndpoint> &endpoints, int maxConcurrent,
                             int timeoutMs, bool handshake)
{
    if (m_running) {
        cancel();
    }
    m_maxConcurrent = qMax(1, maxConcurrent);
    m_timeoutMs = qMax(1, timeoutMs);
    m_handshake = handshake;
    QSet<WifiEndpoint> listed;
    listed.reserve(endpoints.size());
    for (const WifiEndpoint &endpoint : endpoints) {
        if (!listed.contains(endpoint)) {
            listed.insert(endpoint);
            m_queue.append(endpoint);
        }
    }
    m_running = true;
    pump();
    finishBatchIfDone();
}

void TcpProbeExecutor::pump()
{
    if (m_pumping) {
        return;
    }
    m_pumping = true;
    while (m_running && m_active.size() < m_maxConcurrent && !m_queue.isEmpty()) {
        const WifiEndpoint endpoint = m_queue.takeFirst();
        auto *socket = new QTcpSocket(this);
        socket->setProxy(QNetworkProxy::NoProxy);
        socket->setReadBufferSize(kReadBufferBytes);
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        // A coarse timer may end a probe up to 5 % before its time-out.
        timer->setTimerType(Qt::PreciseTimer);
        m_active.insert(socket, endpoint);
        m_activeOrder.append(socket);
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            if (!m_active.contains(socket)) {
                return;
            }
            if (!m_handshake) {
                finishProbe(socket, TcpProbeOutcome::Open);
                return;
            }
            socket->write(connectMessage());
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (!m_active.contains(socket)) {
                return;
            }
            switch (classify(socket->peek(kReadBufferBytes))) {
            case Reply::Incomplete:
                return;
            case Reply::Adb:
                finishProbe(socket, TcpProbeOutcome::Open);
                return;
            case Reply::NotAdb:
                finishProbe(socket, TcpProbeOutcome::NotAdb);
                return;
            }
        });
        connect(socket, &QTcpSocket::errorOccurred, this,
                [this, socket](QAbstractSocket::SocketError error) {
                    if (!m_active.contains(socket)) {
                        return;
                    }
                    finishProbe(socket,
                                error == QAbstractSocket::ConnectionRefusedError
                                    ? TcpProbeOutcome::Refused
                                    : TcpProbeOutcome::Error);
                });
        connect(timer, &QTimer::timeout, this, [this, socket] {
            if (m_active.contains(socket)) {
                finishProbe(socket, TcpProbeOutcome::Timeout);
            }
        });
        socket->connectToHost(QHostAddress(endpoint.ipv4), endpoint.port, QIODevice::ReadWrite);
        timer->start(m_timeoutMs);
        Q_EMIT activeCountChanged(m_active.size());
    }
    m_pumping = false;
}

void TcpProbeExecutor::dropSocket(QTcpSocket *socket)
{
    m_active.remove(socket);
    m_activeOrder.removeOne(socket);
    socket->disconnect(this);
    if (QTimer *timer = socket->findChild<QTimer *>()) {
        timer->stop();
    }
    socket->abort();
    socket->deleteLater();
}

void TcpProbeExecutor::finishProbe(QTcpSocket *socket, TcpProbeOutcome outcome)
{
    if (!m_active.contains(socket)) {
        return;
    }
    const WifiEndpoint endpoint = m_active.value(socket);
    dropSocket(socket);
    Q_EMIT endpointFinished(endpoint, outcome);
    Q_EMIT activeCountChanged(m_active.size());
    pump();
    finishBatchIfDone();
}

void TcpProbeExecutor::finishBatchIfDone()
{
    if (m_running && !m_pumping && m_queue.isEmpty() && m_active.isEmpty()) {
        m_running = false;
        Q_EMIT finished();
    }
}

void TcpProbeExecutor::cancel()
{
    if (!m_running) {
        return;
    }
    const QList<QTcpSocket *> open = m_activeOrder;
    for (QTcpSocket *socket : open) {
        const WifiEndpoint endpoint = m_active.value(socket);
        dropSocket(socket);
        Q_EMIT endpointFinished(endpoint, TcpProbeOutcome::Cancelled);
    }
    Q_EMIT activeCountChanged(0);
    while (!m_queue.isEmpty()) {
        Q_EMIT endpointFinished(m_queue.takeFirst(), TcpProbeOutcome::Cancelled);
    }
    m_running = false;
    Q_EMIT finished();
}
