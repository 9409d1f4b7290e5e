#pragma once

#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/fakephone/pattern/framepattern.h"

#include <QList>
#include <QSize>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// What the PC does to start the device-side server on a fake phone, written for the fixture's
// self-tests: push, tunnel, launch through the adb server's shell, take the two sockets, then
// read the device header and the framed packets. Every wait is bounded.
class StreamClient
{
public:
    static constexpr int kTimeoutMs = 10000;
    static inline const QString kServerPath = QStringLiteral("/data/local/tmp/scrcpy-server.jar");

    struct Header
    {
        QString name;
        quint32 codecId = 0;
        QSize size;
    };
    struct Packet
    {
        bool config = false;
        bool key = false;
        qint64 pts = 0;
        quint32 length = 0;
        QByteArray data;
    };

    StreamClient(FakePhoneFleet *fleet, int phone);
    ~StreamClient();

    QString error() const { return m_error; }
    QString socketName(quint32 scid) const;

    bool pushServer();
    // Listens on 127.0.0.1:0, reverses the socket name to it and launches with the options.
    bool startReverse(quint32 scid, const QStringList &options);
    // Launches in forward mode (tunnel_forward=true added) and forwards a local port to it.
    bool startForward(quint32 scid, const QStringList &options);
    // Sends the launch through a raw connection to the adb server and reads "OKAYOKAY".
    // "audio=false" is added unless the options say otherwise.
    bool launch(quint32 scid, const QStringList &options);
    // Takes the phone's connections: video, [audio,] control.
    bool acceptSockets(int timeoutMs = kTimeoutMs, bool withAudio = false);
    // Forward mode: connects to the forwarded port until the dummy byte arrives on one
    // connection (the video socket), then connects the control socket.
    bool connectForward(int timeoutMs = kTimeoutMs);

    bool readHeader(Header *header, int timeoutMs = kTimeoutMs);
    bool readPacket(Packet *packet, int timeoutMs = kTimeoutMs);

    QTcpSocket *video() const { return m_video; }
    QTcpSocket *control() const { return m_control; }
    QTcpSocket *audio() const { return m_audio; }
    QTcpSocket *shell() const { return m_shell.get(); }
    quint16 forwardPort() const { return m_forwardPort; }

    static bool readExactly(QTcpSocket *socket, int count, QByteArray *out, int timeoutMs);
    // True when the peer closed the socket within the time, whatever bytes came first.
    static bool waitForClose(QTcpSocket *socket, int timeoutMs, QByteArray *rest = nullptr);

private:
    FakePhoneFleet *m_fleet;
    int m_phone;
    QString m_error;
    QTcpServer m_listener;
    std::unique_ptr<QTcpSocket> m_shell;
    QTcpSocket *m_video = nullptr;
    QTcpSocket *m_control = nullptr;
    QTcpSocket *m_audio = nullptr;
    quint16 m_forwardPort = 0;
};

// Decodes the packets with libavcodec's H.264 decoder, the configuration packet joined to the
// media packet after it, and reads the test pattern code of every picture.
class StreamDecoder
{
public:
    StreamDecoder();
    ~StreamDecoder();
    bool isOpen() const { return m_context != nullptr; }
    bool decode(const StreamClient::Packet &packet, QString *error);

    QList<fakephone::FramePatternCode> codes; // in decoding order
    QList<QSize> sizes;
    int unreadable = 0; // pictures whose code did not read back

private:
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    QByteArray m_pendingConfig;
};
