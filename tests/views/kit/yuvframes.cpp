#include "yuvframes.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace yuvframes {

namespace {
uchar clampByte(double value)
{
    return uchar(std::clamp(int(std::lround(value)), 0, 255));
}
} // namespace

YuvTestFrame::Sample sampleOf(const QColor &colour)
{
    const double r = colour.red();
    const double g = colour.green();
    const double b = colour.blue();
    return {clampByte(16 + 0.257 * r + 0.504 * g + 0.098 * b),
            clampByte(128 - 0.148 * r - 0.291 * g + 0.439 * b),
            clampByte(128 + 0.439 * r - 0.368 * g - 0.071 * b)};
}

YuvTestFrame blank(const QSize &size, const QColor &colour, int lumaPadding, int chromaPadding)
{
    YuvTestFrame frame(size, lumaPadding, chromaPadding);
    frame.fillUniform(sampleOf(colour));
    return frame;
}

YuvTestFrame quadrants(const QSize &size, int lumaPadding, int chromaPadding)
{
    YuvTestFrame frame(size, lumaPadding, chromaPadding);
    const YuvTestFrame::Sample colours[4] = {sampleOf(Qt::red), sampleOf(Qt::green),
                                             sampleOf(Qt::blue), sampleOf(Qt::white)};
    const int halfW = size.width() / 2;
    const int halfH = size.height() / 2;
    frame.fill([&](int x, int y) { return colours[(y >= halfH ? 2 : 0) + (x >= halfW ? 1 : 0)]; });
    return frame;
}

YuvTestFrame stripes(const QSize &size, int count, int lumaPadding, int chromaPadding)
{
    YuvTestFrame frame(size, lumaPadding, chromaPadding);
    const YuvTestFrame::Sample black = sampleOf(Qt::black);
    const YuvTestFrame::Sample white = sampleOf(Qt::white);
    const int stripes = std::max(1, count);
    frame.fill([&](int x, int) { return (x * stripes / size.width()) % 2 ? white : black; });
    return frame;
}

YuvTestFrame moving(const QSize &size, int frameNumber, int period, int lumaPadding,
                    int chromaPadding)
{
    YuvTestFrame frame(size, lumaPadding, chromaPadding);
    const YuvTestFrame::Sample grey = sampleOf(QColor(96, 96, 96));
    const YuvTestFrame::Sample white = sampleOf(Qt::white);
    const int steps = std::max(1, period);
    const int barHeight = std::max(1, size.height() / steps);
    const int barTop = (frameNumber % steps) * barHeight;
    const auto code = uchar(frameNumber & 0xff);
    constexpr int codeBlock = 8;
    frame.fill([&](int x, int y) {
        if (x < codeBlock && y < codeBlock) {
            return YuvTestFrame::Sample {code, 128, 128};
        }
        return (y >= barTop && y < barTop + barHeight) ? white : grey;
    });
    return frame;
}

QColor colourForSource(int index)
{
    static const QColor palette[] = {
        Qt::red,  Qt::green,           Qt::blue,           Qt::yellow, Qt::magenta,
        Qt::cyan, QColor(255, 128, 0), QColor(128, 0, 255)};
    constexpr int paletteSize = int(sizeof(palette) / sizeof(palette[0]));
    return palette[((index % paletteSize) + paletteSize) % paletteSize];
}

bool isNearColour(const QColor &shown, const QColor &expected)
{
    constexpr int tolerance = 40;
    return std::abs(shown.red() - expected.red()) <= tolerance
        && std::abs(shown.green() - expected.green()) <= tolerance
        && std::abs(shown.blue() - expected.blue()) <= tolerance;
}

QString describeColour(const QColor &colour)
{
    return QStringLiteral("(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace yuvframes
