// The wall on eight fake phones casting through a real adb server, under Xvfb: read back from a
// screenshot, every card shows its own phone's tint, also after a reorder and after the wall was
// scrolled away and back (its cards then serve other phones in between).
#include "core/session/devicemanage.h"
#include "tests/core/session/sessiontesting.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/fakephone/pattern/framepattern.h"
#include "views/openglsetup.h"
#include "views/videoview.h"
#include "wall/cardregistry.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "widgets/flowlayout.h"

#include "wallfixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kPhones = 8;
constexpr int kCardSize = 120;
// Two columns of cells of 130 x 288 with spacing 2: four rows, one in view.
constexpr int kColumns = 2;
constexpr int kCellWidth = kCardSize + 10;
constexpr int kRowHeight = 2 * kCardSize + 48 + 2;
constexpr int kConnectTimeoutMs = 60000;
constexpr int kPictureTimeoutMs = 30000;
// How far a card's average chroma may lie from its phone's tint.
constexpr double kChromaTolerance = 24;

// The look whose tint is nearest to the chroma, and how far it lies.
int nearestLook(double u, double v, double *distance)
{
    int best = -1;
    double bestDistance = 1e9;
    for (int look = 0; look < fakephone::FramePattern::kLooks; ++look) {
        uchar lookU = 0;
        uchar lookV = 0;
        fakephone::FramePattern::lookChroma(look, &lookU, &lookV);
        const double d = std::hypot(u - lookU, v - lookV);
        if (d < bestDistance) {
            bestDistance = d;
            best = look;
        }
    }
    *distance = bestDistance;
    return best;
}

// The average chroma of a part of the picture below the code blocks and above the walking bar,
// from the screen's pixels (BT.601, limited range).
bool averageChroma(const QImage &screen, const QRect &video, double *u, double *v)
{
    const QRect part(video.left() + video.width() / 2, video.top() + video.height() / 4,
                     video.width() * 2 / 5, video.height() / 5);
    double sumU = 0;
    double sumV = 0;
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); y += 2) {
        for (int x = part.left(); x <= part.right(); x += 2) {
            if (!screen.rect().contains(x, y))
                return false;
            const QColor c = screen.pixelColor(x, y);
            sumU += -0.148 * c.red() - 0.291 * c.green() + 0.439 * c.blue() + 128;
            sumV += 0.439 * c.red() - 0.368 * c.green() - 0.071 * c.blue() + 128;
            ++count;
        }
    }
    if (count == 0)
        return false;
    *u = sumU / count;
    *v = sumV / count;
    return true;
}

} // namespace

class TestWallPhones : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    SessionTestSetup setup;
    lmc::DeviceManage manager;
    TestRoster roster;
    QHash<QString, int> lookOf;

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private:
    // Every card in view shows a picture in its own phone's tint; the serials checked.
    QStringList cardsShowTheirOwnPhones(QScrollArea &area, const CardRegistry &cards,
                                        QString *problem)
    {
        QStringList checked;
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
                QImage::Format_RGB32);
        const QRect viewport(area.viewport()->mapToGlobal(QPoint(0, 0)), area.viewport()->size());
        cards.forEach([&](const CardRegistry::Card &card) {
            QWidget *video = card->videoArea();
            if (!card->isVisible() || !video || !video->isVisible())
                return;
            const QRect rect(video->mapToGlobal(QPoint(0, 0)), video->size());
            if (!viewport.contains(rect))
                return;
            double u = 0;
            double v = 0;
            double distance = 0;
            const int look =
                averageChroma(screen, rect, &u, &v) ? nearestLook(u, v, &distance) : -1;
            if (look != lookOf.value(card->serial(), -2) || distance > kChromaTolerance) {
                *problem += QStringLiteral("%1 shows look %2 (u %3, v %4); ")
                                .arg(card->serial())
                                .arg(look)
                                .arg(u, 0, 'f', 0)
                                .arg(v, 0, 'f', 0);
                return;
            }
            checked.append(card->serial());
        });
        return checked;
    }

    // Waits until the cards in view show the expected phones, each in its own tint.
    bool waitForPictures(QScrollArea &area, const CardRegistry &cards, const QStringList &expected,
                         QString *problem)
    {
        return QTest::qWaitFor(
            [&] {
                problem->clear();
                QStringList shown = cardsShowTheirOwnPhones(area, cards, problem);
                std::sort(shown.begin(), shown.end());
                QStringList wanted = expected;
                std::sort(wanted.begin(), wanted.end());
                if (problem->isEmpty() && shown != wanted)
                    *problem = QStringLiteral("shown: ") + shown.join(QLatin1Char(','));
                return problem->isEmpty();
            },
            kPictureTimeoutMs);
    }

