#include "core/stream/demuxer.h"

#include "core/stream/streamlog.h"
#include "core/stream/videosocket.h"

#include <QByteArray>
#include <QDebug>
#include <QMutexLocker>
#include <QtEndian>

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace lmc {

namespace {
constexpr quint64 configFlag = quint64(1) << 63;
constexpr quint64 keyFrameFlag = quint64(1) << 62;
constexpr quint64 ptsMask = keyFrameFlag - 1;
} // namespace

Demuxer::Demuxer(QObject *parent)
    : QThread(parent)
{ }

Demuxer::~Demuxer()
{
    // The run frees everything it created; a configuration packet can only be left when the
    // thread never ran to its end.
    av_packet_free(&pendingConfig);
}

bool Demuxer::startWithSocket(VideoSocket *videoSocket, QSize size)
{
    QMutexLocker locker(&startStopMutex);
    if (!videoSocket || stopFlag.load() || isRunning() || socket)
        return false;
    if (videoSocket->thread() != QThread::currentThread() || videoSocket->parent())
        return false;

    videoSocket->moveToThread(this);
    socket = videoSocket;
    frameSize = size;
    connect(videoSocket, &VideoSocket::readIdle, this, &Demuxer::readIdle, Qt::DirectConnection);
    start(QThread::InheritPriority);
    return true;
}

void Demuxer::requestStop()
{
    QMutexLocker locker(&startStopMutex);
    stopFlag.store(true);
    requestInterruption();
}

void Demuxer::stopAndWait()
{
    requestStop();
    wait();
}

bool Demuxer::initNetwork()
{
    if (avformat_network_init() != 0)
        return false;
    av_log_set_callback(&Demuxer::logCallback);
    return true;
}

void Demuxer::deinitNetwork()
{
    avformat_network_deinit();
}

void Demuxer::logCallback(void *context, int level, const char *format, va_list arguments)
{
    Q_UNUSED(context)
    Q_UNUSED(arguments)
    // The format text is logged as it stands; it is never used as a format here.
    const QByteArray text = QByteArray("[FFmpeg] ") + QByteArray(format ? format : "");
    switch (level) {
    case AV_LOG_PANIC:
    case AV_LOG_FATAL:
        // Qt's fatal level would abort the process; critical is the most severe one that
        // returns, and a broken stream must not take every other phone down with it.
        qCritical("%s", text.constData());
        break;
    case AV_LOG_ERROR:
        qCritical().noquote() << text;
        break;
    case AV_LOG_WARNING:
        qWarning().noquote() << text;
        break;
    case AV_LOG_INFO:
        qCInfo(lcStream).noquote() << text;
        break;
    default:
        break;
    }
}

void Demuxer::run()
{
    AVPacket *packet = nullptr;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec) {
        qCritical("H.264 decoder not found");
        goto cleanup;
    }
    parserCodecContext = avcodec_alloc_context3(codec);
    if (!parserCodecContext) {
        qCritical("Could not allocate codec context");
        goto cleanup;
    }
    // The context is never opened: it only describes the stream to the parser.
    parserCodecContext->flags |= AV_CODEC_FLAG_LOW_DELAY;
    parserCodecContext->width = frameSize.width();
    parserCodecContext->height = frameSize.height();
    parserCodecContext->pix_fmt = AV_PIX_FMT_YUV420P;

    parser = av_parser_init(AV_CODEC_ID_H264);
    if (!parser) {
        qCritical("Could not initialize parser");
        goto cleanup;
    }
    // Every payload is one whole frame.
    parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;

    packet = av_packet_alloc();
    if (!packet) {
        qCritical("OOM");
        goto cleanup;
    }

    while (!stopFlag.load()) {
        if (!receivePacket(packet))
            break;
        const bool pushed = pushPacket(packet);
        av_packet_unref(packet);
        if (!pushed)
            break;
    }
    qCDebug(lcStream, "End of frames");
    av_packet_free(&pendingConfig);
    av_packet_free(&packet);

cleanup:
    if (parser) {
        av_parser_close(parser);
        parser = nullptr;
    }
    avcodec_free_context(&parserCodecContext);
    if (socket) {
        socket->close();
        if (socket)
            delete socket.data();
        socket.clear();
    }
    emit onStreamStop();
}

