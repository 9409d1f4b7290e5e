#pragma once

#include "core/stream/videobuffer.h"

#include <QObject>
#include <QRunnable>
#include <QSemaphore>
#include <QSize>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

class QThreadPool;

namespace lmc {

// The state shared by a decoder and the pool task that frees its codec.
struct DecoderCodecRelease
{
    std::atomic<bool> done {false};
    QSemaphore finished;
};

// Frees one decoder's codec context and frames on the release pool.
class CodecReleaseTask : public QRunnable
{
public:
    CodecReleaseTask(AVCodecContext *context, bool opened, AVFrame *decoding, AVFrame *rendering,
                     AVFrame *delivery, std::shared_ptr<DecoderCodecRelease> record);
    void run() override;

private:
    AVCodecContext *context;
    bool opened;
    AVFrame *frames[3];
    std::shared_ptr<DecoderCodecRelease> record;
};

// Decodes one phone's H.264 packets into its frame buffer and delivers the pictures to the
// session's frame callback on the GUI thread.
//
// Packets arrive on the demuxer thread through push(). While nobody wants frames they wait in a
// bounded backlog that each key frame throws away. Deliveries with a minimum interval are paced
// by one process-wide timer shared by all decoders; with interval 0 every new picture is
// delivered through a queued call. At shutdown the codec is freed on a small thread pool that
// releaseForShutdown() polls, so no caller blocks on it.
class Decoder : public QObject
{
    Q_OBJECT
public:
    using FrameCallback =
        std::function<void(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                           int linesizeY, int linesizeU, int linesizeV)>;

    static constexpr int pacingTickMs = 10;
    // A tick stops after a delivery once it has used this long.
    static constexpr int pacingTickBudgetMs = 3;
    static constexpr int maxBacklogPackets = 300;
    static constexpr int maxBacklogBytes = 2 * 1024 * 1024;
    // One catch-up step decodes at most this many packets...
    static constexpr int drainStepPackets = 8;
    // ...and stops, once two are done, when it has used this long.
    static constexpr int drainStepBudgetMs = 2;
    static constexpr int releasePoolThreads = 2;
    // The first due picture of a paced decoder goes out at the first tick.
    static constexpr qint64 initialLastDeliveryMs = -1000;

    // The pacing clock in milliseconds; by default the one started with the pacing timer.
    using PacingClock = std::function<qint64()>;

    // Creates the frame buffer and joins the pacing. GUI thread. The codec opens with the first
    // packet pushed, on the pushing thread (or with open()).
    explicit Decoder(FrameCallback frameCallback, QObject *parent = nullptr);
    ~Decoder() override;

    // Opens the H.264 codec unless it is open; false when closing, after a release started,
    // or when the codec cannot be opened. Only while no packet is being pushed.
    bool open();

    // Demuxer thread: decodes or queues one packet (the caller keeps the packet), opening the
    // codec first when it is not open yet; false when it cannot be opened.
    bool push(AVPacket *packet);
    // Demuxer thread, after each push and whenever the socket is idle: catches up with the
    // backlog in small steps and runs requested refreshes and captures.
    bool onReadIdle();

    // Whether some observer wants frames; a change to true shows the last picture again at
    // once and a fresh one once the backlog is decoded.
    void setFramesWanted(bool wanted);
    // The interval between deliveries in ms, kept as a rate: at most one delivery per interval
    // on average, a single gap at most one pacing tick shorter; 0 delivers every picture at once.
    // Negative values are stored as 0.
    void setMinFrameInterval(int intervalMs);
    int minFrameInterval() const;
    void setRenderExpiredFrames(bool on);

    // Delivers the current picture again: at once when unpaced, at the next tick otherwise.
    void forceFrameDelivery();

    // Queues a screenshot of the next picture delivered once the backlog is empty.
    void queueCapture(VideoBuffer::CaptureCallback callback);

    QSize frameSize();
    // Wakes a decoder that waits for the renderer (render-expired-frames mode).
    void interruptBuffer();
    bool isClosing() const;

    // Frees the codec and the backlog. Only after the demuxer thread has ended.
    void close();
    // Starts freeing the codec and frames on the release pool; true once that finished.
    // Refuses (false) while a frame callback runs.
    bool releaseForShutdown();

    // Packets waiting in the backlog and their payload bytes; read on the pushing thread.
    int backlogPackets() const;
    int backlogBytes() const;

    // The pool on which codecs are freed, created on first use.
    static QThreadPool *releasePool();

    // Replaces the pacing clock (an empty one restores the default), so that pacing can be run
    // tick by tick on a clock of the caller's. GUI thread.
    static void setPacingClock(PacingClock clock);
    // One pacing tick, as the shared timer runs it every pacingTickMs: serves the decoders in
    // turn from the round-robin cursor and delivers each one's due picture, until the tick's
    // budget is used. GUI thread.
    static void paceFrames();
    // Where the interval of a paced decoder counts from after a delivery at nowMs. An interval
    // is a rate: the schedule advances by the interval from lastMs, so a delivery that came
    // within a tick of being due keeps it; a later one moves it up to one tick before nowMs, so
    // that no gap is more than a tick shorter than the interval.
    static qint64 nextDeliveryBaseMs(qint64 lastMs, qint64 nowMs, int intervalMs);

signals:
    void updateFPS(uint fps);
    void newFrame();

public slots:
    void onNewFrame();

private:
    bool openCodec();
    bool decodePacket(AVPacket *packet, bool offer);
    bool drainBacklog(int maxPackets);
    void clearBacklog();
    void scheduleDelivery();
    void leavePacing();

    VideoBuffer *buffer = nullptr;
    AVCodecContext *codecContext = nullptr;
    bool codecOpened = false;
    bool codecOpenFailed = false;
    std::shared_ptr<DecoderCodecRelease> release;
    std::atomic<bool> closing {false};
    bool framesReleased = false;
    int deliveryDepth = 0;
    std::atomic<bool> framesWanted {true};
    std::atomic<bool> refreshRequested {false};
    std::atomic<bool> forceDelivery {false};
    std::atomic<bool> captureRequested {false};
    std::atomic<bool> captureArmed {false};
    std::vector<VideoBuffer::CaptureCallback> pendingCaptures;
    std::deque<AVPacket *> backlog;
    int backlogByteSum = 0;
    bool captureLatched = false;
    std::atomic<int> minFrameIntervalMs {0};
    std::atomic<bool> deliveryDue {false};
    // Where the current interval counts from on the pacing clock; a delivery is due once the
    // interval has passed since.
    qint64 lastDeliveryMs = initialLastDeliveryMs;
    AVFrame *deliveryFrame = nullptr;
    FrameCallback frameCallback;
};

} // namespace lmc
