#include "streamclient.h"

#include <QtTest>

#include <memory>
#include <vector>

// Thirty fake phones of one process stream at the same time through one adb server.
class TestFakePhoneFleet30 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thirtyPhonesStreamAtOnce()
    {
        constexpr int kPhones = 30;
        constexpr int kPackets = 31; // the configuration packet and 30 pictures
        FakePhoneFleet fleet;
        QStringList specs;
        for (int i = 0; i < kPhones; ++i) {
            specs << QStringLiteral("screen=720x1280");
        }
        QVERIFY2(fleet.start(specs), qPrintable(fleet.errorString()));
        QCOMPARE(fleet.count(), kPhones);

        std::vector<std::unique_ptr<StreamClient>> clients;
        for (int i = 0; i < kPhones; ++i) {
            clients.push_back(std::make_unique<StreamClient>(&fleet, i));
            StreamClient &client = *clients.back();
            QVERIFY2(client.pushServer(), qPrintable(client.error()));
            QVERIFY2(client.startReverse(
                         static_cast<quint32>(i + 1),
                         {QStringLiteral("max_size=320"), QStringLiteral("video_bit_rate=500000")}),
                     qPrintable(client.error()));
        }
        for (auto &client : clients) {
            QVERIFY2(client->acceptSockets(), qPrintable(client->error()));
        }
        for (int i = 0; i < kPhones; ++i) {
            StreamClient &client = *clients[static_cast<size_t>(i)];
            StreamClient::Header header;
            QVERIFY2(client.readHeader(&header), qPrintable(client.error()));
            QCOMPARE(header.size, QSize(184, 320));
            StreamDecoder decoder;
            for (int p = 0; p < kPackets; ++p) {
                StreamClient::Packet packet;
                QVERIFY2(client.readPacket(&packet),
                         qPrintable(QStringLiteral("phone %1 packet %2: %3")
                                        .arg(i)
                                        .arg(p)
                                        .arg(client.error())));
                QString error;
                QVERIFY2(decoder.decode(packet, &error), qPrintable(error));
            }
            QCOMPARE(decoder.unreadable, 0);
            QVERIFY(decoder.codes.size() >= kPackets - 3);
            for (int f = 0; f < decoder.codes.size(); ++f) {
                QCOMPARE(decoder.codes[f].frameNumber, static_cast<quint32>(f));
            }
        }
        for (int i = 0; i < kPhones; ++i) {
            for (const QJsonObject &event : fleet.events(i)) {
                QVERIFY2(event.value("event").toString() != QStringLiteral("stopped"),
                         qPrintable(event.value("reason").toString()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFakePhoneFleet30)
#include "tst_fakephone_fleet30.moc"
