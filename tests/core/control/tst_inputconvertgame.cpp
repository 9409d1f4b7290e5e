#include "core/control/controller.h"
#include "core/control/inputconvertgame.h"

#include "sendcapture.h"
#include "tests/support/timingtest.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>

using lmc::Controller;
using lmc::InputConvertGame;

class TestInputConvertGame : public QObject
{
    Q_OBJECT

private slots:
    void modes();
    void customKeys_data();
    void customKeys();
    void tapSequenceIsTimed();
    void joystickWalksAndLifts();
    void dragsRunToTheirEnd();
    void mouseButtons();
    void mouseButtonSwitchKey();
    void switchMapHandsTheMouseBack();
    void mouseMoveFinger();
    void convertersKeepTheirOwnLastPoint();
    void replacingTheConverterRestoresTheCursor();
};

namespace {

const QSize kFrame(1000, 2000);
const QSize kShow(500, 1000);

quint64 bigEndian(const QByteArray &bytes, int offset, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// "down 3 500,1000" for a well-formed key-map touch (fingers 0-9, frame size, no buttons,
// pressure only on down), "key down 4" for a plain key code, the hex of anything else.
QString describe(const QByteArray &chunk)
{
    static const char *const actions[] = {"down", "up", "move"};
    if (chunk.size() == 14 && chunk.at(0) == 0) {
        const int action = chunk.at(1);
        const quint64 repeatAndMeta = bigEndian(chunk, 6, 8);
        if ((action == 0 || action == 1) && repeatAndMeta == 0)
            return QStringLiteral("key %1 %2")
                .arg(QLatin1String(actions[action]))
                .arg(bigEndian(chunk, 2, 4));
    }
    if (chunk.size() == 32 && chunk.at(0) == 2) {
        const int action = chunk.at(1);
        const quint64 id = bigEndian(chunk, 2, 8);
        const int x = int(qint32(bigEndian(chunk, 10, 4)));
        const int y = int(qint32(bigEndian(chunk, 14, 4)));
        const QSize frame(int(bigEndian(chunk, 18, 2)), int(bigEndian(chunk, 20, 2)));
        const quint64 pressure = bigEndian(chunk, 22, 2);
        const quint64 buttons = bigEndian(chunk, 24, 8);
        if (action >= 0 && action <= 2 && id < 10 && frame == kFrame && buttons == 0
            && pressure == (action == 0 ? 0xFFFFu : 0u))
            return QStringLiteral("%1 %2 %3,%4")
                .arg(QLatin1String(actions[action]))
                .arg(id)
                .arg(x)
                .arg(y);
    }
    return QString::fromLatin1(chunk.toHex(' '));
}

struct Touch
{
    QString action;
    int id = -1;
    int x = 0;
    int y = 0;
};

Touch parseTouch(const QString &described)
{
    Touch touch;
    const QStringList parts = described.split(QLatin1Char(' '));
    if (parts.size() != 3)
        return touch;
    const QStringList point = parts.at(2).split(QLatin1Char(','));
    touch.action = parts.at(0);
    touch.id = parts.at(1).toInt();
    touch.x = point.value(0).toInt();
    touch.y = point.value(1).toInt();
    return touch;
}

QString click(const char *key, double x, double y, bool switchMap = false)
{
    return QStringLiteral(R"({"type":"KMT_CLICK","key":"%1","pos":{"x":%2,"y":%3},"switchMap":%4})")
        .arg(QLatin1String(key))
        .arg(x)
        .arg(y)
        .arg(switchMap ? QStringLiteral("true") : QStringLiteral("false"));
}

QString keysMap()
{
    QStringList nodes = {
        click("Key_Space", 0.5, 0.25),
        QStringLiteral(R"({"type":"KMT_CLICK_TWICE","key":"Key_Q","pos":{"x":0.1,"y":0.1}})"),
        QStringLiteral(
            R"({"type":"KMT_CLICK_MULTI","key":"Key_M","clickNodes":[)"
            R"({"delay":100,"pos":{"x":0.3,"y":0.3}},{"delay":50,"pos":{"x":0.4,"y":0.4}}]})"),
        QStringLiteral(
            R"({"type":"KMT_STEER_WHEEL","centerPos":{"x":0.2,"y":0.7},)"
            R"("leftOffset":0.105,"rightOffset":0.105,"upOffset":0.105,"downOffset":0.105,)"
            R"("leftKey":"Key_A","rightKey":"Key_D","upKey":"Key_W","downKey":"Key_S"})"),
        QStringLiteral(
            R"({"type":"KMT_DRAG","key":"Key_G","startPos":{"x":0.6,"y":0.5},"endPos":{"x":0.6,"y":0.295}})"),
        QStringLiteral(
            R"({"type":"KMT_DRAG","key":"Key_H","startPos":{"x":0.6,"y":0.5},"endPos":{"x":0.6,"y":0.5}})"),
        QStringLiteral(R"({"type":"KMT_ANDROID_KEY","key":"Key_B","androidKey":4})"),
        click("RightButton", 0.9, 0.8),
        click("Key_Z", 0.6, 0.05),
    };
    // Ten fingers on the digit keys: Key_0 at (50, 100) ... Key_9 at (500, 100).
    for (int digit = 0; digit <= 9; ++digit) {
        const QByteArray name = "Key_" + QByteArray::number(digit);
        nodes.append(click(name.constData(), 0.05 * (digit + 1), 0.05));
    }
    return QStringLiteral(R"({"switchKey":"Key_QuoteLeft","keyMapNodes":[%1]})")
        .arg(nodes.join(QLatin1Char(',')));
}

const char *const kMouseMap = R"({"switchKey":"Key_QuoteLeft","mouseMoveMap":{
    "speedRatioX":0.5,"speedRatioY":0.5,"startPos":{"x":0.5,"y":0.5},
    "smallEyes":{"type":"KMT_CLICK","key":"Key_F","pos":{"x":0.8,"y":0.2},"switchMap":false}}})";

