#include "core/stream/decoder.h"

#include "core/stream/streamlog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace lmc {

namespace {

// The pacing shared by all decoders; touched on the GUI thread only.
struct Pacing
{
    std::vector<Decoder *> decoders;
    QPointer<QTimer> timer;
    QElapsedTimer clock;
    Decoder::PacingClock injectedClock;
    int cursor = 0;

    qint64 nowMs() const { return injectedClock ? injectedClock() : clock.elapsed(); }
};

Pacing &pacing()
{
    static Pacing state;
    return state;
}

constexpr int errorTextBytes = 255;

} // namespace

CodecReleaseTask::CodecReleaseTask(AVCodecContext *codecContext, bool codecOpened,
                                   AVFrame *decoding, AVFrame *rendering, AVFrame *delivery,
                                   std::shared_ptr<DecoderCodecRelease> releaseRecord)
    : context(codecContext)
    , opened(codecOpened)
    , frames {decoding, rendering, delivery}
    , record(std::move(releaseRecord))
{
    setAutoDelete(true);
}

void CodecReleaseTask::run()
{
    // Freeing the context also closes it when it was opened.
    Q_UNUSED(opened)
    avcodec_free_context(&context);
    for (AVFrame *&frame : frames)
        av_frame_free(&frame);
    if (record) {
        record->done.store(true);
        record->finished.release();
    }
}

Decoder::Decoder(FrameCallback callback, QObject *parent)
    : QObject(parent)
    , frameCallback(std::move(callback))
{
    buffer = new VideoBuffer();
    buffer->init();
    deliveryFrame = av_frame_alloc();

    Pacing &state = pacing();
    state.decoders.push_back(this);
    if (!state.timer && QCoreApplication::instance()) {
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(pacingTickMs);
        connect(timer, &QTimer::timeout, &Decoder::paceFrames);
        state.timer = timer;
        state.clock.start();
        timer->start();
    }

    connect(this, &Decoder::newFrame, this, &Decoder::onNewFrame, Qt::QueuedConnection);
    connect(buffer, &VideoBuffer::updateFPS, this, &Decoder::updateFPS);
    // The codec opens with the first packet, on the pushing thread: its allocations grow the
    // heap, which under a mass start waits for the address space that every other thread of
    // the process is faulting pages into, and must not happen on the GUI thread.
}

Decoder::~Decoder()
{
    leavePacing();
    if (release && !release->done.load())
        release->finished.acquire();
    av_frame_free(&deliveryFrame);
    clearBacklog();
    // Normally close() or the release freed it already.
    avcodec_free_context(&codecContext);
    buffer->deInit();
    delete buffer;
}

bool Decoder::open()
{
    if (closing.load() || release)
        return false;
    if (codecOpened)
        return true;
    return openCodec();
}

bool Decoder::openCodec()
{
    // A codec that failed once is not tried again with every packet.
    codecOpenFailed = true;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec) {
        qCritical("H.264 decoder not found");
        return false;
    }
    codecContext = avcodec_alloc_context3(codec);
    if (!codecContext) {
        qCritical("Could not allocate decoder context");
        return false;
    }
    // Phone encoders send one slice per frame, so slice threads gain nothing, and frame
    // threads would add a frame of delay each: one thread per phone.
    codecContext->thread_count = 1;
    if (avcodec_open2(codecContext, codec, nullptr) < 0) {
        qCritical("Could not open H.264 codec");
        // Freed at once, so that a later open starts from a fresh context.
        avcodec_free_context(&codecContext);
        return false;
    }
    codecOpened = true;
    codecOpenFailed = false;
    return true;
}

bool Decoder::push(AVPacket *packet)
{
    if (closing.load() || !packet || !buffer)
        return false;
    if (!codecContext && (codecOpenFailed || !openCodec()))
        return false;

    if (framesWanted.load() && backlog.empty()) {
        if (!decodePacket(packet, true))
            return false;
        return onReadIdle();
    }

    if (packet->flags & AV_PKT_FLAG_KEY) {
        // A key frame makes everything queued before it useless.
        if (!backlog.empty())
            avcodec_flush_buffers(codecContext);
        clearBacklog();
        if (!decodePacket(packet, true))
            return false;
        return onReadIdle();
    }

    while (!backlog.empty()
           && (int(backlog.size()) >= maxBacklogPackets
               || packet->size > maxBacklogBytes - backlogByteSum)) {
        if (!drainBacklog(1))
            return false;
    }

    if (packet->size > maxBacklogBytes)
        return decodePacket(packet, true);

    AVPacket *clone = av_packet_clone(packet);
    if (!clone)
        return false;
    backlog.push_back(clone);
    backlogByteSum += clone->size;
    return onReadIdle();
}

