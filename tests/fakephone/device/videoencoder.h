#pragma once

#include "tests/fakephone/pattern/framepattern.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace fakephone {

// Encodes the test pattern live as H.264 (libx264: baseline, yuv420p, no B-frames, zero
// latency), one access unit per picture, with the parameter sets kept apart as the
// configuration data.
class VideoEncoder
{
public:
    struct Packet
    {
        QByteArray data;
        bool key = false;
    };

    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder &) = delete;
    VideoEncoder &operator=(const VideoEncoder &) = delete;

    bool open(const QSize &size, int framesPerSecond, int bitRate, QString *error);
    // SPS and PPS in Annex B form.
    QByteArray configData() const { return m_config; }
    bool encode(const FramePatternCode &code, qint64 ptsUs, QVector<Packet> *packets,
                QString *error);

private:
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    QByteArray m_config;
};

} // namespace fakephone