int qtKey(const QString &name)
{
    bool ok = false;
    const int key = QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + name).toLatin1(), &ok);
    if (!ok)
        qFatal("unknown key name in test: %s", qPrintable(name));
    return key;
}

// A controller with a key-map converter, driven like a view drives a session.
class Rig
{
public:
    explicit Rig(const QString &keyMap)
        : controller(capture.callback(), keyMap)
    {
        game = controller.findChild<InputConvertGame *>();
    }

    void key(QEvent::Type type, int key, bool autoRepeat = false, const QSize &show = kShow)
    {
        const QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        controller.keyEvent(&event, kFrame, show);
    }
    void press(int k) { key(QEvent::KeyPress, k); }
    void release(int k) { key(QEvent::KeyRelease, k); }
    void switchMode()
    {
        press(Qt::Key_QuoteLeft);
        release(Qt::Key_QuoteLeft);
    }
    void mouse(QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
               const QSize &show = kShow)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        const QMouseEvent event(type, pos, button, held, Qt::NoModifier);
        controller.mouseEvent(&event, kFrame, show);
    }
    void moveMouse(double x, double y) { mouse(QEvent::MouseMove, QPointF(x, y), Qt::NoButton); }

    // What was sent since the last call, described.
    QStringList sent()
    {
        QStringList described;
        for (const QByteArray &chunk : capture.take())
            described.append(describe(chunk));
        return described;
    }
    // Collects what was sent into the log and answers whether the last entry starts with
    // prefix; for waiting on timers.
    bool lastSentStartsWith(QStringList &log, const QString &prefix)
    {
        log.append(sent());
        return !log.isEmpty() && log.last().startsWith(prefix);
    }

    SendCapture capture;
    Controller controller;
    QPointer<InputConvertGame> game;
};

constexpr int kWaitMs = 5000;

} // namespace

