#include "core/stream/avframeconvert.h"

#include "core/stream/streamlog.h"

#include <QDebug>

extern "C" {
#include <libswscale/swscale.h>
}

namespace lmc {

AVFrameConvert::~AVFrameConvert()
{
    deInit();
}

void AVFrameConvert::setSrcFrameInfo(int width, int height, AVPixelFormat format)
{
    srcWidth = width;
    srcHeight = height;
    srcFormat = format;
    qCDebug(lcStream) << "Convert::src frame info " << width << "x" << height;
}

void AVFrameConvert::setDstFrameInfo(int width, int height, AVPixelFormat format)
{
    dstWidth = width;
    dstHeight = height;
    dstFormat = format;
}

bool AVFrameConvert::init()
{
    if (scaler)
        return true;
    scaler = sws_getContext(srcWidth, srcHeight, srcFormat, dstWidth, dstHeight, dstFormat,
                            SWS_BICUBIC, nullptr, nullptr, nullptr);
    return scaler != nullptr;
}

bool AVFrameConvert::convert(const AVFrame *source, AVFrame *destination)
{
    if (!scaler || !source || !destination)
        return false;
    const int rows = sws_scale(scaler, source->data, source->linesize, 0, source->height,
                               destination->data, destination->linesize);
    return rows > 0;
}

void AVFrameConvert::deInit()
{
    if (scaler) {
        sws_freeContext(scaler);
        scaler = nullptr;
    }
}

} // namespace lmc
