#pragma once

// Real H.264 for the stream tests and the benchmark: encodes a short clip of a synthetic
// pattern with libx264 the way a phone's encoder streams (baseline, no B-frames, one slice per
// frame, parameter sets sent apart from the frames) and frames it with the 12-byte video
// packet headers.

#include <QByteArray>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVector>

struct H264Packet
{
    QByteArray data;
    qint64 pts = 0;
    bool key = false;
};

enum class ClipPattern {
    // Moving vertical bars under a top band whose luma tells the frame's index.
    MovingBars,
    // Four fixed blocks of the colours blockColours() returns.
    ColourBlocks,
    // New random pixels every frame: expensive to decode.
    Noise,
};

struct ClipOptions
{
    QSize size {320, 640};
    int frames = 30;
    ClipPattern pattern = ClipPattern::MovingBars;
    // Frames between key frames.
    int keyInterval = 1000;
    qint64 bitRate = 4000000;
};

struct H264Clip
{
    QSize size;
    // Sequence and picture parameter sets, with start codes.
    QByteArray config;
    QVector<H264Packet> packets;
    QString error;

    bool isValid() const { return error.isEmpty() && !config.isEmpty() && !packets.isEmpty(); }
    // The parameter sets and every packet, back to back, as a raw H.264 stream.
    QByteArray elementaryStream() const;
    // The configuration packet, then every media packet, each behind its 12-byte header.
    QByteArray framedStream() const;
    // The configuration split into its NAL units (start codes kept).
    QVector<QByteArray> configUnits() const;
};

H264Clip encodeClip(const ClipOptions &options);

// The 12-byte header: flags-and-pts word, then the payload length, both big-endian.
QByteArray videoFrameHeader(bool config, bool key, quint64 pts, quint32 length);
QByteArray videoFrame(bool config, bool key, quint64 pts, const QByteArray &payload);

// The top band's luma tells the index of a MovingBars frame, modulo a small number of bands:
// movingBarsIndex() of the frame's index, or -1 when unreadable.
int movingBarsIndex(int frameIndex);
int movingBarsIndexFromLuma(int luma);
// Height of that band in rows.
constexpr int movingBarsBandRows = 32;

// The ColourBlocks colours, left to right then top to bottom in a 2 x 2 grid.
QVector<QRgb> blockColours();
