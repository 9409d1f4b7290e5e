#include "app/config.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "settingssandbox.h"
#include "support/steprunner.h"
#include "support/xtestinput.h"
#include "views/openglsetup.h"
#include "views/videoview.h"
#include "views/wallpicturesurface.h"
#include "yuvframes.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QX11Info>
#include <QtTest>

#include <cstdlib>

namespace {

const QString s1 = QStringLiteral("S1");
const QString s2 = QStringLiteral("S2");
const QSize pictureSize(72, 128);
constexpr int cardWidth = 120;

using yuvframes::describeColour;
using yuvframes::isNearColour;

// Two bound cards one above the other on a scrolled canvas whose pictures the shared surface
// draws; the viewport shows a card and a half.
struct SurfaceWall
{
    FakeDeviceManage manager;
    QWidget window;
    QScrollArea *area = nullptr;
    WallPictureSurface *surface = nullptr;
    VideoView *a = nullptr;
    VideoView *b = nullptr;

    SurfaceWall()
    {
        manager.install();
        manager.addFake(s1);
        manager.addFake(s2);
        auto *windowLayout = new QVBoxLayout(&window);
        area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *canvas = new QWidget;
        auto *column = new QVBoxLayout(canvas);
        area->setWidget(canvas);
        surface = new WallPictureSurface(area);
        windowLayout->addWidget(area);
        a = new VideoView(canvas);
        b = new VideoView(canvas);
        for (auto [card, serial] : {std::pair {a, s1}, std::pair {b, s2}}) {
            card->usePictureSurface(surface);
            card->setCardWidth(cardWidth);
            card->setSerial(serial);
            card->setDeviceTitle(serial, QStringLiteral("1"));
            card->setConnectionLost(false, serial);
            card->bindDevice(manager.device(serial));
            column->addWidget(card);
        }
        // Room to scroll the second card to the top.
        column->addSpacing(a->height() * 2);
        column->addStretch(1);
        area->setFixedHeight(a->height() * 3 / 2);
        window.move(50, 50);
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    FakeDevice *fake(const QString &serial) { return manager.fake(serial); }
    static QWidget *video(VideoView *card) { return card->findChild<WallPictureArea *>(); }
    // The screen's pixel in the middle of the part of the card's picture in view, as the user
    // sees it.
    QColor onScreen(VideoView *card) const
    {
        QWidget *shown = video(card);
        const QRect inView = QRect(shown->mapTo(area->viewport(), QPoint(0, 0)), shown->size())
                                 .intersected(area->viewport()->rect());
        const QPoint at = area->viewport()->mapToGlobal(inView.center());
        return card->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    }
};

} // namespace

// The wall's cards drawn by one shared surface under Xvfb, read back from the screen.
class TestWallPictureSurfaceX11 : public QObject
{
    Q_OBJECT

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(QX11Info::isPlatformX11()); }

