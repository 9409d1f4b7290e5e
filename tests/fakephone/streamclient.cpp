#include "streamclient.h"

#include <QDeadlineTimer>
#include <QTemporaryFile>
#include <QtEndian>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

QByteArray hostRequest(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return QByteArray::number(utf8.size(), 16).rightJustified(4, '0') + utf8;
}

} // namespace

StreamClient::StreamClient(FakePhoneFleet *fleet, int phone)
    : m_fleet(fleet)
    , m_phone(phone)
{ }

StreamClient::~StreamClient()
{
    delete m_video;
    delete m_audio;
    delete m_control;
}

QString StreamClient::socketName(quint32 scid) const
{
    return QStringLiteral("scrcpy_%1").arg(scid, 8, 16, QLatin1Char('0'));
}

bool StreamClient::pushServer()
{
    QTemporaryFile file;
    if (!file.open()) {
        m_error = QStringLiteral("no temporary file");
        return false;
    }
    file.close();
    FakePhoneFleet::writeStandInServer(file.fileName());
    const auto result =
        FakePhoneFleet::runAdb({QStringLiteral("-s"), m_fleet->serial(m_phone),
                                QStringLiteral("push"), file.fileName(), kServerPath});
    if (!result.finished || result.exitCode != 0) {
        m_error = QStringLiteral("push failed: %1").arg(QString::fromLocal8Bit(result.err));
        return false;
    }
    return true;
}

bool StreamClient::startReverse(quint32 scid, const QStringList &options)
{
    if (!m_listener.listen(QHostAddress::LocalHost, 0)) {
        m_error = m_listener.errorString();
        return false;
    }
    const auto result = FakePhoneFleet::runAdb(
        {QStringLiteral("-s"), m_fleet->serial(m_phone), QStringLiteral("reverse"),
         QStringLiteral("localabstract:") + socketName(scid),
         QStringLiteral("tcp:%1").arg(m_listener.serverPort())});
    if (!result.finished || result.exitCode != 0) {
        m_error = QStringLiteral("reverse failed: %1").arg(QString::fromLocal8Bit(result.err));
        return false;
    }
    return launch(scid, options);
}

bool StreamClient::startForward(quint32 scid, const QStringList &options)
{
    const auto result = FakePhoneFleet::runAdb(
        {QStringLiteral("-s"), m_fleet->serial(m_phone), QStringLiteral("forward"),
         QStringLiteral("tcp:0"), QStringLiteral("localabstract:") + socketName(scid)});
    m_forwardPort = static_cast<quint16>(result.out.trimmed().toUInt());
    if (!result.finished || result.exitCode != 0 || m_forwardPort == 0) {
        m_error = QStringLiteral("forward failed: %1").arg(QString::fromLocal8Bit(result.err));
        return false;
    }
    return launch(scid, QStringList(options) << QStringLiteral("tunnel_forward=true"));
}

bool StreamClient::launch(quint32 scid, const QStringList &options)
{
    m_shell = std::make_unique<QTcpSocket>();
    m_shell->connectToHost(QHostAddress::LocalHost, 5037);
    if (!m_shell->waitForConnected(kTimeoutMs)) {
        m_error = QStringLiteral("no adb server: %1").arg(m_shell->errorString());
        return false;
    }
    QByteArray answer;
    // The adb server drops a shell request that arrives together with the transport request,
    // so the transport's answer is awaited first.
    m_shell->write(hostRequest(QStringLiteral("host:transport:") + m_fleet->serial(m_phone)));
    if (!readExactly(m_shell.get(), 4, &answer, kTimeoutMs) || answer != "OKAY") {
        m_error = QStringLiteral("transport refused: %1").arg(QString::fromLatin1(answer));
        return false;
    }
    QStringList words = {QStringLiteral("CLASSPATH=") + kServerPath, QStringLiteral("app_process"),
                         QStringLiteral("/"), QStringLiteral("com.genymobile.scrcpy.Server"),
                         QStringLiteral("2.4")};
    words << options;
    if (!options.join(QLatin1Char(' ')).contains(QLatin1String("audio="))) {
        words << QStringLiteral("audio=false");
    }
    words << QStringLiteral("scid=%1").arg(scid, 8, 16, QLatin1Char('0'));
    m_shell->write(hostRequest(QStringLiteral("shell:") + words.join(QLatin1Char(' '))));
    if (!readExactly(m_shell.get(), 4, &answer, kTimeoutMs) || answer != "OKAY") {
        m_error = QStringLiteral("shell refused: %1").arg(QString::fromLatin1(answer));
        return false;
    }
    return true;
}

bool StreamClient::acceptSockets(int timeoutMs, bool withAudio)
{
    QDeadlineTimer deadline(timeoutMs);
    QList<QTcpSocket **> targets = {&m_video, &m_control};
    if (withAudio) {
        targets.insert(1, &m_audio);
    }
    for (QTcpSocket **slot : qAsConst(targets)) {
        if (!m_listener.hasPendingConnections()
            && !m_listener.waitForNewConnection(static_cast<int>(deadline.remainingTime()))) {
            m_error = QStringLiteral("the phone did not connect");
            return false;
        }
        *slot = m_listener.nextPendingConnection();
        (*slot)->setParent(nullptr);
    }
    return true;
}

