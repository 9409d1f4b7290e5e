#include "roster/adbdevicelisting.h"

#include "adblistingcapture.h"

#include <QtTest>

class TestAdbDeviceListing : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void noPermissionsFreeText();
    void classification_data();
    void classification();
    void capturedListing();
};

void TestAdbDeviceListing::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("transportId");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("attributeKeys");

    const QStringList none;
    QTest::newRow("header") << "List of devices attached" << false << "" << 0 << 0 << ""
                            << "" << none;
    QTest::newRow("header, other case") << "list OF DEVICES attached" << false << "" << 0 << 0 << ""
                                        << "" << none;
    QTest::newRow("blank") << "   \t " << false << "" << 0 << 0 << ""
                           << "" << none;
    QTest::newRow("server notice")
        << "* daemon not running; starting now at tcp:5037" << false << "" << 0 << 0 << ""
        << "" << none;
    QTest::newRow("serial only") << "0123456789ABCDEF" << false << "" << 0 << 0 << ""
                                 << "" << none;
    QTest::newRow("usb phone")
        << "0123456789ABCDEF       device usb:1-4 product:foo model:Pixel_7 device:panther "
           "transport_id:5"
        << true << "0123456789ABCDEF" << 1 << 1 << "5"
        << "Pixel_7" << QStringList {"device", "model", "product", "transport_id", "usb"};
    QTest::newRow("unauthorized only")
        << "R58M123 unauthorized" << true << "R58M123" << 3 << 1 << ""
        << "" << none;
    QTest::newRow("state word case") << "R58M123 OffLine" << true << "R58M123" << 2 << 1 << ""
                                     << "" << none;
    QTest::newRow("recovery") << "abc recovery" << true << "abc" << 4 << 1 << ""
                              << "" << none;
    QTest::newRow("sideload") << "abc sideload" << true << "abc" << 5 << 1 << ""
                              << "" << none;
    QTest::newRow("bootloader") << "abc bootloader" << true << "abc" << 6 << 1 << ""
                                << "" << none;
    QTest::newRow("unknown state") << "abc host" << false << "" << 0 << 0 << ""
                                   << "" << none;
    QTest::newRow("colon first adds nothing, bare key adds empty value")
        << "abc device :x key: a:b:c" << true << "abc" << 1 << 1 << ""
        << "" << QStringList {"a", "key"};
    QTest::newRow("later key wins") << "abc device model:A model:B" << true << "abc" << 1 << 1 << ""
                                    << "B" << QStringList {"model"};
    QTest::newRow("network") << "192.168.1.20:5555 device transport_id:9" << true
                             << "192.168.1.20:5555" << 1 << 2 << "9"
                             << "" << QStringList {"transport_id"};
}

void TestAdbDeviceListing::lines()
{
    QFETCH(QString, line);
    const AdbDeviceEntry entry = parseAdbDeviceLine(line);
    QFETCH(bool, valid);
    QCOMPARE(entry.valid, valid);
    QTEST(entry.serial, "serial");
    QTEST(entry.state, "state");
    QTEST(entry.connectionKind, "kind");
    QTEST(entry.transportId, "transportId");
    QTEST(entry.model, "model");
    QStringList keys = entry.attributes.keys();
    keys.sort();
    QTEST(keys, "attributeKeys");
    if (QByteArray(QTest::currentDataTag())
        == "colon first adds nothing, bare key adds empty value") {
        QCOMPARE(entry.attributes.value("key"), QString());
        QCOMPARE(entry.attributes.value("a"), QString("b:c"));
    }
}

void TestAdbDeviceListing::noPermissionsFreeText()
{
    const AdbDeviceEntry entry = parseAdbDeviceLine(
        "ZX1G22 no Permissions (user in plugdev group; are your udev rules wrong?); see "
        "[http://developer.android.com/tools/device.html] usb:1-1 transport_id:3");
    QVERIFY(entry.valid);
    QCOMPARE(entry.state, int(AdbStateNoPermissions));
    QCOMPARE(entry.usb, QString("1-1"));
    QCOMPARE(entry.transportId, QString("3"));
    // Only tokens with a ':' after their first character become attributes.
    QStringList keys = entry.attributes.keys();
    keys.sort();
    QCOMPARE(keys, (QStringList {"[http", "transport_id", "usb"}));
    QCOMPARE(parseAdbDeviceState(" NO PERMISSIONS "), int(AdbStateNoPermissions));
}

void TestAdbDeviceListing::classification_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("usbAttribute");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ipv4");

    QTest::newRow("ipv4 endpoint") << "192.168.1.20:5555" << false << 2 << true;
    QTest::newRow("port 0") << "192.168.1.20:0" << false << 1 << false;
    QTest::newRow("port 70000") << "192.168.1.20:70000" << false << 1 << false;
    QTest::newRow("octet 256") << "192.168.1.256:5555" << false << 1 << false;
    QTest::newRow("no port") << "192.168.1.20" << false << 1 << false;
    QTest::newRow("bracketed ipv6") << "[fe80::1]:5555" << false << 2 << false;
    QTest::newRow("emulator") << "emulator-5554" << false << 3 << false;
    QTest::newRow("emulator in capitals") << "EMULATOR-5554" << false << 3 << false;
    QTest::newRow("mdns service name")
        << "adb-R58M123-abc._adb-tls-connect._tcp" << false << 1 << false;
    QTest::newRow("empty") << "" << false << 0 << false;
    QTest::newRow("empty with usb attribute") << "" << true << 1 << false;
}

void TestAdbDeviceListing::classification()
{
    QFETCH(QString, serial);
    QFETCH(bool, usbAttribute);
    QHash<QString, QString> attributes;
    if (usbAttribute)
        attributes.insert("usb", "1-1");
    QTEST(classifyAdbConnection(serial, attributes), "kind");
    QTEST(isIpv4Endpoint(serial), "ipv4");
}

void TestAdbDeviceListing::capturedListing()
{
    const QStringList lines = QString::fromUtf8(capturedFourModeListing()).split('\n');
    const QVector<AdbDeviceEntry> entries = parseAdbDeviceList(lines);
    QCOMPARE(entries.size(), 4);
    struct Expected
    {
        const char *serial;
        int state;
        int kind;
        const char *transportId;
        const char *model;
    };
    const Expected expected[] = {
        {"127.0.0.1:7007", AdbStateDevice, TransportNetwork, "4", "My_Model"},
        {"emulator-7000", AdbStateDevice, TransportEmulator, "1", "My_Model"},
        {"emulator-7002", AdbStateUnauthorized, TransportEmulator, "2", ""},
        {"emulator-7004", AdbStateOffline, TransportEmulator, "3", ""},
    };
    for (int i = 0; i < entries.size(); ++i) {
        const AdbDeviceEntry &entry = entries.at(i);
        QVERIFY(entry.valid);
        QCOMPARE(entry.serial, QString(expected[i].serial));
        QCOMPARE(entry.state, expected[i].state);
        QCOMPARE(entry.connectionKind, expected[i].kind);
        QCOMPARE(entry.transportId, QString(expected[i].transportId));
        QCOMPARE(entry.model, QString(expected[i].model));
    }
    QCOMPARE(entries.at(0).product, QString("pp"));
    QCOMPARE(entries.at(1).device, QString("dd"));
}

QTEST_APPLESS_MAIN(TestAdbDeviceListing)
#include "tst_adbdevicelisting.moc"
