#pragma once

#include <QByteArray>
#include <QSize>

#include <functional>

// A YUV 4:2:0 frame in three separately allocated planes, the way a decoder hands them over.
// Every line can carry padding bytes after the picture; they hold values that would show
// plainly (white luma, saturated chroma) if the renderer ever drew them.
struct YuvTestFrame
{
    struct Sample
    {
        uchar y;
        uchar u;
        uchar v;
    };

    static constexpr uchar lumaPaddingByte = 235;
    static constexpr uchar chromaPaddingByte = 255;

    explicit YuvTestFrame(const QSize &frameSize, int lumaPadding = 0, int chromaPadding = 0)
        : size(frameSize)
        , chroma((frameSize.width() + 1) / 2, (frameSize.height() + 1) / 2)
        , lineSizeY(frameSize.width() + lumaPadding)
        , lineSizeU(chroma.width() + chromaPadding)
        , lineSizeV(chroma.width() + chromaPadding)
        , y(lineSizeY * frameSize.height(), char(lumaPaddingByte))
        , u(lineSizeU * chroma.height(), char(chromaPaddingByte))
        , v(lineSizeV * chroma.height(), char(chromaPaddingByte))
    {
        fill([](int, int) { return Sample {0, 0, 0}; });
    }

    // Sets every picture sample; chroma sample (cx, cy) takes the chroma of pixel (2cx, 2cy).
    void fill(const std::function<Sample(int x, int y)> &pixel)
    {
        for (int row = 0; row < size.height(); ++row) {
            for (int col = 0; col < size.width(); ++col)
                y[row * lineSizeY + col] = char(pixel(col, row).y);
        }
        for (int row = 0; row < chroma.height(); ++row) {
            for (int col = 0; col < chroma.width(); ++col) {
                const Sample s = pixel(2 * col, 2 * row);
                u[row * lineSizeU + col] = char(s.u);
                v[row * lineSizeV + col] = char(s.v);
            }
        }
    }

    void fillUniform(Sample s)
    {
        fill([s](int, int) { return s; });
    }

    const uchar *dataY() const { return reinterpret_cast<const uchar *>(y.constData()); }
    const uchar *dataU() const { return reinterpret_cast<const uchar *>(u.constData()); }
    const uchar *dataV() const { return reinterpret_cast<const uchar *>(v.constData()); }

    QSize size;
    QSize chroma;
    int lineSizeY;
    int lineSizeU;
    int lineSizeV;
    QByteArray y;
    QByteArray u;
    QByteArray v;
};
