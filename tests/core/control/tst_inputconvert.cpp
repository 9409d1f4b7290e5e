#include "core/control/controller.h"
#include "core/control/inputconvertnormal.h"

#include "sendcapture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>

using lmc::Controller;
using lmc::InputConvertNormal;

class TestInputConvert : public QObject
{
    Q_OBJECT

private slots:
    void mouse_data();
    void mouse();
    void wheel_data();
    void wheel();
    void keys_data();
    void keys();
    void keyTable_data();
    void keyTable();
    void repeatCountFollowsAutoRepeat();
};

namespace {

const QSize kFrame(720, 1280);
const QSize kHalf(360, 640);

// A touch of the mouse finger: action, x, y, frame size, pressure, action button, buttons.
QString mouseTouch(const char *fields)
{
    return QStringLiteral("02 ") + QLatin1String(fields).left(2)
        + QStringLiteral(" FFFFFFFFFFFFFFFE") + QLatin1String(fields).mid(2);
}

} // namespace

void TestInputConvert::mouse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QSize>("showSize");
    QTest::addColumn<QString>("expected");

    const int press = QEvent::MouseButtonPress;
    const int release = QEvent::MouseButtonRelease;
    const int move = QEvent::MouseMove;
    QTest::newRow("left press at the middle of a half-size picture")
        << press << QPointF(180, 320) << int(Qt::LeftButton) << int(Qt::LeftButton) << kFrame
        << kHalf << mouseTouch("00 00000168 00000280 02D0 0500 FFFF 00000001 00000001");
    QTest::newRow("move with the left button, rounded, no pressure")
        << move << QPointF(10.4, 20.6) << int(Qt::NoButton) << int(Qt::LeftButton) << kFrame
        << kHalf << mouseTouch("02 00000015 00000029 02D0 0500 0000 00000000 00000001");
    QTest::newRow("move without the left button")
        << move << QPointF(10, 20) << int(Qt::NoButton) << int(Qt::RightButton) << kFrame << kHalf
        << QString();
    QTest::newRow("left release") << release << QPointF(100, 200) << int(Qt::LeftButton)
                                  << int(Qt::NoButton) << kFrame << kFrame
                                  << mouseTouch(
                                         "01 00000064 000000C8 02D0 0500 0000 00000001 00000000");
    QTest::newRow("right press") << press << QPointF(0, 0) << int(Qt::RightButton)
                                 << int(Qt::RightButton) << kFrame << kFrame
                                 << mouseTouch(
                                        "00 00000000 00000000 02D0 0500 FFFF 00000002 00000002");
    QTest::newRow("back button press")
        << press << QPointF(0, 0) << int(Qt::BackButton) << int(Qt::BackButton) << kFrame << kFrame
        << mouseTouch("00 00000000 00000000 02D0 0500 FFFF 00000008 00000008");
    QTest::newRow("a sixth button is no action button")
        << press << QPointF(0, 0) << int(Qt::ExtraButton3) << int(Qt::ExtraButton3 | Qt::LeftButton)
        << kFrame << kFrame << mouseTouch("00 00000000 00000000 02D0 0500 FFFF 00000000 00000001");
    QTest::newRow("scaled to an uneven frame")
        << press << QPointF(250.4, 0.2) << int(Qt::LeftButton) << int(Qt::LeftButton)
        << QSize(1080, 2400) << QSize(500, 1000)
        << mouseTouch("00 0000021D 00000000 0438 0960 FFFF 00000001 00000001");
    QTest::newRow("double click is ignored")
        << int(QEvent::MouseButtonDblClick) << QPointF(10, 10) << int(Qt::LeftButton)
        << int(Qt::LeftButton) << kFrame << kHalf << QString();
    QTest::newRow("empty shown size")
        << press << QPointF(10, 10) << int(Qt::LeftButton) << int(Qt::LeftButton) << kFrame
        << QSize(0, 640) << QString();
    QTest::newRow("empty frame size") << press << QPointF(10, 10) << int(Qt::LeftButton)
                                      << int(Qt::LeftButton) << QSize() << kHalf << QString();
}

