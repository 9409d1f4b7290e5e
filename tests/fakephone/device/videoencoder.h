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

    // keyFrameInterval: frames from one key frame to the next; 0 for the real server's ten
    // seconds.
    bool open(const QSize &size, int framesPerSecond, int bitRate, QString *error,
              int keyFrameInterval = 0);
    // The tint of the pictures painted from now on (FramePattern::kLooks).
    void setLook(int look) { m_look = look; }
    // SPS and PPS in Annex B form.
    QByteArray configData() const { return m_config; }
    bool encode(const FramePatternCode &code, qint64 ptsUs, QVector<Packet> *packets,
                QString *error);
    // Takes whatever the encoder still holds.
    bool flush(QVector<Packet> *packets, QString *error);

private:
    bool drain(QVector<Packet> *packets, QString *error);

    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    QByteArray m_config;
    int m_look = 0;
};

} // namespace fakephone