void TestInputConvertGame::modes()
{
    Rig rig(keysMap());
    QVERIFY(rig.game);
    QVERIFY(!rig.controller.isCustomKeymapMode());

    // Normal mode converts like the plain converter.
    rig.press(Qt::Key_Space);
    rig.release(Qt::Key_Space);
    QCOMPARE(rig.sent(), QStringList({"key down 62", "key up 62"}));

    // The switch key toggles on press; neither half reaches the phone.
    rig.press(Qt::Key_QuoteLeft);
    QVERIFY(rig.controller.isCustomKeymapMode());
    rig.release(Qt::Key_QuoteLeft);
    QVERIFY(rig.controller.isCustomKeymapMode());
    QCOMPARE(rig.sent(), QStringList());

    rig.press(Qt::Key_Space);
    QCOMPARE(hexChunks(rig.capture.take()),
             expectedChunks(QStringLiteral(
                 "02 00 0000000000000000 000001F4 000001F4 03E8 07D0 FFFF 00000000 00000000")));
    rig.release(Qt::Key_Space);
    QCOMPARE(rig.sent(), QStringList({"up 0 500,500"}));

    // Unmapped keys, the wheel and events without a shown size send nothing in custom mode.
    rig.press(Qt::Key_X);
    rig.key(QEvent::KeyPress, Qt::Key_Space, false, QSize());
    const QPointF pos(100, 100);
    const QWheelEvent wheel(pos, pos, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    rig.controller.wheelEvent(&wheel, kFrame, kShow);
    QCOMPARE(rig.sent(), QStringList());

    rig.switchMode();
    QVERIFY(!rig.controller.isCustomKeymapMode());
    rig.press(Qt::Key_X);
    rig.controller.wheelEvent(&wheel, kFrame, kShow);
    QCOMPARE(rig.sent(),
             QStringList({"key down 52",
                          "03 00 00 00 c8 00 00 00 c8 03 e8 07 d0 00 00 7f ff 00 00 00 00"}));
}

void TestInputConvertGame::customKeys_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a tap follows the key")
        << "+Space -Space" << QStringList({"down 0 500,500", "up 0 500,500"});
    QTest::newRow("automatic repeats are ignored")
        << "+Space *Space *Space -Space" << QStringList({"down 0 500,500", "up 0 500,500"});
    QTest::newRow("a double tap taps on press and on release")
        << "+Q -Q"
        << QStringList({"down 0 100,200", "up 0 100,200", "down 0 100,200", "up 0 100,200"});
    QTest::newRow("android key") << "+B -B" << QStringList({"key down 4", "key up 4"});
    QTest::newRow("unmapped key") << "+X -X" << QStringList();
    QTest::newRow("release without press") << "-Space" << QStringList();
    QTest::newRow("three fingers in press order")
        << "+1 +2 +3 -2 -1 -3"
        << QStringList({"down 0 100,100", "down 1 150,100", "down 2 200,100", "up 1 150,100",
                        "up 0 100,100", "up 2 200,100"});
    QTest::newRow("a freed slot is taken again")
        << "+1 +2 -1 +3"
        << QStringList({"down 0 100,100", "down 1 150,100", "up 0 100,100", "down 0 200,100"});
    QStringList tenFingers;
    for (int digit = 0; digit <= 9; ++digit)
        tenFingers.append(QStringLiteral("down %1 %2,100").arg(digit).arg(50 * (digit + 1)));
    QTest::newRow("an eleventh finger sends nothing")
        << "+0 +1 +2 +3 +4 +5 +6 +7 +8 +9 +Z -Z" << tenFingers;
    QTest::newRow("a tap sequence waits for its timers") << "+M -M" << QStringList();
}

void TestInputConvertGame::customKeys()
{
    QFETCH(QString, events);
    QFETCH(QStringList, expected);

    Rig rig(keysMap());
    rig.switchMode();
    for (const QString &event : events.split(QLatin1Char(' '))) {
        const int key = qtKey(event.mid(1));
        if (event.startsWith(QLatin1Char('+')))
            rig.key(QEvent::KeyPress, key);
        else if (event.startsWith(QLatin1Char('*')))
            rig.key(QEvent::KeyPress, key, true);
        else
            rig.key(QEvent::KeyRelease, key);
    }
    QCOMPARE(rig.sent(), expected);
}

void TestInputConvertGame::tapSequenceIsTimed()
{
    Rig rig(keysMap());
    rig.switchMode();
    const qint64 pressedAtMs = rig.capture.clock.elapsed();
    rig.press(Qt::Key_M);
    rig.release(Qt::Key_M);
    QTRY_COMPARE_WITH_TIMEOUT(rig.capture.chunks.size(), 4, kWaitMs);

    QStringList described;
    for (const QByteArray &chunk : rig.capture.chunks)
        described.append(describe(chunk));
    QCOMPARE(described,
             QStringList({"down 0 300,600", "up 0 300,600", "down 0 400,800", "up 0 400,800"}));
    // Down at 100 ms, up at 120 ms, down at 170 ms, up at 190 ms; timers never fire early by
    // more than a millisecond.
    const qint64 dueMs[] = {100, 120, 170, 190};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(rig.capture.sentAtMs.at(i) - pressedAtMs >= dueMs[i] - 1,
                 qPrintable(QStringLiteral("step %1 at %2 ms")
                                .arg(i)
                                .arg(rig.capture.sentAtMs.at(i) - pressedAtMs)));
}

