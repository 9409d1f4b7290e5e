// Measures the YUV renderer: the time to upload one decoded frame and to draw it, per frame, at
// the phone resolutions 720x1280 and 1080x2400. Needs an X server with OpenGL:
//
//     xvfb-run -a build/bin/bench_renderer [frames]
//
// Each figure is the wall time of one frame, with the GPU work finished (glFinish) before the
// clock stops: "upload" is setFrameSize + uploadFrame, "draw" runs from there until the widget
// reports its frame swapped (the repaint that the upload queued: the widget's paint, the
// window's composition and the buffer swap, through the event loop as in the program).

#include "views/openglsetup.h"
#include "views/qyuvopenglwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr int defaultFrameCount = 300;
constexpr int warmUpFrameCount = 30;
constexpr int exposeTimeoutMs = 10000;
constexpr int swapTimeoutMs = 5000;
// Decoders pad their lines to a multiple of this many bytes.
constexpr int lineAlignmentBytes = 64;

int alignedLine(int width)
{
    return (width + lineAlignmentBytes - 1) / lineAlignmentBytes * lineAlignmentBytes;
}

// One frame of padded planes with a moving gradient, so that no frame looks blank.
struct Frame
{
    Frame(const QSize &size, int phase)
        : size(size)
        , lineSizeY(alignedLine(size.width()))
        , lineSizeC(alignedLine((size.width() + 1) / 2))
        , y(size_t(lineSizeY) * size.height())
        , u(size_t(lineSizeC) * ((size.height() + 1) / 2))
        , v(u.size())
    {
        for (int row = 0; row < size.height(); ++row) {
            for (int col = 0; col < size.width(); ++col)
                y[size_t(row) * lineSizeY + col] = uchar(16 + (row + col + phase) % 220);
        }
        for (int row = 0; row < (size.height() + 1) / 2; ++row) {
            for (int col = 0; col < (size.width() + 1) / 2; ++col) {
                u[size_t(row) * lineSizeC + col] = uchar(16 + (row + phase) % 224);
                v[size_t(row) * lineSizeC + col] = uchar(16 + (col + phase) % 224);
            }
        }
    }

    QSize size;
    int lineSizeY;
    int lineSizeC;
    std::vector<uchar> y;
    std::vector<uchar> u;
    std::vector<uchar> v;
};

struct Stats
{
    double meanMs;
    double medianMs;
    double p95Ms;
};

Stats statsOf(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    const double sum = std::accumulate(ns.begin(), ns.end(), 0.0);
    return {sum / ns.size() / 1e6, ns[ns.size() / 2] / 1e6, ns[ns.size() * 95 / 100] / 1e6};
}

void finishGpu(QYUVOpenGLWidget &renderer)
{
    renderer.makeCurrent();
    renderer.context()->functions()->glFinish();
    renderer.doneCurrent();
}

// Waits in the event loop for the widget's next finished frame.
class SwapWaiter
{
public:
    explicit SwapWaiter(QYUVOpenGLWidget *renderer)
    {
        QObject::connect(renderer, &QOpenGLWidget::frameSwapped, &m_loop, &QEventLoop::quit);
        m_timeout.setSingleShot(true);
        QObject::connect(&m_timeout, &QTimer::timeout, &m_loop, [this] {
            m_timedOut = true;
            m_loop.quit();
        });
    }

    bool wait()
    {
        m_timeout.start(swapTimeoutMs);
        m_loop.exec();
        m_timeout.stop();
        if (m_timedOut)
            std::fprintf(stderr, "no frame was drawn within %d ms\n", swapTimeoutMs);
        return !m_timedOut;
    }

private:
    QEventLoop m_loop;
    QTimer m_timeout;
    bool m_timedOut = false;
};

bool run(const QSize &frameSize, const QSize &shownSize, int frameCount)
{
    QWidget window;
    auto *renderer = new QYUVOpenGLWidget(&window);
    renderer->setGeometry(QRect(QPoint(0, 0), shownSize));
    window.resize(shownSize);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed() && renderer->isValid())) {
        if (waited.elapsed() > exposeTimeoutMs) {
            std::fprintf(stderr, "the window was never shown; is an X server running?\n");
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    SwapWaiter swapped(renderer);
    const Frame frames[] = {Frame(frameSize, 0), Frame(frameSize, 1)};
    std::vector<qint64> upload;
    std::vector<qint64> draw;
    std::vector<qint64> total;
    QElapsedTimer clock;
    for (int i = 0; i < warmUpFrameCount + frameCount; ++i) {
        const Frame &frame = frames[i % 2];
        clock.start();
        renderer->setFrameSize(frame.size);
        renderer->uploadFrame(frame.y.data(), frame.u.data(), frame.v.data(), frame.lineSizeY,
                              frame.lineSizeC, frame.lineSizeC);
        finishGpu(*renderer);
        const qint64 uploaded = clock.nsecsElapsed();
        if (!swapped.wait())
            return false;
        finishGpu(*renderer);
        const qint64 drawn = clock.nsecsElapsed();
        if (i >= warmUpFrameCount) {
            upload.push_back(uploaded);
            draw.push_back(drawn - uploaded);
            total.push_back(drawn);
        }
    }

    std::printf("frame %dx%d shown at %dx%d, %d frames (ms per frame: mean / median / p95)\n",
                frameSize.width(), frameSize.height(), shownSize.width(), shownSize.height(),
                frameCount);
    const struct
    {
        const char *name;
        Stats stats;
    } rows[] = {{"upload", statsOf(upload)}, {"draw", statsOf(draw)}, {"total", statsOf(total)}};
    for (const auto &row : rows) {
        std::printf("  %-7s %7.3f / %7.3f / %7.3f\n", row.name, row.stats.meanMs,
                    row.stats.medianMs, row.stats.p95Ms);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's own OpenGL start-up.
    applyRendererOpenGLSetup();
    QApplication app(argc, argv);

    int frameCount = defaultFrameCount;
    if (argc > 1) {
        bool ok = false;
        frameCount = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || frameCount < 1) {
            std::fprintf(stderr, "usage: xvfb-run -a %s [frames]\n", argv[0]);
            return 2;
        }
    }

    // Each phone frame drawn at half its size, as in a device window.
    const QSize cases[][2] = {{QSize(720, 1280), QSize(360, 640)},
                              {QSize(1080, 2400), QSize(540, 1200)}};
    for (const auto &c : cases) {
        if (!run(c[0], c[1], frameCount))
            return 1;
    }
    return 0;
}
