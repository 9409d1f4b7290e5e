#pragma once

#include <QtGlobal>

namespace fakephone {

// The moving test picture of a fake phone. Its top-left corner carries the frame number and
// the time the frame was made as a grid of black and white blocks (16 columns, 6 rows, most
// significant bit first: 32 bits frame number, 48 bits time word, 16 bits check), large enough
// to survive the encoder, so a test can read both back from a decoded picture. The rest of the
// picture moves with the frame number, tinted in the phone's look.
//
// A live picture's time word holds milliseconds since the epoch. A picture of a pre-encoded
// loop cannot know when it is sent: its time word holds the loop length instead (top bit set),
// and its frame number counts modulo that length.
struct FramePatternCode
{
    quint32 frameNumber = 0;
    qint64 sendTimeMs = 0; // 0 in a loop picture
    quint32 loopFrames = 0; // 0 in a live picture
};

class FramePattern
{
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 6;
    // Distinct tints; a look number picks one modulo this count.
    static constexpr int kLooks = 12;
    static constexpr quint32 kMaxLoopFrames = 0xffff;

    // Edge of one block in pixels for a picture of that size (at least 2).
    static int blockSize(int width, int height);

    // Paints a YUV 4:2:0 picture (chroma planes of half width and height). The code blocks
    // stay untinted, so that they read the same through any colour conversion.
    static void paint(uchar *y, int yStride, uchar *u, int uStride, uchar *v, int vStride,
                      int width, int height, const FramePatternCode &code, int look = 0);

    // Reads the code back from the luma plane of a decoded picture; false when the check fails.
    static bool read(const uchar *y, int yStride, int width, int height, FramePatternCode *code);

    // Whether `later` was made after `earlier`: a larger frame number for live pictures; for
    // pictures of one loop, a forward step around the loop of at most half its length (a
    // reader that samples a stream sees small forward steps, also across the wrap). Pictures
    // of different kinds or loops never follow each other.
    static bool follows(const FramePatternCode &earlier, const FramePatternCode &later);

    // The chroma (U, V) of a look.
    static void lookChroma(int look, uchar *u, uchar *v);
};

} // namespace fakephone
