#include "h264clip.h"

#include <QtEndian>

#include <random>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace {

constexpr int indexBands = 28;
constexpr int indexLumaStep = 8;
constexpr int indexLumaBase = 16;

struct Yuv
{
    int y, u, v;
};

// Limited-range BT.601, the conversion the scaler assumes by default.
Yuv toYuv(QRgb rgb)
{
    const double r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    return {int(16.5 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0),
            int(128.5 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0),
            int(128.5 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0)};
}

void fillFrame(AVFrame *frame, ClipPattern pattern, int index, std::mt19937 &random)
{
    const int width = frame->width;
    const int height = frame->height;
    switch (pattern) {
    case ClipPattern::MovingBars:
        for (int y = 0; y < height; ++y) {
            uint8_t *row = frame->data[0] + y * frame->linesize[0];
            for (int x = 0; x < width; ++x) {
                if (y < movingBarsBandRows)
                    row[x] = uint8_t(indexLumaBase + indexLumaStep * (index % indexBands));
                else
                    row[x] = uint8_t(((x + index * 4) / 24) % 2 ? 200 : 40 + (y % 64));
            }
        }
        for (int plane = 1; plane < 3; ++plane) {
            for (int y = 0; y < height / 2; ++y) {
                uint8_t *row = frame->data[plane] + y * frame->linesize[plane];
                for (int x = 0; x < width / 2; ++x)
                    row[x] = y * 2 < movingBarsBandRows ? 128 : uint8_t(64 + (x + y + index) % 128);
            }
        }
        break;
    case ClipPattern::ColourBlocks: {
        const QVector<QRgb> colours = blockColours();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Yuv c = toYuv(colours[(y * 2 / height) * 2 + x * 2 / width]);
                frame->data[0][y * frame->linesize[0] + x] = uint8_t(c.y);
                if (x % 2 == 0 && y % 2 == 0) {
                    frame->data[1][y / 2 * frame->linesize[1] + x / 2] = uint8_t(c.u);
                    frame->data[2][y / 2 * frame->linesize[2] + x / 2] = uint8_t(c.v);
                }
            }
        }
        break;
    }
    case ClipPattern::Noise:
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? height : height / 2;
            const int columns = plane == 0 ? width : width / 2;
            for (int y = 0; y < rows; ++y) {
                uint8_t *row = frame->data[plane] + y * frame->linesize[plane];
                for (int x = 0; x < columns; ++x)
                    row[x] = uint8_t(random() & 0xff);
            }
        }
        break;
    }
}

QString ffmpegError(const char *what, int code)
{
    char text[128] = {};
    av_strerror(code, text, sizeof text - 1);
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QLatin1String(text));
}

} // namespace

QByteArray H264Clip::elementaryStream() const
{
    QByteArray stream = config;
    for (const H264Packet &packet : packets)
        stream += packet.data;
    return stream;
}

QByteArray H264Clip::framedStream() const
{
    QByteArray stream = videoFrame(true, false, 0, config);
    for (const H264Packet &packet : packets)
        stream += videoFrame(false, packet.key, quint64(packet.pts), packet.data);
    return stream;
}

QVector<QByteArray> H264Clip::configUnits() const
{
    static const QByteArray startCode("\x00\x00\x00\x01", 4);
    QVector<QByteArray> units;
    int start = config.indexOf(startCode);
    while (start >= 0) {
        const int next = config.indexOf(startCode, start + startCode.size());
        units.append(config.mid(start, next < 0 ? -1 : next - start));
        start = next;
    }
    return units;
}

H264Clip encodeClip(const ClipOptions &options)
{
    H264Clip clip;
    clip.size = options.size;
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        clip.error = QStringLiteral("libx264 encoder not available");
        return clip;
    }
    AVCodecContext *context = avcodec_alloc_context3(codec);
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    std::mt19937 random(1234);

    context->width = options.size.width();
    context->height = options.size.height();
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = {1, 60};
    context->framerate = {60, 1};
    context->gop_size = options.keyInterval;
    context->max_b_frames = 0;
    context->bit_rate = options.bitRate;
    context->thread_count = 1;
    // Parameter sets go to the extradata, as the phone sends them in a packet of their own.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(context->priv_data, "tune", "zerolatency", 0);
    av_opt_set(context->priv_data, "profile", "baseline", 0);
    av_opt_set(context->priv_data, "x264-params", "scenecut=0:slices=1", 0);

    int result = avcodec_open2(context, codec, nullptr);
    if (result < 0) {
        clip.error = ffmpegError("open encoder", result);
    } else {
        clip.config =
            QByteArray(reinterpret_cast<const char *>(context->extradata), context->extradata_size);
        frame->width = context->width;
        frame->height = context->height;
        frame->format = context->pix_fmt;
        result = av_frame_get_buffer(frame, 0);
        if (result < 0)
            clip.error = ffmpegError("frame buffer", result);
    }

    auto collect = [&]() {
        while (avcodec_receive_packet(context, packet) == 0) {
            H264Packet out;
            out.data = QByteArray(reinterpret_cast<const char *>(packet->data), packet->size);
            // Microseconds, as the phone stamps its frames.
            out.pts = packet->pts * 1000000 / 60;
            out.key = packet->flags & AV_PKT_FLAG_KEY;
            clip.packets.append(out);
            av_packet_unref(packet);
        }
    };

    for (int i = 0; clip.error.isEmpty() && i < options.frames; ++i) {
        av_frame_make_writable(frame);
        fillFrame(frame, options.pattern, i, random);
        frame->pts = i;
        result = avcodec_send_frame(context, frame);
        if (result < 0)
            clip.error = ffmpegError("encode", result);
        collect();
    }
    if (clip.error.isEmpty()) {
        avcodec_send_frame(context, nullptr);
        collect();
    }

    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return clip;
}

QByteArray videoFrameHeader(bool config, bool key, quint64 pts, quint32 length)
{
    quint64 word = pts & ((quint64(1) << 62) - 1);
    if (config)
        word |= quint64(1) << 63;
    if (key)
        word |= quint64(1) << 62;
    QByteArray header(12, '\0');
    qToBigEndian(word, header.data());
    qToBigEndian(length, header.data() + 8);
    return header;
}

QByteArray videoFrame(bool config, bool key, quint64 pts, const QByteArray &payload)
{
    return videoFrameHeader(config, key, pts, quint32(payload.size())) + payload;
}

int movingBarsIndex(int frameIndex)
{
    return frameIndex % indexBands;
}

int movingBarsIndexFromLuma(int luma)
{
    const int index = (luma - indexLumaBase + indexLumaStep / 2) / indexLumaStep;
    return index >= 0 && index < indexBands ? index : -1;
}

QVector<QRgb> blockColours()
{
    return {qRgb(200, 40, 40), qRgb(40, 190, 60), qRgb(50, 60, 210), qRgb(220, 220, 220)};
}