bool Demuxer::receivePacket(AVPacket *packet)
{
    VideoSocket *videoSocket = socket.data();
    if (!videoSocket)
        return false;
    return readPacket(
        [this, videoSocket](uchar *buffer, int length) {
            return videoSocket->recvData(buffer, length, &stopFlag);
        },
        packet);
}

bool Demuxer::readPacket(const ReadExactly &read, AVPacket *packet)
{
    uchar header[headerBytes];
    if (read(header, headerBytes) < headerBytes)
        return false;

    const quint64 ptsAndFlags = qFromBigEndian<quint64>(header);
    const quint32 length = qFromBigEndian<quint32>(header + 8);
    if (length > maxPacketBytes) {
        qCritical("Video packet of %u bytes exceeds the limit of %u bytes", length, maxPacketBytes);
        return false;
    }
    if (av_new_packet(packet, int(length)) != 0) {
        qCritical("Could not allocate packet");
        return false;
    }
    const qint64 received = read(packet->data, int(length));
    if (received < 0 || quint64(received) < length) {
        av_packet_unref(packet);
        return false;
    }

    packet->pts = (ptsAndFlags & configFlag) ? AV_NOPTS_VALUE : qint64(ptsAndFlags & ptsMask);
    packet->dts = packet->pts;
    if (ptsAndFlags & keyFrameFlag)
        packet->flags |= AV_PKT_FLAG_KEY;
    return true;
}

bool Demuxer::pushPacket(AVPacket *packet)
{
    const bool isConfig = packet->pts == AV_NOPTS_VALUE;

    if (pendingConfig) {
        const int offset = pendingConfig->size;
        // The joined packet obeys the same limit as a single one, so that a peer cannot grow
        // it without end by sending configuration packets only.
        if (quint64(offset) + quint64(packet->size) > maxPacketBytes) {
            qCritical("Configuration of %llu bytes exceeds the limit of %u bytes",
                      static_cast<unsigned long long>(quint64(offset) + quint64(packet->size)),
                      maxPacketBytes);
            return false;
        }
        if (av_grow_packet(pendingConfig, packet->size) != 0) {
            qCritical("Could not grow packet");
            return false;
        }
        if (packet->size > 0)
            std::memcpy(pendingConfig->data + offset, packet->data, size_t(packet->size));
    } else if (isConfig) {
        pendingConfig = av_packet_alloc();
        if (!pendingConfig || av_new_packet(pendingConfig, packet->size) != 0) {
            av_packet_free(&pendingConfig);
            qCritical("Could not create packet");
            return false;
        }
        if (packet->size > 0)
            std::memcpy(pendingConfig->data, packet->data, size_t(packet->size));
    }

    if (isConfig) {
        // Kept pending: the configuration travels with the next media packet.
        emit getConfigFrame(packet);
        return true;
    }

    AVPacket *processed = packet;
    if (pendingConfig) {
        pendingConfig->pts = packet->pts;
        pendingConfig->dts = packet->dts;
        pendingConfig->flags = packet->flags;
        processed = pendingConfig;
    }

    uint8_t *parsedData = nullptr;
    int parsedSize = 0;
    av_parser_parse2(parser, parserCodecContext, &parsedData, &parsedSize, processed->data,
                     processed->size, AV_NOPTS_VALUE, AV_NOPTS_VALUE, -1);
    if (parser->key_frame == 1)
        processed->flags |= AV_PKT_FLAG_KEY;

    processed->dts = processed->pts;
    emit getFrame(processed);

    av_packet_free(&pendingConfig);
    return true;
}

} // namespace lmc
