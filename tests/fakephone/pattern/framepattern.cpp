#include "tests/fakephone/pattern/framepattern.h"

#include <cstring>

namespace fakephone {

namespace {

constexpr int kBits = FramePattern::kColumns * FramePattern::kRows;
constexpr uchar kWhite = 235;
constexpr uchar kBlack = 16;
constexpr uchar kNeutralChroma = 128;
constexpr int kThreshold = 128;
constexpr quint64 kTimeMask = 0xffffffffffffull;
constexpr quint64 kLoopMarker = 1ull << 47;

// Chroma pairs far enough apart to tell the cards of a wall from one another.
constexpr uchar kLookChroma[FramePattern::kLooks][2] = {
    {128, 128}, // grey
    {90, 200}, // red
    {70, 110}, // green
    {200, 100}, // blue
    {60, 150}, // yellow
    {160, 190}, // magenta
    {170, 70}, // cyan
    {80, 170}, // orange
    {180, 150}, // violet
    {100, 80}, // teal
    {110, 160}, // brown
    {140, 60}, // turquoise
};

quint64 timeWord(const FramePatternCode &code)
{
    if (code.loopFrames > 0) {
        return kLoopMarker | (code.loopFrames & FramePattern::kMaxLoopFrames);
    }
    return static_cast<quint64>(code.sendTimeMs) & kTimeMask & ~kLoopMarker;
}

quint16 checkWord(quint32 frameNumber, quint64 timeMs)
{
    const quint32 low = static_cast<quint32>(timeMs);
    const quint32 high = static_cast<quint32>(timeMs >> 32) & 0xffffu;
    return static_cast<quint16>(
        (frameNumber ^ (frameNumber >> 16) ^ low ^ (low >> 16) ^ high ^ 0x5a5au) & 0xffffu);
}

bool bitAt(quint32 frameNumber, quint64 time, int index)
{
    if (index < 32) {
        return (frameNumber >> (31 - index)) & 1u;
    }
    if (index < 80) {
        return (time >> (47 - (index - 32))) & 1u;
    }
    return (checkWord(frameNumber, time) >> (15 - (index - 80))) & 1u;
}

} // namespace

int FramePattern::blockSize(int width, int height)
{
    int block = qMin(width / kColumns, height / (kRows + 2));
    return qMax(2, block);
}

void FramePattern::lookChroma(int look, uchar *u, uchar *v)
{
    const int index = ((look % kLooks) + kLooks) % kLooks;
    *u = kLookChroma[index][0];
    *v = kLookChroma[index][1];
}

void FramePattern::paint(uchar *y, int yStride, uchar *u, int uStride, uchar *v, int vStride,
                         int width, int height, const FramePatternCode &code, int look)
{
    const int shift = static_cast<int>(code.frameNumber * 4u);
    for (int row = 0; row < height; ++row) {
        uchar *line = y + row * yStride;
        for (int col = 0; col < width; ++col) {
            line[col] = static_cast<uchar>(64 + ((col + row + shift) & 0x7f));
        }
    }
    // A bar that walks across the picture, one step per frame.
    const int barWidth = qMax(2, width / 20);
    const int barLeft = static_cast<int>((code.frameNumber * 3u) % static_cast<quint32>(width));
    for (int row = height / 2; row < height; ++row) {
        uchar *line = y + row * yStride;
        for (int col = barLeft; col < qMin(width, barLeft + barWidth); ++col) {
            line[col] = kWhite;
        }
    }
    const int block = blockSize(width, height);
    const quint64 time = timeWord(code);
    for (int bit = 0; bit < kBits; ++bit) {
        const int top = (bit / kColumns) * block;
        const int left = (bit % kColumns) * block;
        const uchar value = bitAt(code.frameNumber, time, bit) ? kWhite : kBlack;
        for (int row = top; row < qMin(height, top + block); ++row) {
            std::memset(y + row * yStride + left, value,
                        static_cast<size_t>(qMin(block, width - left)));
        }
    }
    uchar tintU = kNeutralChroma;
    uchar tintV = kNeutralChroma;
    lookChroma(look, &tintU, &tintV);
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    // The code area, one block beyond it on each side, keeps neutral chroma.
    const int codeChromaWidth = qMin(chromaWidth, ((kColumns + 1) * block + 1) / 2);
    const int codeChromaHeight = qMin(chromaHeight, ((kRows + 1) * block + 1) / 2);
    for (int row = 0; row < chromaHeight; ++row) {
        const int neutral = row < codeChromaHeight ? codeChromaWidth : 0;
        uchar *lineU = u + row * uStride;
        uchar *lineV = v + row * vStride;
        std::memset(lineU, kNeutralChroma, static_cast<size_t>(neutral));
        std::memset(lineV, kNeutralChroma, static_cast<size_t>(neutral));
        std::memset(lineU + neutral, tintU, static_cast<size_t>(chromaWidth - neutral));
        std::memset(lineV + neutral, tintV, static_cast<size_t>(chromaWidth - neutral));
    }
}

bool FramePattern::read(const uchar *y, int yStride, int width, int height, FramePatternCode *code)
{
    const int block = blockSize(width, height);
    if (block * kColumns > width || block * kRows > height) {
        return false;
    }
    quint32 frameNumber = 0;
    quint64 time = 0;
    quint32 check = 0;
    const int margin = block / 4;
    for (int bit = 0; bit < kBits; ++bit) {
        const int top = (bit / kColumns) * block;
        const int left = (bit % kColumns) * block;
        int sum = 0;
        int count = 0;
        for (int row = top + margin; row < top + block - margin; ++row) {
            for (int col = left + margin; col < left + block - margin; ++col) {
                sum += y[row * yStride + col];
                ++count;
            }
        }
        const quint32 value = (count > 0 && sum / count >= kThreshold) ? 1u : 0u;
        if (bit < 32) {
            frameNumber = (frameNumber << 1) | value;
        } else if (bit < 80) {
            time = (time << 1) | value;
        } else {
            check = (check << 1) | value;
        }
    }
    if (check != checkWord(frameNumber, time)) {
        return false;
    }
    FramePatternCode result;
    result.frameNumber = frameNumber;
    if (time & kLoopMarker) {
        result.loopFrames = static_cast<quint32>(time & kMaxLoopFrames);
        if (result.loopFrames == 0 || frameNumber >= result.loopFrames) {
            return false;
        }
    } else {
        result.sendTimeMs = static_cast<qint64>(time);
    }
    *code = result;
    return true;
}

bool FramePattern::follows(const FramePatternCode &earlier, const FramePatternCode &later)
{
    if (earlier.loopFrames != later.loopFrames) {
        return false;
    }
    if (later.loopFrames == 0) {
        return later.frameNumber > earlier.frameNumber;
    }
    const quint32 loop = later.loopFrames;
    const quint32 step = (later.frameNumber + loop - earlier.frameNumber % loop) % loop;
    return step > 0 && step <= loop / 2;
}

} // namespace fakephone
