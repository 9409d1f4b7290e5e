#include "framepacer.h"

#include "fakedevice.h"
#include "yuvtestframe.h"

FramePacer::FramePacer(QObject *parent)
    : QObject(parent)
{
    timer.setInterval(kTickMs);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &FramePacer::tick);
}

void FramePacer::addSource(FakeDevice *fake, FrameSource frames)
{
    Source source;
    source.fake = fake;
    source.frames = std::move(frames);
    source.phaseMs = int(sources.size()) * kTickMs;
    sources.append(source);
}

int FramePacer::intervalOf(const Source &source) const
{
    if (fixedIntervalMs > 0) {
        return fixedIntervalMs;
    }
    return source.fake ? source.fake->pacedIntervalMs : FakeDevice::kIdleIntervalMs;
}

void FramePacer::start()
{
    clock.start();
    lastPassMs = 0;
    delivered = 0;
    produced = 0;
    deliveryNs = 0;
    pacingPass();
    for (Source &source : sources) {
        source.dueMs = source.phaseMs % std::max(1, intervalOf(source));
    }
    timer.start();
}

void FramePacer::stop()
{
    timer.stop();
}

void FramePacer::pacingPass()
{
    for (Source &source : sources) {
        if (source.fake) {
            source.fake->runPacingPass();
        }
    }
}

void FramePacer::tick()
{
    const qint64 now = clock.elapsed();
    if (now - lastPassMs >= kPacingPassMs) {
        lastPassMs = now;
        pacingPass();
    }
    for (Source &source : sources) {
        if (!source.fake || !source.fake->framesWanted || now < source.dueMs) {
            continue;
        }
        const int interval = std::max(1, intervalOf(source));
        // Keep the phase: the next frame is due one interval after this one was, unless the
        // pacer fell behind by more than an interval.
        source.dueMs += interval;
        if (source.dueMs <= now) {
            source.dueMs = now + interval;
        }
        const YuvTestFrame &frame = source.frames(source.nextFrame++);
        QElapsedTimer handing;
        handing.start();
        delivered += source.fake->deliverFrame(frame);
        deliveryNs += handing.nsecsElapsed();
        ++produced;
    }
}