bool StreamClient::connectForward(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    constexpr int kDummyWaitMs = 500;
    while (!m_video) {
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("no dummy byte on the forwarded port");
            return false;
        }
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_forwardPort);
        QByteArray dummy;
        if (socket->waitForConnected(kDummyWaitMs)
            && readExactly(socket.get(), 1, &dummy, kDummyWaitMs)) {
            if (dummy != QByteArray(1, '\0')) {
                m_error = QStringLiteral("the first byte is not the dummy byte");
                return false;
            }
            m_video = socket.release();
        }
    }
    m_control = new QTcpSocket;
    m_control->connectToHost(QHostAddress::LocalHost, m_forwardPort);
    if (!m_control->waitForConnected(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 1)))) {
        m_error = m_control->errorString();
        return false;
    }
    return true;
}

bool StreamClient::readExactly(QTcpSocket *socket, int count, QByteArray *out, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (socket->bytesAvailable() < count) {
        if (socket->state() != QAbstractSocket::ConnectedState || deadline.hasExpired()) {
            *out = socket->readAll();
            return false;
        }
        socket->waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
    }
    *out = socket->read(count);
    return true;
}

bool StreamClient::waitForClose(QTcpSocket *socket, int timeoutMs, QByteArray *rest)
{
    QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes;
    while (socket->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket->waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
        bytes += socket->readAll();
    }
    bytes += socket->readAll();
    if (rest) {
        *rest = bytes;
    }
    return socket->state() != QAbstractSocket::ConnectedState;
}

bool StreamClient::readHeader(Header *header, int timeoutMs)
{
    QByteArray bytes;
    if (!readExactly(m_video, 76, &bytes, timeoutMs)) {
        m_error = QStringLiteral("short header: %1 bytes").arg(bytes.size());
        return false;
    }
    header->name = QString::fromUtf8(bytes.left(64).constData());
    header->codecId = qFromBigEndian<quint32>(bytes.constData() + 64);
    header->size = QSize(static_cast<int>(qFromBigEndian<quint32>(bytes.constData() + 68)),
                         static_cast<int>(qFromBigEndian<quint32>(bytes.constData() + 72)));
    return true;
}

bool StreamClient::readPacket(Packet *packet, int timeoutMs)
{
    QByteArray head;
    if (!readExactly(m_video, 12, &head, timeoutMs)) {
        m_error = QStringLiteral("short packet header");
        return false;
    }
    const quint64 word = qFromBigEndian<quint64>(head.constData());
    packet->config = (word >> 63) & 1u;
    packet->key = (word >> 62) & 1u;
    packet->pts = static_cast<qint64>(word & ((1ull << 62) - 1));
    packet->length = qFromBigEndian<quint32>(head.constData() + 8);
    if (packet->length > (1u << 24)) {
        m_error = QStringLiteral("packet of %1 bytes").arg(packet->length);
        return false;
    }
    if (!readExactly(m_video, static_cast<int>(packet->length), &packet->data, timeoutMs)) {
        m_error = QStringLiteral("short packet payload");
        return false;
    }
    return true;
}

StreamDecoder::StreamDecoder()
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    m_context = codec ? avcodec_alloc_context3(codec) : nullptr;
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (m_context) {
        m_context->thread_count = 1;
        if (avcodec_open2(m_context, codec, nullptr) < 0) {
            avcodec_free_context(&m_context);
        }
    }
}

StreamDecoder::~StreamDecoder()
{
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_context);
}

bool StreamDecoder::decode(const StreamClient::Packet &packet, QString *error)
{
    if (packet.config) {
        m_pendingConfig += packet.data;
        return true;
    }
    const QByteArray data = m_pendingConfig + packet.data;
    m_pendingConfig.clear();
    if (av_new_packet(m_packet, data.size()) < 0) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    memcpy(m_packet->data, data.constData(), static_cast<size_t>(data.size()));
    m_packet->pts = packet.pts;
    if (packet.key) {
        m_packet->flags |= AV_PKT_FLAG_KEY;
    }
    const int sent = avcodec_send_packet(m_context, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0) {
        *error = QStringLiteral("decoder refused a packet (%1)").arg(sent);
        return false;
    }
    while (avcodec_receive_frame(m_context, m_frame) == 0) {
        sizes.append(QSize(m_frame->width, m_frame->height));
        fakephone::FramePatternCode code;
        if (fakephone::FramePattern::read(m_frame->data[0], m_frame->linesize[0], m_frame->width,
                                          m_frame->height, &code)) {
            codes.append(code);
        } else {
            ++unreadable;
        }
        av_frame_unref(m_frame);
    }
    return true;
}