    void cardsShowTheirPicturesWhereTheyAreScrolledAndRebound()
    {
        SurfaceWall wall;
        QVERIFY(wall.show());
        // The cards own no OpenGL widget: the one surface draws both.
        QCOMPARE(wall.window.findChildren<QOpenGLWidget *>().size(), 1);
        const QColor colour1 = yuvframes::colourForSource(0);
        const QColor colour2 = yuvframes::colourForSource(2);
        const YuvTestFrame frame1 = yuvframes::blank(pictureSize, colour1, 16, 8);
        const YuvTestFrame frame2 = yuvframes::blank(pictureSize, colour2);
        FakeDevice *fake1 = wall.fake(s1);
        FakeDevice *fake2 = wall.fake(s2);
        fake1->runPacingPass();
        fake2->runPacingPass();
        QCOMPARE(fake1->deliverFrame(frame1), 1);
        QCOMPARE(fake2->deliverFrame(frame2), 1);
        QTRY_VERIFY2(isNearColour(wall.onScreen(wall.a), colour1),
                     qPrintable(describeColour(wall.onScreen(wall.a))));
        QTRY_VERIFY2(isNearColour(wall.onScreen(wall.b), colour2),
                     qPrintable(describeColour(wall.onScreen(wall.b))));
        // The header stays the card's own raster paint above the surface.
        auto *badge = wall.a->findChild<QWidget *>(QStringLiteral("videoCardSelectionBadge"));
        const QPoint headerAt = badge->mapToGlobal(QPoint(badge->width() + 4, badge->height() / 2));
        const QColor header = wall.window.screen()
                                  ->grabWindow(0, headerAt.x(), headerAt.y(), 1, 1)
                                  .toImage()
                                  .pixelColor(0, 0);
        QVERIFY2(!isNearColour(header, colour1) && header.lightness() > 128,
                 qPrintable(describeColour(header)));

        // Scrolled down: the first card leaves the view and takes no frames, the second's
        // picture moves with it.
        QScrollBar *bar = wall.area->verticalScrollBar();
        bar->setValue(wall.b->y());
        QTRY_VERIFY(!wall.a->acceptsFrames());
        QCOMPARE(fake1->deliverFrame(frame1), 0);
        QTRY_VERIFY2(isNearColour(wall.onScreen(wall.b), colour2),
                     qPrintable(describeColour(wall.onScreen(wall.b))));

        // The second card re-pointed at the first phone: the old picture goes at once, the new
        // one of the same size needs no new textures.
        const int texturesBefore = wall.b->picture()->textureAllocations();
        QCOMPARE(texturesBefore, 1);
        wall.b->setSerial(s1);
        QVERIFY(!wall.b->picture()->hasPicture());
        wall.b->setConnectionLost(false, s1);
        wall.b->bindDevice(fake1);
        fake1->runPacingPass();
        QCOMPARE(fake1->deliverFrame(frame1), 1);
        QTRY_VERIFY2(isNearColour(wall.onScreen(wall.b), colour1),
                     qPrintable(describeColour(wall.onScreen(wall.b))));
        QCOMPARE(wall.b->picture()->textureAllocations(), texturesBefore);
    }

    void aClickOnAWallCardReachesItsPhoneAtThePicturePosition()
    {
        SettingsSandbox sandbox;
        sandbox.config().setSmallWindowControl(true);
        SurfaceWall wall;
        QVERIFY(wall.show());
        FakeDevice *fake2 = wall.fake(s2);
        fake2->runPacingPass();
        QCOMPARE(fake2->deliverFrame(yuvframes::blank(pictureSize, Qt::white)), 1);
        QWidget *video = SurfaceWall::video(wall.b);
        QTRY_VERIFY(video->isVisible());
        fake2->calls.clear();
        const QPoint inVideo(video->width() / 4, video->height() / 4);
        const QPoint at = video->mapToGlobal(inVideo);
        StepRunner runner({[&] { xtest::moveTo(at); }, [&] { xtest::leftButton(true); },
                           [&] { xtest::leftButton(false); }, [] {}});
        QTRY_VERIFY_WITH_TIMEOUT(runner.finished(), 10000);
        // The press and the release, at the point's place in the picture.
        const QString where = QStringLiteral("pos=%1,%2").arg(inVideo.x()).arg(inVideo.y());
        QTRY_COMPARE(fake2->callsOf(QStringLiteral("mouseEvent(type=3")).size(), 1);
        const QStringList presses = fake2->callsOf(QStringLiteral("mouseEvent(type=2"));
        QCOMPARE(presses.size(), 1);
        QVERIFY2(presses.first().contains(where), qPrintable(presses.first()));
        QVERIFY(wall.fake(s1)->callsOf(QStringLiteral("mouseEvent")).isEmpty());
    }
};

QTEST_MAIN(TestWallPictureSurfaceX11)
#include "tst_wallpicturesurface_x11.moc"
