#pragma once

#include "tests/fakephone/device/adbmessage.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <functional>

namespace fakephone {

class AdbTransport;

// One stream of a transport, as the phone's services see it. Bytes written are queued and sent
// as WRTE messages of at most the agreed payload size, one unacknowledged message at a time.
// A channel is deleted (later) once it has closed; keep it in a QPointer.
class AdbChannel : public QObject
{
    Q_OBJECT

public:
    quint32 localId() const { return m_localId; }
    // The service the stream was opened for (the OPEN payload without its NUL).
    QString service() const { return m_service; }
    bool isOpen() const { return m_state == State::Open; }
    bool isClosed() const { return m_state == State::Closed; }
    AdbTransport *transport() const { return m_transport; }

    void write(const QByteArray &bytes);
    // Asked at every write the host sends: how many ms the acknowledgement waits (0: none).
    void setAckDelay(std::function<int()> delayMs) { m_ackDelayMs = std::move(delayMs); }
    // Closes once every queued byte has been sent and acknowledged.
    void close();
    // Bytes queued or sent and not yet acknowledged by the host.
    qint64 pendingBytes() const { return m_queue.size() + m_inFlightBytes; }

Q_SIGNALS:
    // A stream the phone opened was accepted by the host.
    void opened();
    void dataReceived(const QByteArray &bytes);
    void bytesAcknowledged();
    // Emitted once, whatever ended the stream (either side, refusal, or the transport).
    void closed();

private:
    friend class AdbTransport;
    enum class State { Opening, Open, Closed };

    AdbChannel(AdbTransport *transport, quint32 localId, const QString &service);

    AdbTransport *m_transport;
    quint32 m_localId;
    quint32 m_remoteId = 0;
    QString m_service;
    State m_state = State::Opening;
    QByteArray m_queue;
    qint64 m_inFlightBytes = 0;
    bool m_awaitingAck = false;
    bool m_closeRequested = false;
    bool m_openedByHost = false;
    std::function<int()> m_ackDelayMs;
};

// The phone's side of one connection from an adb server: the CNXN handshake (no AUTH), the
// stream table and flow control.
class AdbTransport : public QObject
{
    Q_OBJECT

public:
    // Decides on a stream the host opens: return true to accept (the channel's service names what
    // was asked for), false to refuse with CLSE. Called before the OKAY is sent; bytes written
    // during the call follow the OKAY.
    using OpenHandler = std::function<bool(AdbChannel *channel)>;

    AdbTransport(QTcpSocket *socket, const QByteArray &banner, int id, QObject *parent = nullptr);
    ~AdbTransport() override;

    int id() const { return m_id; }
    bool isOnline() const { return m_online; }
    void setOpenHandler(OpenHandler handler) { m_openHandler = std::move(handler); }
    // Asked at every CNXN and AUTH: "", "unauthorized", "offline", "hang" or "probe-only" (see
    // FaultSwitches).
    void setHandshakeMode(std::function<QString()> mode) { m_handshakeMode = std::move(mode); }
    // Asked at every CNXN: ms before the reply goes out.
    void setCnxnDelay(std::function<int()> delayMs) { m_cnxnDelayMs = std::move(delayMs); }

    // Opens a stream towards the host (a reverse tunnel connection). The channel emits opened()
    // when the host accepts it, or closed() when it refuses.
    AdbChannel *openToHost(const QString &service);

    // Drops the connection at once, closing every stream.
    void abort();

Q_SIGNALS:
    void online();
    void disconnected();

private:
    friend class AdbChannel;

    void onReadyRead();
    void handleMessage(const AdbMessage &message);
    void handleOpen(const AdbMessage &message);
    void send(quint32 command, quint32 arg0, quint32 arg1, const QByteArray &data = {});
    void sendAuthToken();
    void answerCnxn(quint32 maxPayloadBytes);
    void flush(AdbChannel *channel);
    void finishChannel(AdbChannel *channel, bool sendClose);
    void closeAllChannels();

    QPointer<QTcpSocket> m_socket;
    QByteArray m_banner;
    int m_id;
    bool m_online = false;
    bool m_gone = false;
    quint32 m_maxPayloadBytes = kPhoneMaxPayloadBytes;
    quint32 m_nextLocalId = 1;
    AdbMessageReader m_reader;
    QHash<quint32, AdbChannel *> m_channels;
    OpenHandler m_openHandler;
    std::function<QString()> m_handshakeMode;
    std::function<int()> m_cnxnDelayMs;
    bool m_tokenSent = false; // "hang": the one AUTH TOKEN went out
};

} // namespace fakephone
