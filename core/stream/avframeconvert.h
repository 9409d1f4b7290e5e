#pragma once

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

struct SwsContext;

namespace lmc {

// A small wrapper of FFmpeg's software scaler: converts one picture from a source size and
// pixel format to a destination size and pixel format.
class AVFrameConvert
{
public:
    AVFrameConvert() = default;
    virtual ~AVFrameConvert();
    AVFrameConvert(const AVFrameConvert &) = delete;
    AVFrameConvert &operator=(const AVFrameConvert &) = delete;

    void setSrcFrameInfo(int width, int height, AVPixelFormat format);
    void setDstFrameInfo(int width, int height, AVPixelFormat format);
    // Creates the scaler for the stored sizes and formats; true when one exists.
    bool init();
    // Scales all rows of `source` into `destination`; true when rows were written.
    bool convert(const AVFrame *source, AVFrame *destination);
    void deInit();

private:
    int srcWidth = 0;
    int srcHeight = 0;
    AVPixelFormat srcFormat = AV_PIX_FMT_NONE;
    int dstWidth = 0;
    int dstHeight = 0;
    AVPixelFormat dstFormat = AV_PIX_FMT_NONE;
    SwsContext *scaler = nullptr;
};

} // namespace lmc
