#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "views/bounddeviceobserver.h"
#include "views/openglsetup.h"
#include "views/qyuvopenglwidget.h"
#include "views/videoview.h"
#include "yuvframes.h"

#include <QHBoxLayout>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {

const QString s1 = QStringLiteral("S1");
const QString s2 = QStringLiteral("S2");

bool isNear(const QColor &a, const QColor &b)
{
    constexpr int tolerance = 40;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// Cards drawing real pictures under Xvfb: each shows its own phone, and a re-targeted one
// never shows its old phone again.
class TestVideoViewX11 : public QObject
{
    Q_OBJECT

    // The colour in the middle of the card's picture, once the event loop drew it.
    QColor shownColour(VideoView &card)
    {
        auto *video = card.findChild<QYUVOpenGLWidget *>();
        if (!video || video->isHidden()) {
            return QColor();
        }
        QCoreApplication::processEvents();
        const QImage image = video->grabFramebuffer();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private Q_SLOTS:
    void twoCardsShowTheirOwnPhonesAndARetargetForgetsTheOld()
    {
        FakeDeviceManage manager;
        manager.install();
        FakeDevice *fake1 = manager.addFake(s1);
        FakeDevice *fake2 = manager.addFake(s2);
        const QColor colour1 = yuvframes::colourForSource(0);
        const QColor colour2 = yuvframes::colourForSource(2);
        const YuvTestFrame frame1 = yuvframes::blank(QSize(72, 128), colour1, 16, 8);
        const YuvTestFrame frame2 = yuvframes::blank(QSize(72, 128), colour2, 16, 8);

        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *a = new VideoView(&window);
        auto *b = new VideoView(&window);
        layout->addWidget(a);
        layout->addWidget(b);
        for (auto [card, serial] : {std::pair {a, s1}, std::pair {b, s2}}) {
            card->setCardWidth(120);
            card->setSerial(serial);
            card->setDeviceTitle(serial, QStringLiteral("1"));
            card->setConnectionLost(false, serial);
            card->bindDevice(manager.device(serial));
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        fake1->runPacingPass();
        fake2->runPacingPass();
        QCOMPARE(fake1->deliverFrame(frame1), 1);
        QCOMPARE(fake2->deliverFrame(frame2), 1);
        QVERIFY2(isNear(shownColour(*a), colour1), qPrintable(describe(shownColour(*a))));
        QVERIFY2(isNear(shownColour(*b), colour2), qPrintable(describe(shownColour(*b))));

        // Card a now shows the second phone; its old observer may still be called by a
        // session that has not let go of it yet.
        auto *stale = dynamic_cast<lmc::BoundDeviceObserver *>(fake1->observerList().value(0));
        QVERIFY(stale);
        a->unbindDevice();
        a->setSerial(s2);
        a->setConnectionLost(false, s2);
        a->bindDevice(fake2);
        QVERIFY(!a->isBoundTo(fake1));
        QCOMPARE(fake1->observerCount(), 0);
        fake2->runPacingPass();
        for (int round = 0; round < 3; ++round) {
            stale->frameArrived(72, 128, const_cast<uchar *>(frame1.dataY()),
                                const_cast<uchar *>(frame1.dataU()),
                                const_cast<uchar *>(frame1.dataV()), frame1.lineSizeY,
                                frame1.lineSizeU, frame1.lineSizeV);
            QCOMPARE(fake1->deliverFrame(frame1), 0);
            const QColor between = shownColour(*a);
            QVERIFY2(!between.isValid() || !isNear(between, colour1),
                     qPrintable(describe(between)));
            QCOMPARE(fake2->deliverFrame(frame2), 2);
            const QColor shown = shownColour(*a);
            QVERIFY2(isNear(shown, colour2), qPrintable(describe(shown)));
        }
        QVERIFY(isNear(shownColour(*b), colour2));
    }
};

QTEST_MAIN(TestVideoViewX11)
#include "tst_videoview_x11.moc"
