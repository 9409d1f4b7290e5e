#include "tests/fakephone/device/sharedloops.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent>

namespace fakephone {

namespace {

struct LoopKey
{
    QSize size;
    int look = 0;
    int bitRate = 0;

    bool operator==(const LoopKey &other) const
    {
        return size == other.size && look == other.look && bitRate == other.bitRate;
    }
};

uint qHash(const LoopKey &key, uint seed = 0)
{
    return ::qHash(key.size.width(), seed) ^ ::qHash(key.size.height() * 31 + key.look, seed)
        ^ ::qHash(key.bitRate, seed);
}

struct LoopCache
{
    QMutex mutex;
    QHash<LoopKey, QFuture<EncodedLoopPointer>> loops;

    // Drops finished loops that only the cache still holds; true when there is room.
    bool makeRoom()
    {
        for (auto it = loops.begin();
             it != loops.end() && loops.size() >= SharedLoops::kMaxCachedLoops;) {
            if (it->isFinished() && it->result().use_count() == 1) {
                it = loops.erase(it);
            } else {
                ++it;
            }
        }
        return loops.size() < SharedLoops::kMaxCachedLoops;
    }
};

LoopCache &cache()
{
    static LoopCache instance;
    return instance;
}

} // namespace

EncodedLoop SharedLoops::encode(const QSize &size, int look, int bitRate)
{
    EncodedLoop loop;
    loop.size = size;
    loop.look = look;
    loop.bitRate = bitRate;
    VideoEncoder encoder;
    encoder.setLook(look);
    if (!encoder.open(size, EncodedLoop::kFramesPerSecond, bitRate, &loop.error,
                      EncodedLoop::kKeyFrameInterval)) {
        return loop;
    }
    loop.config = encoder.configData();
    QVector<VideoEncoder::Packet> packets;
    packets.reserve(EncodedLoop::kFrames);
    constexpr qint64 kFrameUs = 1000000 / EncodedLoop::kFramesPerSecond;
    for (int i = 0; i < EncodedLoop::kFrames; ++i) {
        FramePatternCode code;
        code.frameNumber = static_cast<quint32>(i);
        code.loopFrames = EncodedLoop::kFrames;
        if (!encoder.encode(code, i * kFrameUs, &packets, &loop.error)) {
            return loop;
        }
    }
    if (!encoder.flush(&packets, &loop.error)) {
        return loop;
    }
    if (packets.size() != EncodedLoop::kFrames) {
        loop.error = QStringLiteral("the encoder gave %1 access units for %2 pictures")
                         .arg(packets.size())
                         .arg(EncodedLoop::kFrames);
        return loop;
    }
    for (int i = 0; i < packets.size(); ++i) {
        if (packets[i].key != (i % EncodedLoop::kKeyFrameInterval == 0)) {
            loop.error =
                QStringLiteral("picture %1 of the loop is %2 key frame")
                    .arg(i)
                    .arg(packets[i].key ? QStringLiteral("an unplanned") : QStringLiteral("not a"));
            return loop;
        }
    }
    loop.packets = packets;
    return loop;
}

QFuture<EncodedLoopPointer> SharedLoops::loop(const QSize &size, int look, int bitRate)
{
    const auto run = [size, look, bitRate] {
        return EncodedLoopPointer(std::make_shared<const EncodedLoop>(encode(size, look, bitRate)));
    };
    LoopCache &loops = cache();
    QMutexLocker locker(&loops.mutex);
    const LoopKey key {size, look, bitRate};
    const auto found = loops.loops.constFind(key);
    if (found != loops.loops.constEnd()) {
        return *found;
    }
    QFuture<EncodedLoopPointer> future = QtConcurrent::run(run);
    if (loops.makeRoom()) {
        loops.loops.insert(key, future);
    }
    return future;
}

} // namespace fakephone