void TestInputConvert::mouse()
{
    QFETCH(int, type);
    QFETCH(QPointF, pos);
    QFETCH(int, button);
    QFETCH(int, buttons);
    QFETCH(QSize, frameSize);
    QFETCH(QSize, showSize);
    QFETCH(QString, expected);

    SendCapture capture;
    Controller controller(capture.callback(), QString());
    const QMouseEvent event(QEvent::Type(type), pos, Qt::MouseButton(button),
                            Qt::MouseButtons(buttons), Qt::NoModifier);
    controller.mouseEvent(&event, frameSize, showSize);
    QCOMPARE(hexChunks(capture.take()), expectedChunks(expected));
}

void TestInputConvert::wheel_data()
{
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QSize>("showSize");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one notch up") << QPoint(0, 120) << int(Qt::NoButton) << kHalf
                                  << QStringLiteral(
                                         "03 00000168 00000280 02D0 0500 0000 7FFF 00000000");
    QTest::newRow("two notches down is one unit")
        << QPoint(0, -240) << int(Qt::NoButton) << kHalf
        << QStringLiteral("03 00000168 00000280 02D0 0500 0000 8000 00000000");
    QTest::newRow("small horizontal delta with the left button")
        << QPoint(-15, 0) << int(Qt::LeftButton) << kHalf
        << QStringLiteral("03 00000168 00000280 02D0 0500 8000 0000 00000001");
    QTest::newRow("no delta") << QPoint(0, 0) << int(Qt::NoButton) << kHalf << QString();
    QTest::newRow("empty shown size")
        << QPoint(0, 120) << int(Qt::NoButton) << QSize(360, 0) << QString();
}

void TestInputConvert::wheel()
{
    QFETCH(QPoint, angleDelta);
    QFETCH(int, buttons);
    QFETCH(QSize, showSize);
    QFETCH(QString, expected);

    SendCapture capture;
    Controller controller(capture.callback(), QString());
    const QPointF pos(180, 320);
    const QWheelEvent event(pos, pos, QPoint(), angleDelta, Qt::MouseButtons(buttons),
                            Qt::NoModifier, Qt::NoScrollPhase, false);
    controller.wheelEvent(&event, kFrame, showSize);
    QCOMPARE(hexChunks(capture.take()), expectedChunks(expected));
}

void TestInputConvert::keys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int press = QEvent::KeyPress;
    const int release = QEvent::KeyRelease;
    QTest::newRow("ctrl+c") << press << int(Qt::Key_C) << int(Qt::ControlModifier)
                            << QStringLiteral("00 00 0000001F 00000000 00001000");
    QTest::newRow("alt+c is not sent")
        << press << int(Qt::Key_C) << int(Qt::AltModifier) << QString();
    QTest::newRow("alt+left") << press << int(Qt::Key_Left) << int(Qt::AltModifier)
                              << QStringLiteral("00 00 00000015 00000000 00000002");
    QTest::newRow("meta+a is not sent")
        << press << int(Qt::Key_A) << int(Qt::MetaModifier) << QString();
    QTest::newRow("meta+tab") << press << int(Qt::Key_Tab) << int(Qt::MetaModifier)
                              << QStringLiteral("00 00 0000003D 00000000 00010000");
    QTest::newRow("shift+1 as exclamation mark")
        << press << int(Qt::Key_Exclam) << int(Qt::ShiftModifier)
        << QStringLiteral("00 00 00000008 00000000 00000001");
    QTest::newRow("all four modifiers on an arrow")
        << press << int(Qt::Key_Up)
        << int(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)
        << QStringLiteral("00 00 00000013 00000000 00011003");
    QTest::newRow("escape released") << release << int(Qt::Key_Escape) << int(Qt::NoModifier)
                                     << QStringLiteral("00 01 0000006F 00000000 00000000");
    QTest::newRow("keypad digit") << press << int(Qt::Key_5) << int(Qt::KeypadModifier)
                                  << QStringLiteral("00 00 0000000C 00000000 00000000");
    QTest::newRow("function key") << press << int(Qt::Key_F1) << int(Qt::NoModifier) << QString();
    QTest::newRow("modifier key itself")
        << press << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString();
    QTest::newRow("insert") << press << int(Qt::Key_Insert) << int(Qt::NoModifier) << QString();
    QTest::newRow("shortcut override")
        << int(QEvent::ShortcutOverride) << int(Qt::Key_A) << int(Qt::NoModifier) << QString();
}