void TestInputConvertGame::joystickWalksAndLifts()
{
    Rig rig(keysMap());
    rig.switchMode();

    // W alone: the finger goes down at the centre (200, 1400) and walks up by the up offset in
    // steps of 0.01 of the frame, jittered by at most 0.002, stopping one step short.
    rig.press(Qt::Key_W);
    QCOMPARE(rig.sent(), QStringList({"down 0 200,1400"}));
    QStringList log;
    QTRY_VERIFY_WITH_TIMEOUT(rig.lastSentStartsWith(log, QStringLiteral("move"))
                                 && parseTouch(log.last()).y <= 1230,
                             kWaitMs);
    QVERIFY(log.size() >= 8);
    int previousY = 1405;
    for (const QString &entry : log) {
        const Touch touch = parseTouch(entry);
        QCOMPARE(touch.action, QStringLiteral("move"));
        QCOMPARE(touch.id, 0);
        QVERIFY2(qAbs(touch.x - 200) <= 3, qPrintable(entry));
        QVERIFY2(touch.y < previousY && touch.y >= 1214, qPrintable(entry));
        previousY = touch.y;
    }

    // D as well: the finger walks right from where it stands.
    const Touch beforeRight = parseTouch(log.last());
    log.clear();
    rig.press(Qt::Key_D);
    QTRY_VERIFY_WITH_TIMEOUT(rig.lastSentStartsWith(log, QStringLiteral("move"))
                                 && parseTouch(log.last()).x >= 286,
                             kWaitMs);
    // The path starts where the finger stands, give or take the jitter.
    int previousX = beforeRight.x - 4;
    for (const QString &entry : log) {
        const Touch touch = parseTouch(entry);
        QCOMPARE(touch.action, QStringLiteral("move"));
        QCOMPARE(touch.id, 0);
        QVERIFY2(touch.x > previousX, qPrintable(entry));
        QVERIFY2(touch.y <= beforeRight.y + 4 && touch.y >= 1186, qPrintable(entry));
        previousX = touch.x;
    }

    // Releasing both lifts it where it stands.
    const Touch last = parseTouch(log.last());
    rig.release(Qt::Key_W);
    rig.release(Qt::Key_D);
    QCOMPARE(rig.sent(), QStringList({QStringLiteral("up 0 %1,%2").arg(last.x).arg(last.y)}));
}

void TestInputConvertGame::dragsRunToTheirEnd()
{
    Rig rig(keysMap());
    rig.switchMode();

    // Pressed twice quickly: the first drag's finger is lifted before the second starts. The
    // release does nothing.
    rig.press(Qt::Key_G);
    rig.release(Qt::Key_G);
    rig.press(Qt::Key_G);
    QCOMPARE(rig.sent(), QStringList({"down 0 600,1000", "up 0 600,1000", "down 0 600,1000"}));

    QStringList log;
    QTRY_VERIFY_WITH_TIMEOUT(rig.lastSentStartsWith(log, QStringLiteral("up")), kWaitMs);
    QVERIFY(log.size() >= 15);
    int previousY = 1005;
    for (int i = 0; i < log.size() - 1; ++i) {
        const Touch touch = parseTouch(log.at(i));
        QCOMPARE(touch.action, QStringLiteral("move"));
        QCOMPARE(touch.id, 0);
        QVERIFY2(qAbs(touch.x - 600) <= 3, qPrintable(log.at(i)));
        QVERIFY2(touch.y < previousY, qPrintable(log.at(i)));
        previousY = touch.y;
    }
    // The path ends one step before the end point (590 px), where the finger is lifted.
    const Touch up = parseTouch(log.last());
    QCOMPARE(up.id, 0);
    QVERIFY2(up.y >= 615 && up.y <= 625, qPrintable(log.last()));
    QCOMPARE(QStringLiteral("move 0 %1,%2").arg(up.x).arg(up.y), log.at(log.size() - 2));

    // A drag too short for a single step still lifts its finger.
    rig.press(Qt::Key_H);
    log.clear();
    QTRY_VERIFY_WITH_TIMEOUT(rig.lastSentStartsWith(log, QStringLiteral("up")), kWaitMs);
    QCOMPARE(log, QStringList({"down 0 600,1000", "up 0 600,1000"}));
}

