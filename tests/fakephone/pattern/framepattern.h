#pragma once

#include <QtGlobal>

namespace fakephone {

// The moving test picture of a fake phone. Its top-left corner carries the frame number and
// the time the frame was made as a grid of black and white blocks (16 columns, 6 rows, most
// significant bit first: 32 bits frame number, 48 bits milliseconds since the epoch, 16 bits
// check), large enough to survive the encoder, so a test can read both back from a decoded
// picture. The rest of the picture moves with the frame number.
struct FramePatternCode
{
    quint32 frameNumber = 0;
    qint64 sendTimeMs = 0;
};

class FramePattern
{
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 6;

    // Edge of one block in pixels for a picture of that size (at least 2).
    static int blockSize(int width, int height);

    // Paints a YUV 4:2:0 picture (chroma planes of half width and height).
    static void paint(uchar *y, int yStride, uchar *u, int uStride, uchar *v, int vStride,
                      int width, int height, const FramePatternCode &code);

    // Reads the code back from the luma plane of a decoded picture; false when the check fails.
    static bool read(const uchar *y, int yStride, int width, int height, FramePatternCode *code);
};

} // namespace fakephone
