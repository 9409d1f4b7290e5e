#include "tests/fakephone/device/videoencoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

namespace fakephone {

namespace {

// Key frames every ten seconds, as the real server asks of its encoder.
constexpr int kKeyFrameIntervalSeconds = 10;

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

} // namespace

VideoEncoder::~VideoEncoder()
{
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_context);
}

bool VideoEncoder::open(const QSize &size, int framesPerSecond, int bitRate, QString *error,
                        int keyFrameInterval)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        *error = QStringLiteral("libx264 encoder not available");
        return false;
    }
    m_context = avcodec_alloc_context3(codec);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_context || !m_frame || !m_packet) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    m_context->width = size.width();
    m_context->height = size.height();
    m_context->pix_fmt = AV_PIX_FMT_YUV420P;
    m_context->time_base = AVRational {1, 1000000};
    m_context->framerate = AVRational {framesPerSecond, 1};
    m_context->gop_size =
        keyFrameInterval > 0 ? keyFrameInterval : framesPerSecond * kKeyFrameIntervalSeconds;
    m_context->max_b_frames = 0;
    m_context->bit_rate = bitRate;
    m_context->thread_count = 1;
    m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(m_context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(m_context->priv_data, "tune", "zerolatency", 0);
    av_opt_set(m_context->priv_data, "profile", "baseline", 0);
    // Key frames exactly where asked, never at a scene cut of their own.
    av_opt_set(m_context->priv_data, "x264-params", "scenecut=0:min-keyint=1", 0);
    const int opened = avcodec_open2(m_context, codec, nullptr);
    if (opened < 0) {
        *error = QStringLiteral("cannot open libx264: %1").arg(avError(opened));
        return false;
    }
    if (m_context->extradata && m_context->extradata_size > 0) {
        m_config = QByteArray(reinterpret_cast<const char *>(m_context->extradata),
                              m_context->extradata_size);
    }
    m_frame->format = AV_PIX_FMT_YUV420P;
    m_frame->width = size.width();
    m_frame->height = size.height();
    const int allocated = av_frame_get_buffer(m_frame, 0);
    if (allocated < 0) {
        *error = QStringLiteral("cannot allocate a picture: %1").arg(avError(allocated));
        return false;
    }
    return true;
}

bool VideoEncoder::encode(const FramePatternCode &code, qint64 ptsUs, QVector<Packet> *packets,
                          QString *error)
{
    const int writable = av_frame_make_writable(m_frame);
    if (writable < 0) {
        *error = avError(writable);
        return false;
    }
    FramePattern::paint(m_frame->data[0], m_frame->linesize[0], m_frame->data[1],
                        m_frame->linesize[1], m_frame->data[2], m_frame->linesize[2],
                        m_frame->width, m_frame->height, code, m_look);
    m_frame->pts = ptsUs;
    int result = avcodec_send_frame(m_context, m_frame);
    if (result < 0) {
        *error = QStringLiteral("encoder refused a picture: %1").arg(avError(result));
        return false;
    }
    return drain(packets, error);
}

bool VideoEncoder::flush(QVector<Packet> *packets, QString *error)
{
    const int result = avcodec_send_frame(m_context, nullptr);
    if (result < 0 && result != AVERROR_EOF) {
        *error = QStringLiteral("encoder refused to flush: %1").arg(avError(result));
        return false;
    }
    return drain(packets, error);
}

bool VideoEncoder::drain(QVector<Packet> *packets, QString *error)
{
    for (;;) {
        const int result = avcodec_receive_packet(m_context, m_packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            return true;
        }
        if (result < 0) {
            *error = QStringLiteral("encoder failed: %1").arg(avError(result));
            return false;
        }
        Packet packet;
        packet.data = QByteArray(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        packet.key = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
        packets->append(packet);
        av_packet_unref(m_packet);
    }
}

} // namespace fakephone
