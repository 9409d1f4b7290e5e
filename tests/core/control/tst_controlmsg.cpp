#include "core/control/controlmsg.h"
#include "core/control/devicemsg.h"

#include "sendcapture.h"

#include <QtTest>

using lmc::ControlMsg;
using lmc::DeviceMsg;

class TestControlMsg : public QObject
{
    Q_OBJECT

private slots:
    void wireVectors_data();
    void wireVectors();
    void clipboardTextIsCutAtCharacterBoundary_data();
    void clipboardTextIsCutAtCharacterBoundary();
};

namespace {

QByteArray keycode(int action, int code, int repeat, int meta)
{
    ControlMsg msg(ControlMsg::InjectKeycode);
    msg.setInjectKeycodeData(action, code, repeat, meta);
    return msg.serialize();
}

QByteArray touch(quint64 id, int action, int actionButton, int buttons, const QRect &pos,
                 float pressure)
{
    ControlMsg msg(ControlMsg::InjectTouch);
    msg.setInjectTouchData(id, action, actionButton, buttons, pos, pressure);
    return msg.serialize();
}

QByteArray scroll(const QRect &pos, int h, int v, int buttons)
{
    ControlMsg msg(ControlMsg::InjectScroll);
    msg.setInjectScrollData(pos, h, v, buttons);
    return msg.serialize();
}

QByteArray bare(int type)
{
    return ControlMsg(type).serialize();
}

QByteArray setClipboard(QString text, bool paste)
{
    ControlMsg msg(ControlMsg::SetClipboard);
    msg.setSetClipboardData(text, paste);
    return msg.serialize();
}

void toPhone(const char *name, const QByteArray &built, const char *expected)
{
    QTest::newRow(name) << QStringLiteral("control") << built << hexBytes(expected) << 0
                        << QString() << QString();
}

void fromPhone(const char *name, const char *bytes, int consumed, const QString &text = QString(),
               const QString &warning = QString())
{
    QTest::newRow(name) << QStringLiteral("device") << QByteArray() << hexBytes(bytes) << consumed
                        << text << warning;
}

} // namespace

void TestControlMsg::wireVectors_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");

    toPhone("back key down", keycode(0, 4, 0, 0), "00 00 00000004 00000000 00000000");
    toPhone("back key up", keycode(1, 4, 0, 0), "00 01 00000004 00000000 00000000");
    toPhone("keycode with repeat and meta", keycode(0, 50, 3, 0x1000),
            "00 00 00000032 00000003 00001000");
    {
        ControlMsg msg(ControlMsg::InjectText);
        msg.setInjectTextData(QStringLiteral("h\u00e9"));
        toPhone("inject text counts utf-8 bytes", msg.serialize(), "01 00000003 68 c3a9");
    }
    toPhone("touch at (100,200) in 720x1280",
            touch(quint64(-2), 0, 1, 1, QRect(100, 200, 720, 1280), 1.0f),
            "02 00 FFFFFFFFFFFFFFFE 00000064 000000C8 02D0 0500 FFFF 00000001 00000001");
    toPhone("touch move, negative x, no pressure",
            touch(3, 2, 0, 0, QRect(-5, 10, 1080, 2400), 0.0f),
            "02 02 0000000000000003 FFFFFFFB 0000000A 0438 0960 0000 00000000 00000000");
    toPhone("touch half pressure", touch(0, 0, 0, 0, QRect(0, 0, 1, 1), 0.5f),
            "02 00 0000000000000000 00000000 00000000 0001 0001 8000 00000000 00000000");
    toPhone("scroll of -3 is sent as -1", scroll(QRect(1, 2, 720, 1280), 0, -3, 0),
            "03 00000001 00000002 02D0 0500 0000 8000 00000000");
    toPhone("scroll of 5 is sent as 1", scroll(QRect(1, 2, 720, 1280), 5, 1, 4),
            "03 00000001 00000002 02D0 0500 7FFF 7FFF 00000004");
    {
        ControlMsg down(ControlMsg::BackOrScreenOn);
        down.setBackOrScreenOnData(true);
        toPhone("back or screen on, down", down.serialize(), "04 00");
        ControlMsg up(ControlMsg::BackOrScreenOn);
        up.setBackOrScreenOnData(false);
        toPhone("back or screen on, up", up.serialize(), "04 01");
    }
    toPhone("expand notification panel", bare(ControlMsg::ExpandNotificationPanel), "05");
    toPhone("type 6", bare(ControlMsg::ReservedType6), "06");
    toPhone("collapse panels", bare(ControlMsg::CollapsePanels), "07");
    {
        ControlMsg msg(ControlMsg::GetClipboard);
        msg.setGetClipboardData(ControlMsg::CopyKeyNone);
        toPhone("get clipboard, fetch only", msg.serialize(), "08 00");
    }
    toPhone("set clipboard abc, paste off", setClipboard(QStringLiteral("abc"), false),
            "09 0000000000000000 00 00000003 616263");
    toPhone("set clipboard empty, paste on", setClipboard(QString(), true),
            "09 0000000000000000 01 00000000");
    {
        ControlMsg on(ControlMsg::SetScreenPowerMode);
        on.setSetScreenPowerModeData(ControlMsg::ScreenPowerNormal);
        toPhone("screen power on", on.serialize(), "0A 02");
        ControlMsg off(ControlMsg::SetScreenPowerMode);
        off.setSetScreenPowerModeData(ControlMsg::ScreenPowerOff);
        toPhone("screen power off", off.serialize(), "0A 00");
    }
    toPhone("type 11", bare(ControlMsg::ReservedType11), "0B");
    toPhone("type out of range keeps its type byte", bare(12), "0C");

    fromPhone("clipboard, last byte missing", "00 00000003 6162", 0);
    fromPhone("clipboard abc with bytes behind it", "00 00000003 616263 0000", 8,
              QStringLiteral("abc"));
    fromPhone("clipboard empty", "00 00000000", 5, QStringLiteral(""));
    fromPhone("clipboard text ends at its first NUL", "00 00000004 61006263", 9,
              QStringLiteral("a"));
    fromPhone("clipboard utf-8", "00 00000003 e4b8ad", 8, QStringLiteral("\u4e2d"));
    fromPhone("one byte", "00", 0);
    fromPhone("four bytes of an unknown type", "01 000000", 0);
    fromPhone("unknown type", "01 00000000", -1, QString(),
              QStringLiteral("Unsupported device msg type: 1"));
    fromPhone("unknown type read as signed", "FF 00000000", -1, QString(),
              QStringLiteral("Unsupported device msg type: -1"));
    fromPhone("length at the message limit waits for the text", "00 0003FFFB", 0);
    fromPhone("length beyond the message limit is broken", "00 0003FFFC", -1, QString(),
              QStringLiteral("Device msg too long: 262140 bytes"));
}

