// Measures the device wall's cost per frame with many real cards: the GUI thread's busy time
// (wall time outside the event loop's waits) divided by the frames the cards received, for 16
// and then 64 cards, each bound to a fake session that sends 720x1280 pictures (padded lines,
// moving content) at 10 fps. One 10 ms pacer drives every fake with staggered phases, as the
// core paces its decoders. Needs an X server with OpenGL:
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_cards [seconds]
//
// The cards lie in a scroll area as on the wall, their pictures drawn by the wall's one shared
// surface; BENCH_CARDS_OWN_RENDERERS=1 gives every card its own OpenGL widget instead.
//
// It prints both costs, the cards' frame rates at 64 and last "cost64/cost16 ratio: R". A
// ratio near 1 means one frame costs the same however many cards the window holds.

#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "framepacer.h"
#include "resources/resources.h"
#include "turnprofile.h"
#include "views/openglsetup.h"
#include "views/videoview.h"
#include "views/wallpicturesurface.h"
#include "yuvframes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int smallCount = 16;
constexpr int largeCount = 64;
constexpr int columns = 16;
// One width for both counts, so that 64 portrait cards fit on a 1920 x 1080 screen.
constexpr int cardWidth = 100;
constexpr int gridSpacing = 2;
constexpr int phoneFps = 10;
constexpr int warmUpMs = 2000;
constexpr int defaultMeasureSeconds = 5;
constexpr int frameCycle = 8;
constexpr int exposeTimeoutMs = 10000;

// Wall time between the event loop's wake-ups and its next wait.
class BusyClock : public QObject
{
public:
    explicit BusyClock(QAbstractEventDispatcher *dispatcher)
    {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (!awake) {
                awake = true;
                since.start();
            }
        });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (awake) {
                awake = false;
                busyNs += since.nsecsElapsed();
            }
        });
    }
    void reset() { busyNs = 0; }
    qint64 busyNanoseconds() const { return busyNs; }

private:
    QElapsedTimer since;
    bool awake = false;
    qint64 busyNs = 0;
};

// Runs the event loop for the time, blocking in the dispatcher as the program does (QTest's wait
// sleeps outside it, which would count as idle time that is none).
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Result
{
    double costUs = 0;
    double meanFps = 0;
    double minFps = 0;
};

