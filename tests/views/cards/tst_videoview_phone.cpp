#include "core/session/devicemanage.h"
#include "core/session/settingsstore.h"
#include "tests/core/session/sessiontesting.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/fakephone/pattern/framepattern.h"
#include "views/openglsetup.h"
#include "views/videoview.h"

#include <QJsonObject>
#include <QLineEdit>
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

// Small-window control on, nothing stored.
class ControlOnSettings : public lmc::SettingsStore
{
public:
    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
    bool smallWindowControl() const override { return true; }
};

constexpr int androidKeycodeA = 29;
constexpr int touchDown = 0;
constexpr int touchUp = 1;

// The phone's control log entries of one type.
QList<QJsonObject> entriesOf(const QList<QJsonObject> &log, const QString &type)
{
    QList<QJsonObject> out;
    for (const QJsonObject &entry : log) {
        if (entry.value(QStringLiteral("type")).toString() == type) {
            out.append(entry);
        }
    }
    return out;
}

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
    }

    void nothingStaysDownOnThePhone()
    {
        ControlOnSettings settings;
        lmc::installSettingsStore(&settings);
        lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
        const QString serial = fleet.serial(0);
        QPointer<lmc::IDevice> session = manager->device(serial);
        if (!session) {
            QSignalSpy connected(manager, &lmc::IDeviceManage::deviceConnected);
            QVERIFY(manager->connectDevice(setup.options(serial)));
            QVERIFY(connected.wait(kConnectTimeoutMs));
            session = manager->device(serial);
        }
        QVERIFY(session);

        QWidget window;
        window.resize(500, 520);
        auto *card = new ReadingCard(&window);
        card->setCardWidth(200);
        card->setSerial(serial);
        card->setConnectionLost(false, serial);
        card->bindDevice(session);
        auto *elsewhere = new QLineEdit(&window);
        elsewhere->move(300, 10);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!card->numbers.isEmpty(), 10000);
        const auto controlLog = [this] { return fleet.controlMessages(0); };

        // A key held on the focused card, then a click elsewhere: the key comes up.
        card->setFocus();
        QTest::keyPress(card, Qt::Key_A);
        QTRY_VERIFY_WITH_TIMEOUT(!entriesOf(controlLog(), QStringLiteral("keycode")).isEmpty(),
                                 5000);
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QVERIFY(elsewhere->hasFocus());
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(controlLog(), QStringLiteral("keycode")).size(), 2,
                                  5000);
        const QList<QJsonObject> keys = entriesOf(controlLog(), QStringLiteral("keycode"));
        QCOMPARE(keys[0].value(QStringLiteral("action")).toInt(), 0);
        QCOMPARE(keys[1].value(QStringLiteral("action")).toInt(), 1);
        QCOMPARE(keys[1].value(QStringLiteral("keycode")).toInt(), androidKeycodeA);

        // A finger down on the picture, then the window loses the activation: it comes up
        // where it last was.
        QWidget *picture = nullptr;
        for (QWidget *child : card->findChildren<QWidget *>()) {
            if (child->inherits("QYUVOpenGLWidget")) {
                picture = child;
            }
        }
        QVERIFY(picture && picture->isVisible());
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(60, 80));
        QTest::mouseMove(picture, QPoint(70, 90));
        QTRY_VERIFY_WITH_TIMEOUT(!entriesOf(controlLog(), QStringLiteral("touch")).isEmpty(), 5000);
        QWidget other;
        other.resize(100, 100);
        other.move(700, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY_WITH_TIMEOUT(entriesOf(controlLog(), QStringLiteral("touch"))
                                         .last()
                                         .value(QStringLiteral("action"))
                                         .toInt()
                                     == touchUp,
                                 5000);
        const QList<QJsonObject> touches = entriesOf(controlLog(), QStringLiteral("touch"));
        QCOMPARE(touches.first().value(QStringLiteral("action")).toInt(), touchDown);
        const QJsonObject up = touches.last();
        const QJsonObject lastBefore = touches.at(touches.size() - 2);
        QCOMPARE(up.value(QStringLiteral("x")).toInt(),
                 lastBefore.value(QStringLiteral("x")).toInt());
        QCOMPARE(up.value(QStringLiteral("y")).toInt(),
                 lastBefore.value(QStringLiteral("y")).toInt());
        QVERIFY(card->heldInput().isEmpty());

        delete card;
        lmc::installSettingsStore(nullptr);
    }

    void cleanupTestCase()
    {
        lmc::IDeviceManage *manager = lmc::IDeviceManage::instance();
        manager->beginShutdown(4000);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
    }
};

QTEST_MAIN(TestVideoViewPhone)
#include "tst_videoview_phone.moc"
