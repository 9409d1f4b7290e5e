#include "streamclient.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

// Does what the PC side does with a phone and checks what the fake device-side server delivers:
// the device header, 12-byte framed H.264 that libavcodec decodes, the test pattern's frame
// numbers in order, and control messages in the phone's log.
class TestFakePhoneStream : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet m_fleet;

    int countEvents(int phone, const QString &name) const
    {
        int count = 0;
        for (const QJsonObject &event : m_fleet.events(phone))
            count += event.value(QStringLiteral("event")).toString() == name ? 1 : 0;
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_fleet.start({QStringLiteral("model=Pixel 7,screen=1080x2400"),
                                QStringLiteral("model=Pixel 7,screen=1080x2400,stream=live")}),
                 qPrintable(m_fleet.errorString()));
    }

    // As a 2.4 server, at most max_fps pictures a second, fractions included: the send times
    // (the packets' pts) of n pictures span at least n - 1 intervals, less the tick's slack.
    void maxFpsCapsTheRate_data()
    {
        QTest::addColumn<QString>("maxFps");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<qint64>("minSpanUs");
        QTest::newRow("10") << QStringLiteral("10") << 12 << qint64(11 * (100000 - 2000));
        QTest::newRow("2.5") << QStringLiteral("2.5") << 4 << qint64(3 * (400000 - 2000));
    }

    void maxFpsCapsTheRate()
    {
        QFETCH(QString, maxFps);
        QFETCH(int, pictures);
        QFETCH(qint64, minSpanUs);
        StreamClient client(&m_fleet, 0);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(0x2b, {QStringLiteral("max_size=720"), "max_fps=" + maxFps}),
                 qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));
        StreamClient::Header header;
        QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
        QList<qint64> pts;
        while (pts.size() < pictures) {
            StreamClient::Packet packet;
            QVERIFY2(client.readPacket(&packet), qPrintable(client.error()));
            if (!packet.config)
                pts << packet.pts;
        }
        QVERIFY2(pts.last() - pts.first() >= minSpanUs,
                 qPrintable(QStringLiteral("%1 us").arg(pts.last() - pts.first())));
        FakePhoneFleet::runAdb(
            {"-s", m_fleet.serial(0), "reverse", "--remove", "localabstract:scrcpy_0000002b"});
    }

    void reverseModeStreamsDecodableFrames_data()
    {
        QTest::addColumn<int>("phone");
        QTest::newRow("shared loop") << 0;
        QTest::newRow("live encoder") << 1;
    }

    void reverseModeStreamsDecodableFrames()
    {
        QFETCH(int, phone);
        const bool live = phone == 1;
        StreamClient client(&m_fleet, phone);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(
            client.startReverse(0x2a,
                                {QStringLiteral("video_bit_rate=2000000"),
                                 QStringLiteral("max_size=720"), QStringLiteral("max_fps=60")}),
            qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));

        StreamClient::Header header;
        QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
        QCOMPARE(header.name, QStringLiteral("Pixel 7"));
        QCOMPARE(header.codecId, 0x68323634u);
        // 1080 x 2400 with the longer side cut to 720, both sides multiples of 8.
        QCOMPARE(header.size, QSize(328, 720));

        // As the PC does once it has both sockets: the rule goes, the relayed streams stay.
        const auto removed = FakePhoneFleet::runAdb(
            {"-s", m_fleet.serial(phone), "reverse", "--remove", "localabstract:scrcpy_0000002a"});
        QCOMPARE(removed.exitCode, 0);

        StreamDecoder decoder;
        QVERIFY(decoder.isOpen());
        qint64 lastPts = -1;
        for (int i = 0; i < 60; ++i) {
            StreamClient::Packet packet;
            QVERIFY2(client.readPacket(&packet), qPrintable(client.error()));
            QCOMPARE(packet.config, i == 0);
            if (i == 1) {
                QVERIFY(packet.key);
            }
            if (!packet.config) {
                QVERIFY(packet.pts > lastPts);
                lastPts = packet.pts;
            }
            QString error;
            QVERIFY2(decoder.decode(packet, &error), qPrintable(error));
        }
        QCOMPARE(decoder.unreadable, 0);
        QVERIFY(decoder.codes.size() >= 55);
        for (int i = 0; i < decoder.codes.size(); ++i) {
            QCOMPARE(decoder.codes[i].frameNumber, static_cast<quint32>(i));
            if (live) {
                QCOMPARE(decoder.codes[i].loopFrames, 0u);
                QVERIFY(qAbs(decoder.codes[i].sendTimeMs - QDateTime::currentMSecsSinceEpoch())
                        < 60000);
            } else {
                QCOMPARE(decoder.codes[i].loopFrames, 300u);
                QCOMPARE(decoder.codes[i].sendTimeMs, 0);
            }
        }
        for (const QSize &size : qAsConst(decoder.sizes)) {
            QCOMPARE(size, header.size);
        }

        // A touch at (100, 200) in a 720 x 1280 frame, pressed, pointer -2, left button.
        client.control()->write(QByteArray::fromHex(
            "0200FFFFFFFFFFFFFFFE00000064000000C802D00500FFFF0000000100000001"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_fleet.controlMessages(phone).isEmpty(), 5000);
        const QJsonObject touch = m_fleet.controlMessages(phone).last();
        QCOMPARE(touch.value("type").toString(), QStringLiteral("touch"));
        QCOMPARE(touch.value("action").toInt(), 0);
        QCOMPARE(touch.value("pointerId").toDouble(), -2.0);
        QCOMPARE(touch.value("x").toInt(), 100);
        QCOMPARE(touch.value("y").toInt(), 200);
        QCOMPARE(touch.value("width").toInt(), 720);
        QCOMPARE(touch.value("height").toInt(), 1280);
        QCOMPARE(touch.value("pressure").toDouble(), 1.0);
        QCOMPARE(touch.value("actionButton").toInt(), 1);
        QCOMPARE(touch.value("buttons").toInt(), 1);

        const QJsonObject launch = m_fleet.launches(phone).last();
        QCOMPARE(launch.value("mode").toString(), QStringLiteral("reverse"));
        QCOMPARE(launch.value("options").toObject().value("scid").toString(),
                 QStringLiteral("0000002a"));
        QCOMPARE(launch.value("classpath").toString(), StreamClient::kServerPath);

        // Closing the video socket ends the server, and with it the shell stream.
        client.video()->close();
        QVERIFY(StreamClient::waitForClose(client.shell(), 5000));
    }

    // Turned, the phone goes on at the swapped size after new configuration data and a key
    // frame; turned back, at the old size again.
    void rotationSwapsTheSize_data() { reverseModeStreamsDecodableFrames_data(); }

    void rotationSwapsTheSize()
    {
        QFETCH(int, phone);
        StreamClient client(&m_fleet, phone);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(0x2b, {QStringLiteral("max_size=720")}),
                 qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));
        StreamClient::Header header;
        QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
        QCOMPARE(header.size, QSize(328, 720));

        StreamDecoder decoder;
        const auto readFrames = [&](int count, bool expectConfigFirst) {
            for (int i = 0; i < count; ++i) {
                StreamClient::Packet packet;
                if (!client.readPacket(&packet)) {
                    qWarning() << client.error();
                    return false;
                }
                if (expectConfigFirst && i == 0 && !packet.config)
                    --i; // pictures of the old size still on their way
                else if (expectConfigFirst && i == 1 && !packet.key)
                    return false;
                QString error;
                if (!decoder.decode(packet, &error)) {
                    qWarning() << error;
                    return false;
                }
            }
            return true;
        };
        QVERIFY(readFrames(10, false));
        QVERIFY(m_fleet.setFault(phone, FakePhoneFault::Rotated, QStringLiteral("1")));
        decoder.sizes.clear();
        QVERIFY(readFrames(10, true));
        QCOMPARE(decoder.sizes.last(), QSize(720, 328));
        QVERIFY(decoder.sizes.count(QSize(720, 328)) >= 8);
        QVERIFY(m_fleet.setFault(phone, FakePhoneFault::Rotated, QStringLiteral("0")));
        decoder.sizes.clear();
        QVERIFY(readFrames(10, true));
        QCOMPARE(decoder.sizes.last(), QSize(328, 720));
        QCOMPARE(decoder.unreadable, 0);
        QCOMPARE(countEvents(phone, QStringLiteral("rotated")), 2);
    }

    void clipboardRoundTrip()
    {
        StreamClient client(&m_fleet, 0);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(0x2b, {QStringLiteral("max_size=320")}),
                 qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));
        // Set-clipboard "abc", paste off, sequence 0: no acknowledgement.
        client.control()->write(QByteArray::fromHex("0900000000000000000000000003616263"));
        QTRY_COMPARE_WITH_TIMEOUT(m_fleet.clipboard(0), QStringLiteral("abc"), 5000);
        // Get-clipboard answers with the clipboard device message.
        client.control()->write(QByteArray::fromHex("0800"));
        QByteArray reply;
        QVERIFY(StreamClient::readExactly(client.control(), 8, &reply, 5000));
        QCOMPARE(reply, QByteArray::fromHex("0000000003616263"));
        // A spontaneous clipboard message from the phone.
        QVERIFY2(m_fleet.trigger(0, FakePhoneAction::Clipboard, QStringLiteral("xy")),
                 qPrintable(m_fleet.errorString()));
        QVERIFY(StreamClient::readExactly(client.control(), 7, &reply, 5000));
        QCOMPARE(reply, QByteArray::fromHex("00000000027879"));

        // Closing the shell stream stops the server: both sockets close.
        client.shell()->close();
        QVERIFY(StreamClient::waitForClose(client.video(), 5000));
        QVERIFY(StreamClient::waitForClose(client.control(), 5000));
    }

    void forwardModeSendsDummyByteFirst()
    {
        StreamClient client(&m_fleet, 0);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        // Nothing listens behind the tunnel yet: the adb server takes the connection and then
        // closes it without a byte.
        const auto forward = FakePhoneFleet::runAdb({"-s", m_fleet.serial(0), "forward", "tcp:0",
                                                     "localabstract:" + client.socketName(0x2c)});
        QCOMPARE(forward.exitCode, 0);
        const quint16 earlyPort = static_cast<quint16>(forward.out.trimmed().toUInt());
        QVERIFY(earlyPort > 0);
        {
            QTcpSocket early;
            early.connectToHost(QHostAddress::LocalHost, earlyPort);
            QVERIFY(early.waitForConnected(5000));
            QByteArray rest;
            QVERIFY(StreamClient::waitForClose(&early, 5000, &rest));
            QVERIFY(rest.isEmpty());
        }

        QVERIFY2(client.startForward(0x2c, {QStringLiteral("max_size=320")}),
                 qPrintable(client.error()));
        // Until the server listens, forwarded connections close empty; then the first byte of
        // the video socket is the dummy byte.
        QVERIFY2(client.connectForward(), qPrintable(client.error()));
        StreamClient::Header header;
        QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
        QCOMPARE(header.size, QSize(144, 320));
        StreamClient::Packet packet;
        QVERIFY2(client.readPacket(&packet), qPrintable(client.error()));
        QVERIFY(packet.config);
        QCOMPARE(m_fleet.launches(0).last().value("mode").toString(), QStringLiteral("forward"));
    }

    void audioSocketUnlessDisabled()
    {
        // Without audio=false the server opens an audio socket between video and control,
        // and disables it at once: this phone cannot capture audio.
        StreamClient client(&m_fleet, 0);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(
                     0x2d, {QStringLiteral("max_size=320"), QStringLiteral("audio=true")}),
                 qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(StreamClient::kTimeoutMs, true), qPrintable(client.error()));
        QByteArray codec;
        QVERIFY(StreamClient::readExactly(client.audio(), 4, &codec, 5000));
        QCOMPARE(codec, QByteArray(4, '\0'));
        StreamClient::Header header;
        QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
        QCOMPARE(header.size, QSize(144, 320));
        client.control()->write(QByteArray::fromHex("0A02"));
        QTRY_VERIFY_WITH_TIMEOUT(m_fleet.controlMessages(0).last().value("type").toString()
                                     == QStringLiteral("set_screen_power_mode"),
                                 5000);
    }

    void launchErrorsEndTheShell_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        QTest::newRow("class path never pushed")
            << "CLASSPATH=/data/local/tmp/missing.jar app_process / com.genymobile.scrcpy.Server "
               "2.4 audio=false"
            << "ClassNotFoundException";
        QTest::newRow("other version")
            << "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / "
               "com.genymobile.scrcpy.Server 2.3 audio=false"
            << "The server version (2.4) does not match the client (2.3)";
        QTest::newRow("no reverse rule")
            << "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / "
               "com.genymobile.scrcpy.Server 2.4 audio=false scid=00000077"
            << "Could not connect to localabstract:scrcpy_00000077";
    }

    void launchErrorsEndTheShell()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        StreamClient client(&m_fleet, 0);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        const auto result = FakePhoneFleet::runAdb({"-s", m_fleet.serial(0), "shell", command});
        QVERIFY(result.finished);
        QVERIFY2(result.out.contains(output.toUtf8()), result.out.constData());
    }
};

QTEST_GUILESS_MAIN(TestFakePhoneStream)
#include "tst_fakephone_stream.moc"
