#include "streamclient.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// Each fault switch of a fake phone, seen from the PC's side.
class TestFakePhoneFaults : public QObject
{
    Q_OBJECT

private:
    enum class Expect {
        TruncatedHeader,
        LateHeader,
        ClosedAfter,
        CutAfter,
        ZeroLength,
        Oversized,
        NoConnection
    };

    FakePhoneFleet m_fleet;
    QTemporaryDir m_dir;
    quint32 m_scid = 0x100;

    void resetFaults(int phone)
    {
        for (const QString &name : {FakePhoneFault::RefuseReverse, FakePhoneFault::NoDoneReply,
                                    FakePhoneFault::HeaderDelayMs, FakePhoneFault::NeverConnect}) {
            QVERIFY(m_fleet.setFault(phone, name, QStringLiteral("0")));
        }
        QVERIFY(m_fleet.setFault(phone, FakePhoneFault::FailSend, QString()));
        for (const QString &name :
             {FakePhoneFault::TruncateHeader, FakePhoneFault::CloseVideoAfter,
              FakePhoneFault::CutPacketAfter, FakePhoneFault::ZeroLengthPacketAfter,
              FakePhoneFault::OversizedPacketAfter}) {
            QVERIFY(m_fleet.setFault(phone, name, QStringLiteral("-1")));
        }
    }

