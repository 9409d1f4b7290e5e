#include "tests/fakephone/device/adbtransport.h"

#include <QRandomGenerator>
#include <QTimer>

#include <QDebug>

namespace fakephone {

AdbChannel::AdbChannel(AdbTransport *transport, quint32 localId, const QString &service)
    : QObject(transport)
    , m_transport(transport)
    , m_localId(localId)
    , m_service(service)
{ }

void AdbChannel::write(const QByteArray &bytes)
{
    if (m_state == State::Closed || m_closeRequested || bytes.isEmpty()) {
        return;
    }
    m_queue.append(bytes);
    m_transport->flush(this);
}

void AdbChannel::close()
{
    if (m_state == State::Closed || m_closeRequested) {
        return;
    }
    m_closeRequested = true;
    if (m_state == State::Opening && !m_openedByHost) {
        // The host has not accepted it yet: nothing was sent on it, so it can go at once.
        m_transport->finishChannel(this, true);
        return;
    }
    m_transport->flush(this);
}

AdbTransport::AdbTransport(QTcpSocket *socket, const QByteArray &banner, int id, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_banner(banner)
    , m_id(id)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &AdbTransport::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_gone) {
            m_gone = true;
            closeAllChannels();
            Q_EMIT disconnected();
        }
    });
}

AdbTransport::~AdbTransport()
{
    m_gone = true;
    closeAllChannels();
}

void AdbTransport::abort()
{
    if (m_gone) {
        return;
    }
    m_gone = true;
    closeAllChannels();
    if (m_socket) {
        m_socket->abort();
    }
    Q_EMIT disconnected();
}

AdbChannel *AdbTransport::openToHost(const QString &service)
{
    auto *channel = new AdbChannel(this, m_nextLocalId++, service);
    m_channels.insert(channel->m_localId, channel);
    if (!m_online || m_gone) {
        finishChannel(channel, false);
        return channel;
    }
    send(kCommandOpen, channel->m_localId, 0, service.toUtf8() + '\0');
    return channel;
}

void AdbTransport::onReadyRead()
{
    if (!m_socket || m_gone) {
        return;
    }
    QVector<AdbMessage> messages;
    QString error;
    const bool ok = m_reader.feed(m_socket->readAll(), &messages, &error);
    for (const AdbMessage &message : qAsConst(messages)) {
        if (m_gone) {
            return;
        }
        handleMessage(message);
    }
    if (!ok) {
        qWarning().noquote() << "fake phone: dropping transport:" << error;
        abort();
    }
}

void AdbTransport::handleMessage(const AdbMessage &message)
{
    switch (message.command) {
    case kCommandCnxn: {
        const QString mode = m_handshakeMode ? m_handshakeMode() : QString();
        if (mode == QLatin1String("offline")) {
            return;
        }
        if (mode == QLatin1String("unauthorized")) {
            sendAuthToken();
            return;
        }
        if (mode == QLatin1String("hang")) {
            if (!m_tokenSent) {
                m_tokenSent = true;
                sendAuthToken();
            }
            return;
        }
        // A scan's probe announces 4096 bytes; the adb server far more.
        if (mode == QLatin1String("probe-only") && message.arg1 != 4096) {
            return;
        }
        const int delayMs = m_cnxnDelayMs ? m_cnxnDelayMs() : 0;
        if (delayMs > 0) {
            const quint32 maxPayload = message.arg1;
            QTimer::singleShot(delayMs, this, [this, maxPayload] {
                if (!m_gone) {
                    answerCnxn(maxPayload);
                }
            });
            return;
        }
        answerCnxn(message.arg1);
        return;
    }
    case kCommandOpen:
        if (m_online) {
            handleOpen(message);
        }
        return;
    case kCommandOkay: {
        AdbChannel *channel = m_channels.value(message.arg1);
        if (!channel || message.arg0 == 0) {
            return;
        }
        if (channel->m_state == AdbChannel::State::Opening) {
            channel->m_remoteId = message.arg0;
            channel->m_state = AdbChannel::State::Open;
            QPointer<AdbChannel> guard(channel);
            Q_EMIT channel->opened();
            if (guard) {
                flush(guard);
            }
            return;
        }
        if (channel->m_awaitingAck) {
            channel->m_awaitingAck = false;
            channel->m_inFlightBytes = 0;
            QPointer<AdbChannel> guard(channel);
            Q_EMIT channel->bytesAcknowledged();
            if (guard) {
                flush(guard);
            }
        }
        return;
    }
    case kCommandWrte: {
        AdbChannel *channel = m_channels.value(message.arg1);
        if (!channel || channel->m_state != AdbChannel::State::Open) {
            return;
        }
        const quint32 remoteId = channel->m_remoteId;
        const quint32 localId = channel->m_localId;
        const int delayMs = channel->m_ackDelayMs ? channel->m_ackDelayMs() : 0;
        Q_EMIT channel->dataReceived(message.data);
        // Everything is taken in at once, so the acknowledgement follows straight away unless
        // the stream is told to be slow.
        if (delayMs > 0) {
            QTimer::singleShot(delayMs, this, [this, localId, remoteId] {
                if (!m_gone && m_channels.contains(localId)) {
                    send(kCommandOkay, localId, remoteId);
                }
            });
        } else if (!m_gone && m_channels.contains(localId)) {
            send(kCommandOkay, localId, remoteId);
        }
        return;
    }
    case kCommandClse: {
        AdbChannel *channel = m_channels.value(message.arg1);
        if (channel) {
            // Answer the close the way the adb server does, unless the stream was refused.
            const bool answer = channel->m_state == AdbChannel::State::Open;
            finishChannel(channel, answer);
        }
        return;
    }
    case kCommandAuth:
        // A phone that wants authentication rejects every signature; a public key waits for a
        // user who never confirms it.
        if (message.arg0 == kAuthSignature && m_handshakeMode
            && m_handshakeMode() == QLatin1String("unauthorized")) {
            sendAuthToken();
        }
        return;
    default:
        // Anything else is ignored.
        return;
    }
}

