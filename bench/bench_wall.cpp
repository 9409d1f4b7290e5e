// Measures the device wall's relayout while the user scrolls: a roster of 1000 phones, 100 of
// them ticked and casting on the wall, each a fake session sending 720x1280 pictures of its own
// colour at 30 fps, paced per observer interval as the core does, in a 1200x1000 window with four
// columns of size-200 cards. Once the cards have settled it scrolls from top to bottom by a
// quarter row every 16 ms with the event loop running, timing every pass and the largest delay
// of a 10 ms GUI timer. Fails when a shown card is bound to another cell's phone. Needs an X
// server with OpenGL:
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_wall
//
// Prints where the longest turn and all stalled turns (over 50 ms) went (window repaints split
// into the widgets' paints and the composition of the OpenGL widgets with the swap, relayout
// passes, frame deliveries with their uploads, textures made), then
// "wall_pass_us_per_card: P" (mean pass time per bound card) and, last, "wall_stall_max_ms: X".

#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "framepacer.h"
#include "resources/resources.h"
#include "settingssandbox.h"
#include "turnprofile.h"
#include "views/openglsetup.h"
#include "views/qyuvopenglwidget.h"
#include "views/videoview.h"
#include "views/wallpicturesurface.h"
#include "wall/cardregistry.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "wallfixture.h"
#include "widgets/flowlayout.h"
#include "yuvframes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRosterPhones = 1000;
constexpr int kWallPhones = 100;
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 1000;
constexpr int kSidebarWidth = 300;
constexpr int kCardSize = 200;
constexpr int kSettleMs = 2000;
constexpr int kScrollStepMs = 16;
constexpr int kStallTimerMs = 10;
constexpr int kExposeTimeoutMs = 10000;
constexpr int kStalledTurnMs = 50;

// Where one or more event-loop turns went.
struct TurnBreakdown
{
    qint64 turnNs = 0;
    qint64 paintNs = 0;
    qint64 composeNs = 0;
    qint64 passNs = 0;
    qint64 framesNs = 0;
    int textures = 0;
    int turns = 0;

    void add(const TurnBreakdown &other)
    {
        turnNs += other.turnNs;
        paintNs += other.paintNs;
        composeNs += other.composeNs;
        passNs += other.passNs;
        framesNs += other.framesNs;
        textures += other.textures;
        turns += other.turns;
    }
    void print(const char *what) const
    {
        const double ms = 1e6;
        std::printf("%s: %d turns, %.1f ms: paint %.1f, compose+swap %.1f, passes %.1f, frames "
                    "and uploads %.1f, the rest (timers, idle) %.1f; textures made %d\n",
                    what, turns, turnNs / ms, paintNs / ms, composeNs / ms, passNs / ms,
                    framesNs / ms, (turnNs - paintNs - composeNs - passNs - framesNs) / ms,
                    textures);
    }
};

