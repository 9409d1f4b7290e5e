#pragma once

#include "core/stream/fpscounter.h"

#include <QMutex>
#include <QObject>
#include <QSize>
#include <QWaitCondition>

#include <atomic>
#include <functional>

extern "C" {
#include <libavutil/frame.h>
}

namespace lmc {

// The hand-over point between the decoder (writing pictures on the demuxer thread) and the
// delivery on the GUI thread: a double buffer of one frame being decoded into and one holding
// the latest finished picture. Normally a new picture replaces one nobody took; in the
// render-expired-frames mode the decoder waits until the previous picture was taken.
class VideoBuffer : public QObject
{
    Q_OBJECT
public:
    // Receives a capture: width x height pixels of 32-bit RGB (B, G, R, A bytes on
    // little-endian machines), lines of width * 4 bytes, valid only during the call.
    using CaptureCallback = std::function<void(int width, int height, uchar *rgb32)>;

    explicit VideoBuffer(QObject *parent = nullptr);
    ~VideoBuffer() override;

    // Allocates both frames and starts the counter; false (and no frames) when out of memory.
    bool init();
    // Frees both frames and stops the counter.
    void deInit();

    // The buffer's mutex, for callers that take a picture and reference it in one step.
    void lock();
    void unlock();

    // The frame the decoder writes into; only the decoder's thread touches it.
    AVFrame *decodingFrame();
    // Hands the picture in decodingFrame() over. `previousFrameSkipped` tells whether the
    // picture it replaced was never taken.
    void offerDecodedFrame(bool &previousFrameSkipped);
    // Takes the current picture; the caller holds the lock.
    AVFrame *consumeRenderedFrame();
    // Whether the current picture was taken; the caller holds the lock.
    bool isRenderedFrameConsumed() const;

    // Releases a decoder waiting in the render-expired-frames mode, for good.
    void interrupt();
    void setRenderExpiredFrames(bool on);

    // The size of the current picture: 0 x 0 before the first one, invalid once the frames
    // were handed out with takeFrames().
    QSize frameSize();
    // Hands both frames to the caller, who frees them; the buffer keeps none.
    void takeFrames(AVFrame *&decoding, AVFrame *&rendering);

    // Converts the current picture to 32-bit RGB and hands it to `callback`, outside the lock.
    // Nothing happens for an empty callback, without a picture, or when the conversion fails.
    void capture(const CaptureCallback &callback);

signals:
    void updateFPS(uint fps);

private:
    AVFrame *decoding = nullptr;
    AVFrame *rendering = nullptr;
    QMutex mutex;
    bool renderingFrameConsumed = true;
    FpsCounter fpsCounter;
    std::atomic<bool> renderExpiredFrames {false};
    QWaitCondition renderingFrameConsumedCondition;
    bool interrupted = false;
};

} // namespace lmc
