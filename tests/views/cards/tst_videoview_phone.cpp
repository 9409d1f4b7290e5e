#include "core/session/devicemanage.h"
#include "tests/core/session/sessiontesting.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/fakephone/pattern/framepattern.h"
#include "views/openglsetup.h"
#include "views/videoview.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 30000;

QString describe(const QList<quint32> &numbers)
{
    QStringList parts;
    for (quint32 n : numbers) {
        parts.append(QString::number(n));
    }
    return parts.join(QLatin1Char(','));
}

// A card that also reads the fake phone's frame code of every picture it is handed.
class ReadingCard : public VideoView
{
public:
    using VideoView::VideoView;

    QList<quint32> numbers;
    int unreadable = 0;

    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                      int linesizeY, int linesizeU, int linesizeV) override
    {
        // Only what the card itself takes counts.
        if (acceptsFrames()) {
            fakephone::FramePatternCode code;
            if (fakephone::FramePattern::read(dataY, linesizeY, width, height, &code)) {
                numbers.append(code.frameNumber);
            } else {
                ++unreadable;
            }
        }
        VideoView::frameArrived(width, height, dataY, dataU, dataV, linesizeY, linesizeU,
                                linesizeV);
    }

    // Consecutive frames advance; a refresh may repeat the current picture, and the stream
    // may start over once (a shared looping stream).
    bool numbersAdvance() const
    {
        int wraps = 0;
        int steps = 0;
        for (int i = 1; i < numbers.size(); ++i) {
            if (numbers.at(i) < numbers.at(i - 1)) {
                ++wraps;
            } else if (numbers.at(i) > numbers.at(i - 1)) {
                ++steps;
            }
        }
        return wraps <= 1 && steps * 2 >= numbers.size();
    }
};

} // namespace

// A card bound to a real session of a fake phone, as the wall binds it.
class TestVideoViewPhone : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    SessionTestSetup setup;

public:
    static void initMain() { applyRendererOpenGLSetup(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(fleet.start(1), qPrintable(fleet.errorString())); }

    void aBoundCardReceivesAdvancingFramesAndNoneScrolledOut()
    {
        // The card looks its session up through the program's own manager.
        lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
        QSignalSpy connected(manager, &lmc::IDeviceManage::deviceConnected);
        const QString serial = fleet.serial(0);
        QVERIFY(manager->connectDevice(setup.options(serial)));
        QVERIFY(connected.wait(kConnectTimeoutMs));
        QVERIFY(connected.first().at(0).toBool());
        QPointer<lmc::IDevice> session = manager->device(serial);
        QVERIFY(session);

        QScrollArea area;
        area.resize(400, 500);
        auto *content = new QWidget;
        content->setFixedSize(380, 3000);
        auto *card = new ReadingCard(content);
        card->setCardWidth(200);
        card->setSerial(serial);
        card->setDeviceTitle(serial, QStringLiteral("1"));
        card->setConnectionLost(false, serial);
        card->bindDevice(session);
        QVERIFY(card->isBoundTo(session));
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        QTRY_VERIFY_WITH_TIMEOUT(card->numbers.size() >= 10, 10000);
        QVERIFY2(card->numbersAdvance(), qPrintable(describe(card->numbers)));
        QVERIFY(card->unreadable * 10 <= card->numbers.size());
        QVERIFY(!card->isConnectionLost());

        // Scrolled fully out: nothing more reaches the card.
        area.verticalScrollBar()->setValue(2000);
        QVERIFY(!card->acceptsFrames());
        const int before = card->numbers.size();
        QTest::qWait(1500);
        QCOMPARE(card->numbers.size(), before);

        // Back in view: frames come again.
        area.verticalScrollBar()->setValue(0);
        QTRY_VERIFY_WITH_TIMEOUT(card->numbers.size() >= before + 5, 5000);

        delete card;
        manager->beginShutdown(4000);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
    }
};

QTEST_MAIN(TestVideoViewPhone)
#include "tst_videoview_phone.moc"