int texturesMade(const QWidget &window)
{
    int made = 0;
    for (const QYUVOpenGLWidget *video : window.findChildren<QYUVOpenGLWidget *>())
        made += video->textureAllocations();
    for (const WallPictureSurface *surface : window.findChildren<WallPictureSurface *>())
        made += surface->textureAllocations();
    return made;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program starts: one OpenGL share group, so that every card draws with one program.
    applyRendererOpenGLSetup();
    QApplication app(argc, argv);
    initVantuResources();
    SettingsSandbox settings;
    FakeDeviceManage manager;
    manager.install();

    TestRoster roster;
    QStringList serials;
    for (int i = 0; i < kRosterPhones; ++i)
        serials.append(QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')));
    roster.add(serials.mid(0, kWallPhones), LinkCasting);
    roster.add(serials.mid(kWallPhones), LinkOnline);

    std::vector<YuvTestFrame> frames;
    FramePacer pacer;
    frames.reserve(kWallPhones);
    for (int i = 0; i < kWallPhones; ++i)
        frames.push_back(yuvframes::blank(yuvframes::phoneSize, yuvframes::colourForSource(i)));
    for (int i = 0; i < kWallPhones; ++i) {
        FakeDevice *fake = manager.addFake(serials.at(i));
        fake->currentFrameSize = yuvframes::phoneSize;
        pacer.addSource(fake, [&frames, i](int) -> const YuvTestFrame & { return frames[i]; });
    }

    auto members = std::make_unique<TestMembership>();
    members->members = serials.mid(0, kWallPhones);
    DeviceWall wall(&manager, &roster.list, std::move(members), nullptr, nullptr);
    CardRegistry cards;

    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *sidebar = new QWidget;
    sidebar->setFixedWidth(kSidebarWidth);
    row->addWidget(sidebar);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *canvas = new QWidget;
    auto *layout = new FlowLayout(canvas, 0, 2, 2);
    area->setWidget(canvas);
    row->addWidget(area);
    window.resize(kWindowWidth, kWindowHeight);

    WallCanvas binder(&wall, &cards, area, canvas, layout, &manager, kCardSize, &window);
    binder.installViewportWatcher();
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, &binder,
                     &WallCanvas::scheduleCanvasLayout);
    QObject::connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, &binder,
                     &WallCanvas::scheduleCanvasLayout);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kExposeTimeoutMs)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    binder.scheduleCanvasLayout();
    if (!qEnvironmentVariableIsSet("BENCH_WALL_NO_FRAMES"))
        pacer.start();
    QTest::qWait(kSettleMs);
    std::printf("columns: %d, cards: %d\n", wall.canvas().columns, cards.size());

    // Every shown card sits in its phone's cell and is bound to that phone's session.
    int misbound = 0;
    auto check = [&] {
        const CanvasLayoutState &state = wall.canvas();
        cards.forEach([&](const CardRegistry::Card &card) {
            if (!card->isVisible())
                return;
            const int position = state.positionIndex.value(card->serial(), -1);
            if (position < 0 || card->geometry() != canvasCellRect(state, position)
                || !card->isBoundTo(manager.device(card->serial()).data()))
                ++misbound;
        });
    };

    qint64 passNs = 0;
    qint64 passCards = 0;
    qint64 passMaxNs = 0;
    int lastPass = binder.passCount();
    qint64 stallMaxMs = 0;
    QElapsedTimer stallClock;
    stallClock.start();
    qint64 lastTickMs = 0;
    TurnProfile profile(&window);
    profile.watchNewGlWidgets();
    TurnProfile::Totals lastTotals = profile.current();
    qint64 lastDeliveryNs = pacer.deliveryNanoseconds();
    qint64 passNsAtTick = 0;
    int lastTextures = texturesMade(window);
    qint64 lastTickNs = 0;
    TurnBreakdown worst;
    TurnBreakdown stalled;
    QTimer stall;
    stall.setTimerType(Qt::PreciseTimer);
    QObject::connect(&stall, &QTimer::timeout, [&] {
        const qint64 now = stallClock.elapsed();
        const qint64 nowNs = stallClock.nsecsElapsed();
        stallMaxMs = std::max(stallMaxMs, now - lastTickMs - kStallTimerMs);
        if (qEnvironmentVariableIsSet("BENCH_WALL_TRACE") && now - lastTickMs > 50)
            std::fprintf(stderr, "stall %lld ms at %lld ms, scroll %d, passes %d\n",
                         static_cast<long long>(now - lastTickMs), static_cast<long long>(now),
                         area->verticalScrollBar()->value(), binder.passCount());
        lastTickMs = now;
        if (binder.passCount() != lastPass) {
            lastPass = binder.passCount();
            passNs += binder.lastPassNs();
            passMaxNs = std::max(passMaxNs, binder.lastPassNs());
            passCards += binder.lastBoundCount();
            passNsAtTick += binder.lastPassNs();
            check();
        }
        const TurnProfile::Totals &totals = profile.current();
        TurnBreakdown turn;
        turn.turns = 1;
        turn.turnNs = nowNs - lastTickNs;
        turn.composeNs = totals.composeNs - lastTotals.composeNs;
        turn.paintNs = totals.repaintNs - lastTotals.repaintNs - turn.composeNs;
        turn.passNs = passNsAtTick;
        turn.framesNs = pacer.deliveryNanoseconds() - lastDeliveryNs;
        const int textures = texturesMade(window);
        turn.textures = textures - lastTextures;
        if (turn.turnNs > worst.turnNs)
            worst = turn;
        if (turn.turnNs > (kStalledTurnMs + kStallTimerMs) * qint64(1000000))
            stalled.add(turn);
        lastTotals = totals;
        lastDeliveryNs = pacer.deliveryNanoseconds();
        lastTextures = textures;
        passNsAtTick = 0;
        lastTickNs = stallClock.nsecsElapsed();
        profile.watchNewGlWidgets();
    });
    stall.start(kStallTimerMs);
    lastTickMs = stallClock.elapsed();
    lastTickNs = stallClock.nsecsElapsed();

    QScrollBar *bar = area->verticalScrollBar();
    const int step = std::max(1, (wall.canvas().cellSize.height() + 2) / 4);
    QEventLoop loop;
    QTimer scroller;
    scroller.setTimerType(Qt::PreciseTimer);
    QObject::connect(&scroller, &QTimer::timeout, [&] {
        if (bar->value() >= bar->maximum()) {
            scroller.stop();
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
            return;
        }
        bar->setValue(std::min(bar->maximum(), bar->value() + step));
    });
    scroller.start(kScrollStepMs);
    loop.exec();
    stall.stop();
    pacer.stop();
    check();

    std::printf("passes: %d, longest pass: %.1f ms, cards: %d, frames delivered: %lld\n",
                binder.passCount(), double(passMaxNs) / 1e6,
                int(canvas->findChildren<VideoView *>().size()),
                static_cast<long long>(pacer.deliveries()));
    if (misbound > 0) {
        std::fprintf(stderr, "%d shown cards were bound to another cell's phone\n", misbound);
        return 1;
    }
    worst.print("longest gap between two timer ticks");
    stalled.print("stalled turns");
    std::printf("wall_pass_us_per_card: %.2f\n",
                passCards > 0 ? double(passNs) / 1000.0 / double(passCards) : 0.0);
    std::printf("wall_stall_max_ms: %lld\n", static_cast<long long>(stallMaxMs));
    return 0;
}