void TestInputConvertGame::mouseButtons()
{
    Rig rig(keysMap());
    rig.switchMode();
    rig.mouse(QEvent::MouseButtonPress, QPointF(10, 10), Qt::RightButton);
    rig.mouse(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::RightButton);
    rig.mouse(QEvent::MouseButtonDblClick, QPointF(10, 10), Qt::RightButton);
    rig.mouse(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::RightButton);
    QCOMPARE(rig.sent(),
             QStringList({"down 0 900,1600", "up 0 900,1600", "down 0 900,1600", "up 0 900,1600"}));

    // An unmapped button falls through to the plain conversion.
    rig.mouse(QEvent::MouseButtonPress, QPointF(250, 500), Qt::LeftButton);
    QCOMPARE(hexChunks(rig.capture.take()),
             expectedChunks(QStringLiteral(
                 "02 00 FFFFFFFFFFFFFFFE 000001F4 000003E8 03E8 07D0 FFFF 00000001 00000001")));
}

void TestInputConvertGame::mouseButtonSwitchKey()
{
    Rig rig(QStringLiteral(R"({"switchKey":"MiddleButton","keyMapNodes":[%1]})")
                .arg(click("Key_Space", 0.5, 0.25)));
    rig.mouse(QEvent::MouseButtonPress, QPointF(10, 10), Qt::MiddleButton);
    QVERIFY(rig.controller.isCustomKeymapMode());
    rig.mouse(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::MiddleButton);
    QVERIFY(rig.controller.isCustomKeymapMode());
    rig.press(Qt::Key_Space);
    // The keyboard's default switch key is now an ordinary, unmapped key.
    rig.press(Qt::Key_QuoteLeft);
    QVERIFY(rig.controller.isCustomKeymapMode());
    QCOMPARE(rig.sent(), QStringList({"down 0 500,500"}));

    rig.mouse(QEvent::MouseButtonPress, QPointF(10, 10), Qt::MiddleButton);
    QVERIFY(!rig.controller.isCustomKeymapMode());
    rig.press(Qt::Key_QuoteLeft);
    QCOMPARE(rig.sent(), QStringList({"key down 68"}));
}

