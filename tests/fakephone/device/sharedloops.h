#pragma once

#include "tests/fakephone/device/videoencoder.h"

#include <QFuture>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

namespace fakephone {

// A loop of test pictures encoded once and sent by every phone of the process that shows the
// same size and look at the same bit rate, each phone with its own timestamps and pacing.
// Picture i carries frame number i and the loop length (FramePattern), and every
// kKeyFrameInterval-th picture, the first among them, is a key frame, so a phone may start or
// restart the loop at its first picture after the configuration data.
struct EncodedLoop
{
    static constexpr int kFrames = 300;
    static constexpr int kKeyFrameInterval = 60;
    static constexpr int kFramesPerSecond = 30;

    QSize size;
    int look = 0;
    int bitRate = 0;
    QByteArray config; // SPS and PPS in Annex B form
    QVector<VideoEncoder::Packet> packets; // one access unit per picture, in order
    QString error; // set when the loop could not be encoded; then packets is empty

    bool isValid() const { return error.isEmpty() && packets.size() == kFrames; }
};

using EncodedLoopPointer = std::shared_ptr<const EncodedLoop>;

class SharedLoops
{
public:
    // Loops kept at most; beyond it, loops nobody sends any more make room, and when none
    // does, a new loop is encoded for its caller alone.
    static constexpr int kMaxCachedLoops = 64;

    // The loop of that kind. Every caller of the process gets the same future; the first one
    // starts encoding it on Qt's global thread pool.
    static QFuture<EncodedLoopPointer> loop(const QSize &size, int look, int bitRate);

    // Encodes a loop on the calling thread.
    static EncodedLoop encode(const QSize &size, int look, int bitRate);
};

} // namespace fakephone