void TestInputConvert::keys()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    SendCapture capture;
    Controller controller(capture.callback(), QString());
    const QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers));
    controller.keyEvent(&event, kFrame, kHalf);
    QCOMPARE(hexChunks(capture.take()), expectedChunks(expected));
}

void TestInputConvert::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("keycode");

    const struct
    {
        const char *name;
        int key;
        int keycode;
    } rows[] = {
        {"tab", Qt::Key_Tab, 61},
        {"backspace", Qt::Key_Backspace, 67},
        {"return", Qt::Key_Return, 66},
        {"enter", Qt::Key_Enter, 160},
        {"delete", Qt::Key_Delete, 112},
        {"home", Qt::Key_Home, 122},
        {"end", Qt::Key_End, 123},
        {"up", Qt::Key_Up, 19},
        {"right", Qt::Key_Right, 22},
        {"down", Qt::Key_Down, 20},
        {"page up", Qt::Key_PageUp, 92},
        {"page down", Qt::Key_PageDown, 93},
        {"space", Qt::Key_Space, 62},
        {"0", Qt::Key_0, 7},
        {"9", Qt::Key_9, 16},
        {"A", Qt::Key_A, 29},
        {"Z", Qt::Key_Z, 54},
        {"at", Qt::Key_At, 77},
        {"#", Qt::Key_NumberSign, 18},
        {"$", Qt::Key_Dollar, 11},
        {"%", Qt::Key_Percent, 12},
        {"^", Qt::Key_AsciiCircum, 13},
        {"&", Qt::Key_Ampersand, 14},
        {"*", Qt::Key_Asterisk, 17},
        {"(", Qt::Key_ParenLeft, 162},
        {")", Qt::Key_ParenRight, 163},
        {"-", Qt::Key_Minus, 69},
        {"_", Qt::Key_Underscore, 69},
        {"=", Qt::Key_Equal, 70},
        {"+", Qt::Key_Plus, 81},
        {"[", Qt::Key_BracketLeft, 71},
        {"{", Qt::Key_BraceLeft, 71},
        {"]", Qt::Key_BracketRight, 72},
        {"}", Qt::Key_BraceRight, 72},
        {"backslash", Qt::Key_Backslash, 73},
        {"pipe", Qt::Key_Bar, 73},
        {";", Qt::Key_Semicolon, 74},
        {":", Qt::Key_Colon, 74},
        {"'", Qt::Key_Apostrophe, 75},
        {"\"", Qt::Key_QuoteDbl, 75},
        {",", Qt::Key_Comma, 55},
        {"<", Qt::Key_Less, 55},
        {".", Qt::Key_Period, 56},
        {">", Qt::Key_Greater, 56},
        {"/", Qt::Key_Slash, 76},
        {"?", Qt::Key_Question, 76},
        {"`", Qt::Key_QuoteLeft, 68},
        {"~", Qt::Key_AsciiTilde, 68},
        {"lower-case a is no key code", 'a', 0},
        {"F12", Qt::Key_F12, 0},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.key << row.keycode;
}

void TestInputConvert::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, keycode);
    QCOMPARE(InputConvertNormal::convertKeyCode(key, Qt::NoModifier), keycode);
}

void TestInputConvert::repeatCountFollowsAutoRepeat()
{
    SendCapture capture;
    Controller controller(capture.callback(), QString());
    const auto send = [&](QEvent::Type type, int key, bool autoRepeat) {
        const QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        controller.keyEvent(&event, kFrame, kHalf);
    };
    send(QEvent::KeyPress, Qt::Key_A, false);
    send(QEvent::KeyPress, Qt::Key_A, true);
    send(QEvent::KeyPress, Qt::Key_A, true);
    send(QEvent::KeyRelease, Qt::Key_A, false);
    // A key without key code leaves the count alone.
    send(QEvent::KeyPress, Qt::Key_F1, true);
    send(QEvent::KeyPress, Qt::Key_A, true);
    QCOMPARE(hexChunks(capture.take()),
             expectedChunks(QStringLiteral("00 00 0000001D 00000000 00000000|"
                                           "00 00 0000001D 00000001 00000000|"
                                           "00 00 0000001D 00000002 00000000|"
                                           "00 01 0000001D 00000000 00000000|"
                                           "00 00 0000001D 00000001 00000000")));
}

QTEST_MAIN(TestInputConvert)
#include "tst_inputconvert.moc"