void TestInputConvertGame::switchMapHandsTheMouseBack()
{
    Rig rig(QStringLiteral(R"({"switchKey":"Key_QuoteLeft","keyMapNodes":[%1,%2]})")
                .arg(click("Key_E", 0.3, 0.3, true), click("RightButton", 0.9, 0.8)));
    rig.switchMode();

    // The switch-map tap is a tap; its release frees the mouse for the plain conversion.
    rig.press(Qt::Key_E);
    rig.release(Qt::Key_E);
    rig.mouse(QEvent::MouseButtonPress, QPointF(250, 500), Qt::RightButton);
    QCOMPARE(rig.sent(),
             QStringList({"down 0 300,600", "up 0 300,600",
                          "02 00 ff ff ff ff ff ff ff fe 00 00 01 f4 00 00 03 e8 03 e8 07 d0 ff ff "
                          "00 00 00 02 00 00 00 02"}));
    QVERIFY(!QGuiApplication::overrideCursor());

    // Tapping it again takes the mouse back and hides the cursor.
    rig.press(Qt::Key_E);
    rig.release(Qt::Key_E);
    rig.mouse(QEvent::MouseButtonPress, QPointF(250, 500), Qt::RightButton);
    QCOMPARE(rig.sent(), QStringList({"down 0 300,600", "up 0 300,600", "down 0 900,1600"}));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    // Normal mode shows the cursor again.
    rig.switchMode();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestInputConvertGame::mouseMoveFinger()
{
    VANTU_TIMING_TEST();
    Rig rig(QString::fromUtf8(kMouseMap));
    QSignalSpy grabs(&rig.controller, &Controller::grabCursor);
    rig.switchMode();
    QCOMPARE(grabs.count(), 1);
    QCOMPARE(grabs.takeFirst().first().toBool(), true);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    // The first position is only remembered; the next movement puts the finger down at the
    // start and slides it by twice the movement (speed ratio 0.5). A move to the same pixel
    // is not repeated.
    rig.moveMouse(250, 500);
    QCOMPARE(rig.sent(), QStringList());
    // The first shown size it learns asks for the cursor too.
    QCOMPARE(grabs.count(), 1);
    QCOMPARE(grabs.takeFirst().first().toBool(), true);
    rig.moveMouse(260, 500);
    QCOMPARE(rig.sent(), QStringList({"down 0 500,1000", "move 0 540,1000"}));
    rig.moveMouse(260.05, 500);
    QCOMPARE(rig.sent(), QStringList());
    const qint64 lastMovedAtMs = rig.capture.clock.elapsed();

    // No movement for 500 ms lifts the finger; the next movement puts it down at the start.
    QStringList log;
    QTRY_VERIFY_WITH_TIMEOUT(rig.lastSentStartsWith(log, QStringLiteral("up")), kWaitMs);
    QCOMPARE(log, QStringList({"up 0 540,1000"}));
    QVERIFY(rig.capture.clock.elapsed() - lastMovedAtMs >= 450);
    rig.moveMouse(270, 500);
    QCOMPARE(rig.sent(), QStringList({"down 0 500,1000", "move 0 540,1000"}));

    // Leaving the middle of the frame lifts the finger and puts it down at the start again.
    rig.moveMouse(370, 500);
    QCOMPARE(rig.sent(), QStringList({"move 0 940,1000"}));
    rig.moveMouse(375, 500);
    QCOMPARE(rig.sent(), QStringList({"up 0 960,1000", "down 0 500,1000"}));

    // Near an edge the mouse wraps to the other side; the system cursor moves along.
    QCursor::setPos(QPoint(600, 600));
    rig.moveMouse(10, 500);
    QCOMPARE(QCursor::pos(), QPoint(1040, 600));
    rig.moveMouse(300, 960);
    QCOMPARE(QCursor::pos(), QPoint(1040, -310));
    rig.moveMouse(300, 500);
    QCOMPARE(rig.sent(), QStringList());
    rig.moveMouse(305, 500);
    QCOMPARE(rig.sent(), QStringList({"move 0 520,1000"}));

    // Small eyes: lifted after 30 ms, down at its own position after 60 ms; its release goes
    // back to the start.
    rig.press(Qt::Key_F);
    log.clear();
    QTRY_VERIFY_WITH_TIMEOUT(rig.lastSentStartsWith(log, QStringLiteral("down")), kWaitMs);
    QCOMPARE(log, QStringList({"up 0 520,1000", "down 0 800,400"}));
    rig.release(Qt::Key_F);
    QCOMPARE(rig.sent(), QStringList({"up 0 800,400", "down 0 500,1000"}));

    // A new shown size asks for the cursor again.
    rig.mouse(QEvent::MouseMove, QPointF(300, 500), Qt::NoButton, QSize(600, 1200));
    QCOMPARE(rig.sent(), QStringList({"move 0 483,1000"}));
    QCOMPARE(grabs.count(), 1);
    QCOMPARE(grabs.takeFirst().first().toBool(), true);

    // Normal mode releases the cursor and lifts the finger.
    rig.switchMode();
    QCOMPARE(grabs.count(), 1);
    QCOMPARE(grabs.takeFirst().first().toBool(), false);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(rig.sent(), QStringList({"up 0 483,1000"}));
}

void TestInputConvertGame::convertersKeepTheirOwnLastPoint()
{
    Rig first(QString::fromUtf8(kMouseMap));
    Rig second(QString::fromUtf8(kMouseMap));
    first.switchMode();
    second.switchMode();

    second.moveMouse(250, 500);
    second.moveMouse(250.25, 500);
    QCOMPARE(second.sent(), QStringList({"down 0 500,1000", "move 0 501,1000"}));
    first.moveMouse(250, 500);
    first.moveMouse(250.1, 500);
    QCOMPARE(first.sent(), QStringList({"down 0 500,1000"}));
    // The other phone's last touch at (500, 1000) does not swallow this one's move there.
    second.moveMouse(250, 500);
    QCOMPARE(second.sent(), QStringList({"move 0 500,1000"}));

    first.switchMode();
    second.switchMode();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestInputConvertGame::replacingTheConverterRestoresTheCursor()
{
    Rig rig(QString::fromUtf8(kMouseMap));
    rig.switchMode();
    QVERIFY(QGuiApplication::overrideCursor());

    rig.controller.setKeyMapScript(QString());
    QVERIFY(rig.game.isNull());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!rig.controller.isCustomKeymapMode());
    QCOMPARE(rig.controller.findChildren<lmc::InputConvertBase *>().size(), 1);

    // The plain converter sends the switch key as an ordinary key.
    rig.press(Qt::Key_QuoteLeft);
    QCOMPARE(rig.sent(), QStringList({"key down 68"}));
}

QTEST_MAIN(TestInputConvertGame)
#include "tst_inputconvertgame.moc"
