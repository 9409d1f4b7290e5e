#pragma once

#include "yuvtestframe.h"

#include <QColor>
#include <QSize>
#include <QString>

// Test pictures in YUV 4:2:0 (BT.601 limited range, as the renderer converts them).
namespace yuvframes {

YuvTestFrame::Sample sampleOf(const QColor &colour);

// One colour over the whole picture (black by default).
YuvTestFrame blank(const QSize &size, const QColor &colour = Qt::black, int lumaPadding = 0,
                   int chromaPadding = 0);
// Red, green, blue and white quadrants (top-left, top-right, bottom-left, bottom-right).
YuvTestFrame quadrants(const QSize &size, int lumaPadding = 0, int chromaPadding = 0);
// count vertical stripes alternating black and white.
YuvTestFrame stripes(const QSize &size, int count, int lumaPadding = 0, int chromaPadding = 0);
// A grey picture crossed by a white bar whose position follows frameNumber, so that every
// frame of a cycle of `period` differs from its neighbours. The luma of the top-left 8 x 8
// block carries frameNumber modulo 256 for readers that check which frame they got.
YuvTestFrame moving(const QSize &size, int frameNumber, int period = 16, int lumaPadding = 0,
                    int chromaPadding = 0);
// A distinct, saturated colour for the index-th source (phone), for telling cards apart.
QColor colourForSource(int index);

// A colour read back from the screen is a test picture's colour: each channel within 40.
bool isNearColour(const QColor &shown, const QColor &expected);
// "(r,g,b)" for a failure message.
QString describeColour(const QColor &colour);

// Typical shapes: a phone's portrait picture, and one whose sides are odd.
const QSize phoneSize(720, 1280);
const QSize oddSize(161, 287);
// Padding bytes after each line, as decoders align their lines.
constexpr int typicalLumaPadding = 64;
constexpr int typicalChromaPadding = 32;

} // namespace yuvframes