bool Decoder::onReadIdle()
{
    if (closing.load())
        return false;

    captureLatched = captureRequested.exchange(false) || captureLatched;
    if (!framesWanted.load() && !captureLatched)
        return true;

    if (!drainBacklog(drainStepPackets))
        return false;
    if (!backlog.empty())
        return true;

    const bool refresh = refreshRequested.exchange(false);
    if (captureLatched)
        captureArmed.store(true);
    if ((refresh || captureLatched) && !closing.load()) {
        forceDelivery.store(true);
        scheduleDelivery();
    }
    captureLatched = false;
    return true;
}

void Decoder::setFramesWanted(bool wanted)
{
    const bool previous = framesWanted.exchange(wanted);
    if (previous || !wanted)
        return;
    refreshRequested.store(true);
    if (!closing.load()) {
        forceDelivery.store(true);
        scheduleDelivery();
    }
}

void Decoder::setMinFrameInterval(int intervalMs)
{
    minFrameIntervalMs.store(std::max(0, intervalMs));
}

int Decoder::minFrameInterval() const
{
    return minFrameIntervalMs.load();
}

void Decoder::setRenderExpiredFrames(bool on)
{
    if (buffer)
        buffer->setRenderExpiredFrames(on);
}

void Decoder::forceFrameDelivery()
{
    if (closing.load())
        return;
    forceDelivery.store(true);
    scheduleDelivery();
}

void Decoder::queueCapture(VideoBuffer::CaptureCallback callback)
{
    if (closing.load() || !buffer || !callback)
        return;
    pendingCaptures.push_back(std::move(callback));
    captureRequested.store(true);
}

QSize Decoder::frameSize()
{
    return buffer ? buffer->frameSize() : QSize();
}

void Decoder::interruptBuffer()
{
    if (buffer)
        buffer->interrupt();
}

bool Decoder::isClosing() const
{
    return closing.load();
}

void Decoder::close()
{
    if (release && !release->done.load())
        release->finished.acquire();
    clearBacklog();
    interruptBuffer();
    if (codecContext) {
        // Freeing the context also closes it when it was opened.
        avcodec_free_context(&codecContext);
        codecOpened = false;
    }
}

bool Decoder::releaseForShutdown()
{
    closing.store(true);
    if (deliveryDepth != 0)
        return false;

    if (release) {
        if (!release->done.load())
            return false;
        if (framesReleased)
            return true;
        release.reset();
    }

    auto record = std::make_shared<DecoderCodecRelease>();
    AVFrame *decoding = nullptr;
    AVFrame *rendering = nullptr;
    buffer->takeFrames(decoding, rendering);
    auto *task =
        new CodecReleaseTask(codecContext, codecOpened, decoding, rendering, deliveryFrame, record);
    deliveryFrame = nullptr;
    framesReleased = true;
    pendingCaptures.clear();
    captureRequested.store(false);
    captureArmed.store(false);
    deliveryDue.store(false);
    forceDelivery.store(false);
    leavePacing();

    codecContext = nullptr;
    codecOpened = false;
    release = record;
    releasePool()->start(task);
    return false;
}

int Decoder::backlogPackets() const
{
    return int(backlog.size());
}

int Decoder::backlogBytes() const
{
    return backlogByteSum;
}

QThreadPool *Decoder::releasePool()
{
    static QThreadPool *pool = [] {
        static QThreadPool instance;
        instance.setMaxThreadCount(releasePoolThreads);
        return &instance;
    }();
    return pool;
}

