#include "core/stream/videobuffer.h"

#include "core/stream/avframeconvert.h"

#include <QMutexLocker>

#include <utility>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

namespace lmc {

VideoBuffer::VideoBuffer(QObject *parent)
    : QObject(parent)
{
    connect(&fpsCounter, &FpsCounter::updateFPS, this, &VideoBuffer::updateFPS);
}

VideoBuffer::~VideoBuffer()
{
    deInit();
}

bool VideoBuffer::init()
{
    decoding = av_frame_alloc();
    rendering = av_frame_alloc();
    if (!decoding || !rendering) {
        av_frame_free(&decoding);
        av_frame_free(&rendering);
        fpsCounter.stop();
        return false;
    }
    renderingFrameConsumed = true;
    fpsCounter.start();
    return true;
}

void VideoBuffer::deInit()
{
    av_frame_free(&decoding);
    av_frame_free(&rendering);
    fpsCounter.stop();
}

void VideoBuffer::lock()
{
    mutex.lock();
}

void VideoBuffer::unlock()
{
    mutex.unlock();
}

AVFrame *VideoBuffer::decodingFrame()
{
    return decoding;
}

void VideoBuffer::offerDecodedFrame(bool &previousFrameSkipped)
{
    QMutexLocker locker(&mutex);
    if (renderExpiredFrames) {
        while (!renderingFrameConsumed && !interrupted)
            renderingFrameConsumedCondition.wait(&mutex);
    }
    std::swap(decoding, rendering);
    previousFrameSkipped = !renderingFrameConsumed;
    renderingFrameConsumed = false;
}

AVFrame *VideoBuffer::consumeRenderedFrame()
{
    renderingFrameConsumed = true;
    if (fpsCounter.isStarted())
        fpsCounter.addRenderedFrame();
    if (renderExpiredFrames)
        renderingFrameConsumedCondition.wakeOne();
    return rendering;
}

bool VideoBuffer::isRenderedFrameConsumed() const
{
    return renderingFrameConsumed;
}

void VideoBuffer::interrupt()
{
    if (!renderExpiredFrames)
        return;
    mutex.lock();
    interrupted = true;
    mutex.unlock();
    renderingFrameConsumedCondition.wakeOne();
}

void VideoBuffer::setRenderExpiredFrames(bool on)
{
    renderExpiredFrames = on;
}

QSize VideoBuffer::frameSize()
{
    QMutexLocker locker(&mutex);
    if (!rendering)
        return QSize();
    return QSize(rendering->width, rendering->height);
}

void VideoBuffer::takeFrames(AVFrame *&decodingOut, AVFrame *&renderingOut)
{
    QMutexLocker locker(&mutex);
    decodingOut = decoding;
    renderingOut = rendering;
    decoding = nullptr;
    rendering = nullptr;
    renderingFrameConsumed = true;
}

void VideoBuffer::capture(const CaptureCallback &callback)
{
    if (!callback)
        return;

    mutex.lock();
    if (!rendering) {
        mutex.unlock();
        return;
    }
    const int width = rendering->width;
    const int height = rendering->height;
    // Sized by the Y plane's line size, which is never below the width.
    const size_t bufferBytes = size_t(height > 0 ? height : 0)
        * size_t(rendering->linesize[0] > 0 ? rendering->linesize[0] : 0) * 4u;
    auto *pixels = static_cast<uchar *>(av_malloc(bufferBytes > 0 ? bufferBytes : 1));
    AVFrame *rgbFrame = av_frame_alloc();
    if (!pixels || !rgbFrame) {
        av_free(pixels);
        av_frame_free(&rgbFrame);
        mutex.unlock();
        return;
    }
    av_image_fill_arrays(rgbFrame->data, rgbFrame->linesize, pixels, AV_PIX_FMT_RGB32, width,
                         height, 4);

    bool converted = false;
    {
        AVFrameConvert converter;
        converter.setSrcFrameInfo(width, height, AV_PIX_FMT_YUV420P);
        converter.setDstFrameInfo(width, height, AV_PIX_FMT_RGB32);
        converted = converter.init() && converter.convert(rendering, rgbFrame);
        converter.deInit();
    }
    av_frame_free(&rgbFrame);
    mutex.unlock();

    if (converted)
        callback(width, height, pixels);
    av_free(pixels);
}

} // namespace lmc
