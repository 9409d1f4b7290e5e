#include "tests/fakephone/pattern/framepattern.h"

#include <cstring>

namespace fakephone {

namespace {

constexpr int kBits = FramePattern::kColumns * FramePattern::kRows;
constexpr uchar kWhite = 235;
constexpr uchar kBlack = 16;
constexpr int kThreshold = 128;

quint16 checkWord(quint32 frameNumber, quint64 timeMs)
{
    const quint32 low = static_cast<quint32>(timeMs);
    const quint32 high = static_cast<quint32>(timeMs >> 32) & 0xffffu;
    return static_cast<quint16>(
        (frameNumber ^ (frameNumber >> 16) ^ low ^ (low >> 16) ^ high ^ 0x5a5au) & 0xffffu);
}

bool bitAt(const FramePatternCode &code, int index)
{
    const quint64 time = static_cast<quint64>(code.sendTimeMs) & 0xffffffffffffull;
    if (index < 32) {
        return (code.frameNumber >> (31 - index)) & 1u;
    }
    if (index < 80) {
        return (time >> (47 - (index - 32))) & 1u;
    }
    return (checkWord(code.frameNumber, time) >> (15 - (index - 80))) & 1u;
}

} // namespace

int FramePattern::blockSize(int width, int height)
{
    int block = qMin(width / kColumns, height / (kRows + 2));
    return qMax(2, block);
}

void FramePattern::paint(uchar *y, int yStride, uchar *u, int uStride, uchar *v, int vStride,
                         int width, int height, const FramePatternCode &code)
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
    for (int bit = 0; bit < kBits; ++bit) {
        const int top = (bit / kColumns) * block;
        const int left = (bit % kColumns) * block;
        const uchar value = bitAt(code, bit) ? kWhite : kBlack;
        for (int row = top; row < qMin(height, top + block); ++row) {
            std::memset(y + row * yStride + left, value,
                        static_cast<size_t>(qMin(block, width - left)));
        }
    }
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    for (int row = 0; row < chromaHeight; ++row) {
        std::memset(u + row * uStride, 128, static_cast<size_t>(chromaWidth));
        std::memset(v + row * vStride, 128, static_cast<size_t>(chromaWidth));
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
    code->frameNumber = frameNumber;
    code->sendTimeMs = static_cast<qint64>(time);
    return true;
}

} // namespace fakephone