    QString localFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("file-%1").arg(m_scid++));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_fleet.start({QStringLiteral("screen=720x1280"), QString()}),
                 qPrintable(m_fleet.errorString()));
    }

    void cleanup() { resetFaults(0); }

    void streamFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expect");
        QTest::newRow("truncated header")
            << FakePhoneFault::TruncateHeader << "40" << int(Expect::TruncatedHeader);
        QTest::newRow("late header")
            << FakePhoneFault::HeaderDelayMs << "700" << int(Expect::LateHeader);
        QTest::newRow("closed after 5 packets")
            << FakePhoneFault::CloseVideoAfter << "5" << int(Expect::ClosedAfter);
        QTest::newRow("cut in packet 4")
            << FakePhoneFault::CutPacketAfter << "3" << int(Expect::CutAfter);
        QTest::newRow("zero-length packet")
            << FakePhoneFault::ZeroLengthPacketAfter << "2" << int(Expect::ZeroLength);
        QTest::newRow("oversized packet")
            << FakePhoneFault::OversizedPacketAfter << "2" << int(Expect::Oversized);
        QTest::newRow("never connects")
            << FakePhoneFault::NeverConnect << "1" << int(Expect::NoConnection);
    }

    void streamFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, value);
        QFETCH(int, expect);
        QVERIFY2(m_fleet.setFault(0, fault, value), qPrintable(m_fleet.errorString()));
        StreamClient client(&m_fleet, 0);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(m_scid++, {QStringLiteral("max_size=320")}),
                 qPrintable(client.error()));
        if (Expect(expect) == Expect::NoConnection) {
            QVERIFY(!client.acceptSockets(1000));
            QVERIFY(m_fleet.events(0).last().value("event").toString()
                    == QStringLiteral("never connecting"));
            return;
        }
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));
        QElapsedTimer sinceAccept;
        sinceAccept.start();
        QByteArray rest;
        if (Expect(expect) == Expect::TruncatedHeader) {
            QVERIFY(StreamClient::waitForClose(client.video(), 5000, &rest));
            QCOMPARE(rest.size(), 40);
            QCOMPARE(rest.left(9), QByteArray("Fake Phon"));
            return;
        }
        StreamClient::Header header;
        QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
        if (Expect(expect) == Expect::LateHeader) {
            QVERIFY(sinceAccept.elapsed() >= 650);
            return;
        }
        const int goodPackets = value.toInt();
        for (int i = 0; i < goodPackets; ++i) {
            StreamClient::Packet packet;
            QVERIFY2(client.readPacket(&packet), qPrintable(client.error()));
            QVERIFY(packet.length > 0);
        }
        StreamClient::Packet packet;
        switch (Expect(expect)) {
        case Expect::ClosedAfter:
            QVERIFY(StreamClient::waitForClose(client.video(), 5000, &rest));
            QVERIFY(rest.isEmpty());
            break;
        case Expect::CutAfter:
            QVERIFY(StreamClient::waitForClose(client.video(), 5000, &rest));
            QVERIFY(rest.size() > 12);
            QVERIFY(static_cast<quint32>(rest.size() - 12)
                    < qFromBigEndian<quint32>(rest.constData() + 8));
            break;
        case Expect::ZeroLength:
            QVERIFY(client.readPacket(&packet));
            QCOMPARE(packet.length, 0u);
            QVERIFY(!packet.config);
            QVERIFY(client.readPacket(&packet));
            QVERIFY(packet.length > 0);
            break;
        case Expect::Oversized: {
            QByteArray head;
            QVERIFY(StreamClient::readExactly(client.video(), 12, &head, 5000));
            QCOMPARE(qFromBigEndian<quint32>(head.constData() + 8), 0x80000000u);
            // Then nothing more arrives, and the socket stays open.
            QVERIFY(!StreamClient::waitForClose(client.video(), 500, &rest));
            QVERIFY(rest.size() < 0x10000);
            break;
        }
        default:
            QFAIL("unexpected row");
        }
    }

    void reverseRefused()
    {
        QVERIFY(m_fleet.setFault(0, FakePhoneFault::RefuseReverse, "1"));
        const auto result = FakePhoneFleet::runAdb(
            {"-s", m_fleet.serial(0), "reverse", "localabstract:refused", "tcp:1234"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("cannot bind listener"), result.err.constData());
    }

    void pushFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("default text") << FakePhoneFault::FailSend << "1"
                                      << "couldn't create file";
        QTest::newRow("own text") << FakePhoneFault::FailSend << "disk full"
                                  << "disk full";
    }

    void pushFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QVERIFY(m_fleet.setFault(0, fault, value));
        const QString remote = QStringLiteral("/data/local/tmp/refused-%1").arg(m_scid);
        const auto result =
            FakePhoneFleet::runAdb({"-s", m_fleet.serial(0), "push", localFile("abc"), remote});
        QCOMPARE(result.exitCode, 1);
        // adb prints its push errors on standard output.
        QVERIFY2(result.out.contains(message.toUtf8()), (result.err + result.out).constData());
        QVERIFY(!QFileInfo::exists(m_fleet.localPath(0, remote)));
        QCOMPARE(m_fleet.pushes(0).last().value("ok").toBool(), false);
    }

    void doneWithoutReply()
    {
        QVERIFY(m_fleet.setFault(0, FakePhoneFault::NoDoneReply, "1"));
        const int before = m_fleet.pushes(0).size();
        QProcess push;
        push.start(
            "adb",
            {"-s", m_fleet.serial(0), "push", localFile("abc"), "/data/local/tmp/unanswered"});
        // The phone has taken the whole file, and adb still waits for the answer to DONE.
        QTRY_VERIFY_WITH_TIMEOUT(m_fleet.pushes(0).size() > before, 10000);
        QCOMPARE(m_fleet.pushes(0).last().value("replied").toBool(), false);
        QVERIFY(!push.waitForFinished(300));
        // Switched off, the phone answers the DONE it held, and the push succeeds.
        QVERIFY(m_fleet.setFault(0, FakePhoneFault::NoDoneReply, "0"));
        QVERIFY(push.waitForFinished(5000));
        QCOMPARE(push.exitCode(), 0);
        QVERIFY(QFileInfo::exists(m_fleet.localPath(0, "/data/local/tmp/unanswered")));
        const QList<QJsonObject> events = m_fleet.events(0);
        QVERIFY(std::any_of(events.begin(), events.end(), [](const QJsonObject &event) {
            return event.value("event").toString() == QStringLiteral("done reply released");
        }));
        // Switching it off again answers nothing twice.
        QVERIFY(m_fleet.setFault(0, FakePhoneFault::NoDoneReply, "0"));
    }

    void deviceMessages()
    {
        StreamClient client(&m_fleet, 0);
        const int eventsBefore = m_fleet.events(0).size();
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(m_scid++, {QStringLiteral("max_size=320")}),
                 qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));
        const auto headerSent = [&] {
            const QList<QJsonObject> events = m_fleet.events(0).mid(eventsBefore);
            return std::any_of(events.begin(), events.end(), [](const QJsonObject &event) {
                return event.value("event").toString() == QStringLiteral("header sent");
            });
        };
        QTRY_VERIFY(headerSent());

        QVERIFY(m_fleet.trigger(0, FakePhoneAction::ClipboardSplit, QStringLiteral("hello")));
        QElapsedTimer timer;
        timer.start();
        QByteArray first;
        QVERIFY(StreamClient::readExactly(client.control(), 5, &first, 5000));
        QByteArray second;
        QVERIFY(StreamClient::readExactly(client.control(), 5, &second, 5000));
        QVERIFY(timer.elapsed() >= 400);
        QCOMPARE(first + second, QByteArray::fromHex("000000000568656c6c6f"));

        QVERIFY(m_fleet.trigger(0, FakePhoneAction::UnknownDeviceMessage));
        QByteArray unknown;
        QVERIFY(StreamClient::readExactly(client.control(), 8, &unknown, 5000));
        QVERIFY(static_cast<quint8>(unknown.at(0)) > 1);

        // Without a running server there is nothing to send on.
        client.video()->close();
        QVERIFY(StreamClient::waitForClose(client.shell(), 5000));
        QVERIFY(!m_fleet.trigger(0, FakePhoneAction::Clipboard, QStringLiteral("x")));
    }

    void disconnectDropsTheTransport()
    {
        StreamClient client(&m_fleet, 1);
        QVERIFY2(client.pushServer(), qPrintable(client.error()));
        QVERIFY2(client.startReverse(m_scid++, {QStringLiteral("max_size=320")}),
                 qPrintable(client.error()));
        QVERIFY2(client.acceptSockets(), qPrintable(client.error()));
        QVERIFY(m_fleet.trigger(1, FakePhoneAction::Disconnect, QStringLiteral("1500")));
        QVERIFY(StreamClient::waitForClose(client.video(), 5000));
        QVERIFY(StreamClient::waitForClose(client.shell(), 5000));
        const QString device = m_fleet.serial(1) + QStringLiteral("\tdevice");
        QTRY_VERIFY_WITH_TIMEOUT(!FakePhoneFleet::runAdb({"devices"}).out.contains(device.toUtf8()),
                                 5000);
        // Once the phone takes connections again, it comes back.
        QTRY_VERIFY_WITH_TIMEOUT(
            FakePhoneFleet::runAdb({"connect", m_fleet.serial(1)}).out.contains("connected to")
                && FakePhoneFleet::runAdb({"devices"}).out.contains(device.toUtf8()),
            15000);
    }
};

QTEST_GUILESS_MAIN(TestFakePhoneFaults)
#include "tst_fakephone_faults.moc"