Result run(int count, int measureMs, const std::vector<YuvTestFrame> &frames, BusyClock &busy)
{
    FakeDeviceManage manager;
    manager.install();
    QWidget window;
    auto *windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *canvas = new QWidget;
    auto *grid = new QGridLayout(canvas);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(gridSpacing);
    area->setWidget(canvas);
    windowLayout->addWidget(area);
    WallPictureSurface *surface = qEnvironmentVariableIsSet("BENCH_CARDS_OWN_RENDERERS")
        ? nullptr
        : new WallPictureSurface(area);
    std::vector<VideoView *> cards;
    FramePacer pacer;
    for (int i = 0; i < count; ++i) {
        const QString serial = QStringLiteral("bench-%1").arg(i);
        FakeDevice *fake = manager.addFake(serial);
        auto *card = new VideoView(canvas);
        card->usePictureSurface(surface);
        card->setLandscape(false);
        card->setCardWidth(cardWidth);
        card->setSerial(serial);
        card->setDeviceTitle(serial, QString::number(i + 1));
        card->setConnectionLost(false, serial);
        card->bindDevice(fake);
        grid->addWidget(card, i / columns, i % columns);
        cards.push_back(card);
        pacer.addSource(fake, [&frames](int n) -> const YuvTestFrame & {
            return frames[size_t(n) % frames.size()];
        });
    }
    // Times the window's repaint passes (each paints the cards that changed and composes the
    // whole window once) and the composition inside them.
    // The whole grid in view, as the plain window showed it.
    area->setMinimumSize(canvas->sizeHint());
    TurnProfile profile(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, exposeTimeoutMs)) {
        std::fprintf(stderr, "the window was not shown\n");
    }
    const QRect screen = window.screen() ? window.screen()->geometry() : QRect();
    if (!screen.contains(window.frameGeometry())) {
        std::fprintf(stderr, "warning: %d cards (%dx%d) do not fit the screen (%dx%d)\n", count,
                     window.width(), window.height(), screen.width(), screen.height());
    }

    pacer.start();
    runEventLoop(warmUpMs);
    if (qEnvironmentVariableIsSet("BENCH_CARDS_DEBUG")) {
        std::fprintf(stderr, "window %dx%d viewport %dx%d canvas %dx%d\n", window.width(),
                     window.height(), area->viewport()->width(), area->viewport()->height(),
                     canvas->width(), canvas->height());
        window.grab().save(QStringLiteral("/tmp/bench_cards_%1.png").arg(count));
    }
    profile.watchNewGlWidgets();
    std::vector<int> before;
    for (int i = 0; i < count; ++i) {
        before.push_back(manager.fake(QStringLiteral("bench-%1").arg(i))->framesDelivered);
    }
    QElapsedTimer wall;
    wall.start();
    busy.reset();
    pacer.resetDeliveryTime();
    const TurnProfile::Totals atStart = profile.current();
    runEventLoop(measureMs);
    const qint64 busyNs = busy.busyNanoseconds();
    const qint64 deliveryNs = pacer.deliveryNanoseconds();
    const double seconds = wall.nsecsElapsed() / 1e9;
    pacer.stop();

    qint64 received = 0;
    Result result;
    result.minFps = 1e9;
    for (int i = 0; i < count; ++i) {
        const int got =
            manager.fake(QStringLiteral("bench-%1").arg(i))->framesDelivered - before[size_t(i)];
        received += got;
        result.minFps = std::min(result.minFps, got / seconds);
    }
    result.meanFps = received / seconds / count;
    result.costUs = received > 0 ? busyNs / 1e3 / double(received) : 0;
    std::printf("cost at %d: %.1f us per frame (%lld frames in %.2f s, GUI thread busy %.1f%%)\n",
                count, result.costUs, static_cast<long long>(received), seconds,
                100.0 * busyNs / 1e9 / seconds);
    std::printf("  of which handing frames to the cards (upload): %.1f us per frame\n",
                received > 0 ? deliveryNs / 1e3 / double(received) : 0.0);
    const TurnProfile::Totals &atEnd = profile.current();
    const int passes = atEnd.repaints - atStart.repaints;
    std::printf("  window repaints: %.1f per second, %.2f ms each\n", passes / seconds,
                passes > 0 ? (atEnd.repaintNs - atStart.repaintNs) / 1e6 / passes : 0.0);
    const qint64 composeNs = atEnd.composeNs - atStart.composeNs;
    const qint64 paintNs = atEnd.repaintNs - atStart.repaintNs - composeNs;
    std::printf("  of the GUI thread's time: paints %.1f%%, compose+swap %.1f%% (%d composes), "
                "frames and uploads %.1f%%\n",
                100.0 * paintNs / double(busyNs), 100.0 * composeNs / double(busyNs),
                atEnd.composes - atStart.composes, 100.0 * deliveryNs / double(busyNs));
    for (VideoView *card : cards) {
        card->unbindDevice();
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    // The plain Unix dispatcher reports each wait (aboutToBlock) and wake-up (awake) exactly.
    qputenv("QT_NO_GLIB", "1");
    applyRendererOpenGLSetup();
    QApplication app(argc, argv);
    initVantuResources();
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : defaultMeasureSeconds;

    std::vector<YuvTestFrame> frames;
    for (int i = 0; i < frameCycle; ++i) {
        frames.push_back(yuvframes::moving(yuvframes::phoneSize, i, frameCycle,
                                           yuvframes::typicalLumaPadding,
                                           yuvframes::typicalChromaPadding));
    }
    BusyClock busy(QAbstractEventDispatcher::instance());

    const Result small = run(smallCount, seconds * 1000, frames, busy);
    const Result large = run(largeCount, seconds * 1000, frames, busy);
    std::printf("card fps at %d: mean %.2f min %.2f\n", largeCount, large.meanFps, large.minFps);
    std::printf("cost%d/cost%d ratio: %.2f\n", largeCount, smallCount,
                small.costUs > 0 ? large.costUs / small.costUs : 0.0);
    return 0;
}