private slots:
    void initTestCase()
    {
        QStringList specs;
        for (int i = 0; i < kPhones; ++i)
            specs.append(QStringLiteral("screen=288x512,look=%1").arg(i));
        QVERIFY2(fleet.start(specs), qPrintable(fleet.errorString()));
        lmc::IDeviceManage::installTestManager(&manager);
        QSignalSpy connected(&manager, &lmc::IDeviceManage::deviceConnected);
        for (int i = 0; i < kPhones; ++i) {
            lookOf.insert(fleet.serial(i), i);
            roster.add({fleet.serial(i)}, LinkOnline);
            QVERIFY(manager.connectDevice(setup.options(fleet.serial(i))));
        }
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), kPhones, kConnectTimeoutMs);
        for (const QList<QVariant> &report : qAsConst(connected)) {
            QVERIFY2(report.at(0).toBool(), qPrintable(report.at(1).toString()));
            roster.list.setLinkStatus(report.at(1).toString(), LinkCasting);
        }
    }

    void cleanupTestCase()
    {
        manager.beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager.isShutdownFinished(), 20000);
        lmc::IDeviceManage::installTestManager(nullptr);
    }

    void everyCardShowsItsOwnPhone()
    {
        auto members = std::make_unique<TestMembership>();
        for (int i = 0; i < kPhones; ++i)
            members->members.append(fleet.serial(i));
        DeviceWall wall(&manager, &roster.list, std::move(members), nullptr, nullptr);
        CardRegistry cards;
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setWidgetResizable(true);
        auto *canvas = new QWidget;
        auto *layout = new FlowLayout(canvas, 0, 2, 2);
        area.setWidget(canvas);
        area.resize(kColumns * (kCellWidth + 2) + area.verticalScrollBar()->sizeHint().width(),
                    kRowHeight);
        area.move(10, 10);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        WallCanvas binder(&wall, &cards, &area, canvas, layout, &manager, kCardSize);
        binder.installViewportWatcher();
        QScrollBar *bar = area.verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, &binder, &WallCanvas::scheduleCanvasLayout);
        connect(bar, &QScrollBar::rangeChanged, &binder, &WallCanvas::scheduleCanvasLayout);
        const auto settle = [&] {
            binder.scheduleCanvasLayout();
            QTRY_VERIFY(!binder.isRelayoutRequested());
            QCoreApplication::processEvents();
        };
        const auto firstRow = [&] { return wall.canvas().canvasSerials.mid(0, kColumns); };
        settle();
        QString problem;
        QVERIFY2(waitForPictures(area, cards, firstRow(), &problem), qPrintable(problem));

        // The last phone moved to the front.
        QVERIFY(!cards.cards().isEmpty());
        emit cards.cards().first()->reorderRequested(fleet.serial(kPhones - 1), fleet.serial(0));
        settle();
        QCOMPARE(firstRow(), QStringList({fleet.serial(kPhones - 1), fleet.serial(0)}));
        QVERIFY2(waitForPictures(area, cards, firstRow(), &problem), qPrintable(problem));

        // Scrolled to the end, where the first row's cards serve other phones, and back.
        bar->setValue(bar->maximum());
        settle();
        const QStringList lastRow = wall.canvas().canvasSerials.mid(kPhones - kColumns);
        QVERIFY2(waitForPictures(area, cards, lastRow, &problem), qPrintable(problem));
        bar->setValue(0);
        settle();
        QVERIFY2(waitForPictures(area, cards, firstRow(), &problem), qPrintable(problem));
    }
};

QTEST_MAIN(TestWallPhones)
#include "tst_wall_phones.moc"