void Decoder::onNewFrame()
{
    if (closing.load())
        return;
    struct DepthGuard
    {
        int &depth;
        explicit DepthGuard(int &d)
            : depth(d)
        {
            ++depth;
        }
        ~DepthGuard() { --depth; }
    } guard(deliveryDepth);

    if (!frameCallback || !deliveryFrame)
        return;

    av_frame_unref(deliveryFrame);
    buffer->lock();
    const bool forced = forceDelivery.exchange(false);
    if (!buffer->isRenderedFrameConsumed() || forced) {
        AVFrame *picture = buffer->consumeRenderedFrame();
        if (picture && picture->width > 0 && picture->height > 0)
            av_frame_ref(deliveryFrame, picture);
    }
    buffer->unlock();

    if (deliveryFrame->width > 0 && deliveryFrame->height > 0) {
        frameCallback(deliveryFrame->width, deliveryFrame->height, deliveryFrame->data[0],
                      deliveryFrame->data[1], deliveryFrame->data[2], deliveryFrame->linesize[0],
                      deliveryFrame->linesize[1], deliveryFrame->linesize[2]);
    }
    av_frame_unref(deliveryFrame);

    if (captureArmed.exchange(false)) {
        std::vector<VideoBuffer::CaptureCallback> callbacks;
        callbacks.swap(pendingCaptures);
        if (!buffer->frameSize().isEmpty()) {
            for (const auto &callback : callbacks) {
                if (closing.load())
                    break;
                buffer->capture(callback);
            }
        }
    }
}

void Decoder::setPacingClock(PacingClock clock)
{
    pacing().injectedClock = std::move(clock);
}

qint64 Decoder::nextDeliveryBaseMs(qint64 lastMs, qint64 nowMs, int intervalMs)
{
    // The schedule moves by the interval, but never lags more than a tick behind the delivery:
    // the next gap is then at least the interval less a tick, the rate never exceeds one
    // delivery per interval, and a late tick costs no more than its lateness beyond a tick.
    const qint64 dueMs = lastMs + intervalMs;
    return std::max(dueMs, nowMs - pacingTickMs);
}

void Decoder::paceFrames()
{
    QElapsedTimer tick;
    tick.start();
    Pacing &state = pacing();
    const qint64 nowMs = state.nowMs();

    const int count = int(state.decoders.size());
    for (int i = 0; i < count && !state.decoders.empty(); ++i) {
        if (state.cursor >= int(state.decoders.size()))
            state.cursor = 0;
        Decoder *decoder = state.decoders[size_t(state.cursor)];
        ++state.cursor;

        const int intervalMs = decoder->minFrameIntervalMs.load();
        if (intervalMs <= 0 || nowMs - decoder->lastDeliveryMs < intervalMs)
            continue;
        if (!decoder->deliveryDue.exchange(false))
            continue;
        decoder->lastDeliveryMs = nextDeliveryBaseMs(decoder->lastDeliveryMs, nowMs, intervalMs);
        decoder->onNewFrame();
        if (tick.elapsed() >= pacingTickBudgetMs)
            break;
    }
}

bool Decoder::decodePacket(AVPacket *packet, bool offer)
{
    if (!codecContext || !buffer)
        return false;

    int result = avcodec_send_packet(codecContext, packet);
    if (result < 0) {
        char errorText[errorTextBytes] = {};
        av_strerror(result, errorText, errorTextBytes - 1);
        qCDebug(lcStream) << "video packet size" << packet->size;
        qCritical("Could not send video packet: %s", errorText);
        return false;
    }

    AVFrame *frame = buffer->decodingFrame();
    if (!frame)
        return false;
    result = avcodec_receive_frame(codecContext, frame);
    if (result == AVERROR(EAGAIN))
        return true;
    if (result != 0) {
        qCritical("Could not receive video frame: %d", result);
        return false;
    }

    if (offer) {
        bool previousSkipped = false;
        buffer->offerDecodedFrame(previousSkipped);
        // An untaken picture means a delivery is already pending.
        if (!previousSkipped)
            scheduleDelivery();
    }
    return true;
}

bool Decoder::drainBacklog(int maxPackets)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    for (int i = 0; i < maxPackets && !backlog.empty(); ++i) {
        AVPacket *packet = backlog.front();
        backlog.pop_front();
        backlogByteSum -= packet->size;
        const bool ok = decodePacket(packet, backlog.empty());
        av_packet_free(&packet);
        if (!ok) {
            clearBacklog();
            return false;
        }
        if (i >= 1 && stopwatch.elapsed() >= drainStepBudgetMs)
            break;
    }
    return true;
}

void Decoder::clearBacklog()
{
    for (AVPacket *&packet : backlog)
        av_packet_free(&packet);
    backlog.clear();
    backlogByteSum = 0;
}

void Decoder::scheduleDelivery()
{
    if (minFrameIntervalMs.load() == 0)
        emit newFrame();
    else
        deliveryDue.store(true);
}

void Decoder::leavePacing()
{
    auto &decoders = pacing().decoders;
    decoders.erase(std::remove(decoders.begin(), decoders.end(), this), decoders.end());
}

} // namespace lmc