void TestControlMsg::wireVectors()
{
    QFETCH(QString, direction);
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QFETCH(int, consumed);
    QFETCH(QString, text);
    QFETCH(QString, warning);

    if (direction == QLatin1String("control")) {
        QCOMPARE(built.toHex(' '), wire.toHex(' '));
        return;
    }

    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    DeviceMsg msg;
    QCOMPARE(msg.deserialize(wire), consumed);
    if (consumed > 0) {
        QCOMPARE(msg.type(), int(DeviceMsg::Clipboard));
        QString received;
        msg.getClipboardText(received);
        QCOMPARE(received, text);
    }
}

void TestControlMsg::clipboardTextIsCutAtCharacterBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sentBytes");

    const QString threeByte = QStringLiteral("\u4e2d");
    const QString fourByte = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("ascii at the limit stays whole") << QString(262130, QLatin1Char('a')) << 262130;
    QTest::newRow("300000 ascii characters") << QString(300000, QLatin1Char('a')) << 262130;
    QTest::newRow("100000 three-byte characters") << threeByte.repeated(100000) << 262128;
    QTest::newRow("three-byte characters after one ascii")
        << QStringLiteral("a") + threeByte.repeated(100000) << 262129;
    QTest::newRow("four-byte characters") << fourByte.repeated(70000) << 262128;
}

void TestControlMsg::clipboardTextIsCutAtCharacterBoundary()
{
    QFETCH(QString, text);
    QFETCH(int, sentBytes);

    const QString original = text;
    ControlMsg msg(ControlMsg::SetClipboard);
    msg.setSetClipboardData(text, false);
    const QByteArray wire = msg.serialize();

    QVERIFY(wire.size() <= ControlMsg::kMaxMessageBytes);
    QCOMPARE(wire.size(), ControlMsg::kSetClipboardHeaderBytes + sentBytes);
    const QByteArray lengthField = wire.mid(10, 4);
    QCOMPARE(lengthField.toHex().toUInt(nullptr, 16), uint(sentBytes));
    const QByteArray sent = wire.mid(ControlMsg::kSetClipboardHeaderBytes);
    // Whole characters only, and the caller's string holds exactly what went out.
    QCOMPARE(QString::fromUtf8(sent).toUtf8(), sent);
    QCOMPARE(text.toUtf8(), sent);
    QVERIFY(original.startsWith(text));
}

QTEST_GUILESS_MAIN(TestControlMsg)
#include "tst_controlmsg.moc"