void AdbTransport::answerCnxn(quint32 maxPayloadBytes)
{
    // A repeated handshake starts the connection over.
    closeAllChannels();
    m_maxPayloadBytes = qBound<quint32>(1, maxPayloadBytes, kPhoneMaxPayloadBytes);
    send(kCommandCnxn, kProtocolVersion, kPhoneMaxPayloadBytes, m_banner + '\0');
    if (!m_online) {
        m_online = true;
        Q_EMIT online();
    }
}

void AdbTransport::sendAuthToken()
{
    QByteArray token(kAuthTokenBytes, '\0');
    for (int i = 0; i < token.size(); ++i) {
        token[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    }
    send(kCommandAuth, kAuthToken, 0, token);
}

void AdbTransport::handleOpen(const AdbMessage &message)
{
    QByteArray name = message.data;
    const int nul = name.indexOf('\0');
    if (nul >= 0) {
        name.truncate(nul);
    }
    if (message.arg0 == 0) {
        return;
    }
    auto *channel = new AdbChannel(this, m_nextLocalId++, QString::fromUtf8(name));
    channel->m_remoteId = message.arg0;
    channel->m_openedByHost = true;
    m_channels.insert(channel->m_localId, channel);
    QPointer<AdbChannel> guard(channel);
    const bool accepted = m_openHandler && m_openHandler(channel);
    if (!guard || m_gone) {
        return;
    }
    if (!accepted) {
        send(kCommandClse, 0, message.arg0);
        finishChannel(channel, false);
        return;
    }
    if (channel->m_state == AdbChannel::State::Closed) {
        return;
    }
    channel->m_state = AdbChannel::State::Open;
    send(kCommandOkay, channel->m_localId, channel->m_remoteId);
    flush(channel);
}

void AdbTransport::send(quint32 command, quint32 arg0, quint32 arg1, const QByteArray &data)
{
    if (!m_socket || m_gone) {
        return;
    }
    AdbMessage message;
    message.command = command;
    message.arg0 = arg0;
    message.arg1 = arg1;
    message.data = data;
    m_socket->write(encodeAdbMessage(message));
}

void AdbTransport::flush(AdbChannel *channel)
{
    if (channel->m_state != AdbChannel::State::Open || m_gone) {
        return;
    }
    if (!channel->m_awaitingAck && !channel->m_queue.isEmpty()) {
        const int chunk = qMin<int>(channel->m_queue.size(), static_cast<int>(m_maxPayloadBytes));
        send(kCommandWrte, channel->m_localId, channel->m_remoteId, channel->m_queue.left(chunk));
        channel->m_queue.remove(0, chunk);
        channel->m_inFlightBytes = chunk;
        channel->m_awaitingAck = true;
        return;
    }
    if (channel->m_closeRequested && channel->m_queue.isEmpty() && !channel->m_awaitingAck) {
        finishChannel(channel, true);
    }
}

void AdbTransport::finishChannel(AdbChannel *channel, bool sendClose)
{
    if (channel->m_state == AdbChannel::State::Closed) {
        return;
    }
    const bool wasOpen = channel->m_state == AdbChannel::State::Open;
    if (sendClose && !m_gone) {
        send(kCommandClse, channel->m_localId, wasOpen ? channel->m_remoteId : 0);
    }
    channel->m_state = AdbChannel::State::Closed;
    channel->m_queue.clear();
    channel->m_inFlightBytes = 0;
    m_channels.remove(channel->m_localId);
    Q_EMIT channel->closed();
    channel->deleteLater();
}

void AdbTransport::closeAllChannels()
{
    const auto channels = m_channels.values();
    for (AdbChannel *channel : channels) {
        finishChannel(channel, false);
    }
}

} // namespace fakephone
