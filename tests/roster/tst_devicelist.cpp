#include "roster/devicelist.h"

#include "tests/views/messagecapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's identity: a replaced file has a new inode, a rewritten one a new time.
QString fileStamp(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1/%2.%3")
        .arg(info.st_ino)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

// "serial,isWiFi,ip,port,group;group,linkStatus,number" per record.
QStringList describe(const DeviceList &list)
{
    QStringList lines;
    for (const DeviceRecord &record : list.snapshot()) {
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                     .arg(record.serial)
                     .arg(record.isWiFi ? 1 : 0)
                     .arg(record.ip, record.port, record.groupname.join(';'))
                     .arg(record.linkStatus)
                     .arg(record.number);
    }
    return lines;
}

QStringList corruptFiles(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({"dlist.db.corrupt-*"}, QDir::Files);
}

} // namespace

class TestDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageCapture::install(); }
    void init() { MessageCapture::clear(); }
    void load_data();
    void load();
    void missingFileIsEmptyWithoutMessage();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void damagedFileThatCannotMoveBlocksSaves();
    void saveMatchesGolden();
    void nestedBatchesWriteOnce();
    void failedSaveKeepsPendingAndRollsBackMove();
    void probeAnswersMarkTheSavePending();
    void purgeOfflineRenumbers();
    void moveToGroup();
    void renameAndRemoveGroup();
    void markOfflineExcept();
};

void TestDeviceList::load_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("records");

    QTest::newRow("duplicate serial: first wins")
        << QByteArray(R"([{"serial":"A","groupname":["g1"]},{"serial":"A","groupname":["g2"]},)"
                      R"({"serial":"B"}])")
        << QStringList {"A,0,,,g1,0,0", "B,0,,,,0,1"};
    QTest::newRow("empty, non-string or missing serial skipped")
        << QByteArray(R"([{"serial":7},{"serial":""},{"ip":"x"},"text",3,{"serial":"C"}])")
        << QStringList {"C,0,,,,0,0"};
    QTest::newRow("only an ipv4 endpoint serial")
        << QByteArray(R"([{"serial":"192.168.1.7:5555"}])")
        << QStringList {"192.168.1.7:5555,1,192.168.1.7,5555,,0,0"};
    QTest::newRow("only an emulator serial")
        << QByteArray(R"([{"serial":"emulator-5554"}])") << QStringList {"emulator-5554,0,,,,0,0"};
    QTest::newRow("bracketed ipv6 serial") << QByteArray(R"([{"serial":"[fe80::1]:5555"}])")
                                           << QStringList {"[fe80::1]:5555,1,fe80::1,5555,,0,0"};
    QTest::newRow("stored link state ignored")
        << QByteArray(R"([{"serial":"D","linkStatus":7,"isWiFi":false}])")
        << QStringList {"D,0,,,,0,0"};
    QTest::newRow("single group string, stored address kept") << QByteArray(
        R"([{"serial":"10.0.0.2:5555","groupname":"solo","isWiFi":true,"ip":"10.0.0.9",)"
        R"("port":"1"}])") << QStringList {"10.0.0.2:5555,1,10.0.0.9,1,solo,0,0"};
    QTest::newRow("isWiFi false wins over the serial")
        << QByteArray(R"([{"serial":"192.168.1.7:5555","isWiFi":false}])")
        << QStringList {"192.168.1.7:5555,0,,,,0,0"};
    QTest::newRow("empty array") << QByteArray("[]") << QStringList();
}

void TestDeviceList::load()
{
    QFETCH(QByteArray, json);
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    QVERIFY(writeAll(path, json));
    DeviceList list(path);
    list.load();
    QTEST(describe(list), "records");
    QVERIFY(corruptFiles(dir).isEmpty());
    QCOMPARE(readAll(path), json);
}

void TestDeviceList::missingFileIsEmptyWithoutMessage()
{
    QTemporaryDir dir;
    DeviceList list(dir.filePath("dlist.db"));
    list.load();
    QCOMPARE(list.count(), 0);
    QCOMPARE(MessageCapture::count(QtWarningMsg, "Device list"), 0);
}

void TestDeviceList::damagedFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("broken json") << QByteArray("{\"x\":");
    QTest::newRow("object, not array") << QByteArray("{}");
}

void TestDeviceList::damagedFileIsMovedAside()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    QVERIFY(writeAll(path, bytes));
    DeviceList list(path);
    list.load();
    QCOMPARE(list.count(), 0);

    const QStringList aside = corruptFiles(dir);
    QCOMPARE(aside.size(), 1);
    QVERIFY2(
        QRegularExpression("^dlist\\.db\\.corrupt-\\d{8}-\\d{6}$").match(aside.first()).hasMatch(),
        qPrintable(aside.first()));
    QCOMPARE(readAll(dir.filePath(aside.first())), bytes);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(MessageCapture::count(QtWarningMsg,
                                   "moved aside: " + path + " -> " + dir.filePath(aside.first())),
             1);

    list.addRecord("A");
    QVERIFY(readAll(path).contains("\"serial\": \"A\""));
    QCOMPARE(readAll(dir.filePath(aside.first())), bytes);
}

void TestDeviceList::damagedFileThatCannotMoveBlocksSaves()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    QVERIFY(writeAll(path, "{}"));
    // Every name the move could take in the next seconds is taken.
    QStringList blockers;
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 5; ++second) {
        const QString base = path + ".corrupt-" + now.addSecs(second).toString("yyyyMMdd-hhmmss");
        for (int suffix = 0; suffix <= 9; ++suffix) {
            blockers << (suffix == 0 ? base : base + QString("-%1").arg(suffix));
            QVERIFY(writeAll(blockers.last(), "blocker"));
        }
    }

    DeviceList list(path);
    list.load();
    QCOMPARE(list.count(), 0);
    QCOMPARE(MessageCapture::count(QtWarningMsg, "could not be moved aside"), 1);
    list.addRecord("A");
    QCOMPARE(readAll(path), QByteArray("{}"));
    QCOMPARE(MessageCapture::count(
                 QtWarningMsg,
                 "Device list save failed; previous file retained, retry pending: " + path),
             1);
    {
        QMutexLocker locker(&list.mutex());
        QVERIFY(list.savePending());
    }
    // Once a name is free, the next save moves the file aside and writes.
    for (const QString &blocker : qAsConst(blockers))
        QVERIFY(QFile::remove(blocker));
    list.setNetworkInfo("A", false, QString(), QString());
    QCOMPARE(corruptFiles(dir).size(), 1);
    QCOMPARE(readAll(dir.filePath(corruptFiles(dir).first())), QByteArray("{}"));
    QVERIFY(readAll(path).contains("\"serial\": \"A\""));
}

void TestDeviceList::saveMatchesGolden()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    DeviceList list(path);
    list.load();
    list.addRecord("R1");
    list.addRecord("192.168.1.7:5555");
    list.setNetworkInfo("192.168.1.7:5555", true, "192.168.1.7", "5555");
    list.setSerialReal("R1", "SR1");
    list.setLinkStatus("R1", LinkCasting);
    list.setTransportId("R1", "4");
    bool saved = false;
    QVERIFY(list.moveToGroup({"R1"}, QString::fromUtf8("测试"), nullptr, &saved));
    QVERIFY(saved);

    const QByteArray golden = QByteArray("[\n"
                                         "    {\n"
                                         "        \"groupname\": [\n"
                                         "            \"")
        + QByteArray("\xe6\xb5\x8b\xe8\xaf\x95")
        + QByteArray("\"\n"
                     "        ],\n"
                     "        \"ip\": \"\",\n"
                     "        \"isWiFi\": false,\n"
                     "        \"linkStatus\": 0,\n"
                     "        \"port\": \"\",\n"
                     "        \"serial\": \"R1\",\n"
                     "        \"serialReal\": \"SR1\"\n"
                     "    },\n"
                     "    {\n"
                     "        \"groupname\": [\n"
                     "        ],\n"
                     "        \"ip\": \"192.168.1.7\",\n"
                     "        \"isWiFi\": true,\n"
                     "        \"linkStatus\": 0,\n"
                     "        \"port\": \"5555\",\n"
                     "        \"serial\": \"192.168.1.7:5555\",\n"
                     "        \"serialReal\": \"\"\n"
                     "    }\n"
                     "]\n");
    QCOMPARE(readAll(path), golden);

    DeviceList again(path);
    again.load();
    QCOMPARE(describe(again),
             (QStringList {QString::fromUtf8("R1,0,,,测试,0,0"),
                           "192.168.1.7:5555,1,192.168.1.7,5555,,0,1"}));
    QMutexLocker locker(&again.mutex());
    QCOMPARE(again.record("R1").serialReal, QString("SR1"));
    QCOMPARE(again.record("R1").transportId, QString());
}

void TestDeviceList::nestedBatchesWriteOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    DeviceList list(path);
    list.beginBatch();
    list.beginBatch();
    list.addRecord("A");
    {
        QMutexLocker locker(&list.mutex());
        QVERIFY(list.save());
        QVERIFY(list.savePending());
    }
    list.endBatch();
    list.addRecord("B");
    QVERIFY(!QFile::exists(path));
    list.endBatch();
    QVERIFY(QFile::exists(path));
    const QString written = fileStamp(path);
    QTest::qWait(20);
    list.beginBatch();
    list.endBatch(); // nothing asked for a save
    QCOMPARE(fileStamp(path), written);
    QCOMPARE(describe(list), (QStringList {"A,0,,,,0,0", "B,0,,,,0,1"}));
    {
        QMutexLocker locker(&list.mutex());
        QVERIFY(!list.savePending());
    }
}

void TestDeviceList::failedSaveKeepsPendingAndRollsBackMove()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    QVERIFY(QDir().mkpath(path)); // a folder where the file belongs
    DeviceList list(path);
    list.addRecord("A");
    QCOMPARE(MessageCapture::count(
                 QtWarningMsg,
                 "Device list save failed; previous file retained, retry pending: " + path + " "),
             1);
    QVERIFY(!list.lastError().isEmpty());
    {
        QMutexLocker locker(&list.mutex());
        QVERIFY(list.savePending());
    }

    QString error;
    bool saved = true;
    QVERIFY(!list.moveToGroup({"A"}, "G", &error, &saved));
    QVERIFY(!saved);
    QCOMPARE(error, list.lastError());
    QCOMPARE(describe(list), QStringList {"A,0,,,,0,0"});
    {
        QMutexLocker locker(&list.mutex());
        QVERIFY(list.savePending());
    }

    QVERIFY(QDir(path).removeRecursively());
    list.setLinkStatus("A", LinkOnline); // no save of its own
    QVERIFY(!QFile::exists(path));
    list.addRecord("B");
    QVERIFY(readAll(path).contains("\"serial\": \"B\""));
    QVERIFY(list.lastError().isEmpty());
    QMutexLocker locker(&list.mutex());
    QVERIFY(!list.savePending());
}

void TestDeviceList::probeAnswersMarkTheSavePending()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    DeviceList list(path);
    list.addRecord("A");
    const QString written = fileStamp(path);
    const auto pending = [&list] {
        QMutexLocker locker(&list.mutex());
        return list.savePending();
    };

    QVERIFY(list.setSerialReal("A", "HW1"));
    QVERIFY(list.setIp("A", "10.0.0.9"));
    QVERIFY(!list.setSerialReal("A", "HW1")); // unchanged
    QVERIFY(!list.setIp("Z", "10.0.0.1")); // unknown
    QVERIFY(pending());
    QCOMPARE(fileStamp(path), written); // marked, not written

    // A failed save stays pending and a later one writes the answers.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!list.saveIfPending());
    QVERIFY(pending());
    QVERIFY(QDir(path).removeRecursively());
    QVERIFY(list.saveIfPending());
    QVERIFY(!pending());
    const QByteArray stored = readAll(path);
    QVERIFY(stored.contains("\"serialReal\": \"HW1\""));
    QVERIFY(stored.contains("\"ip\": \"10.0.0.9\""));
}

void TestDeviceList::purgeOfflineRenumbers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    DeviceList list(path);
    for (const char *serial : {"A", "B", "C", "D"}) {
        list.addRecord(serial);
        list.setLinkStatus(serial, LinkOnline);
    }
    const QString written = fileStamp(path);
    QTest::qWait(20);
    QCOMPARE(list.purgeOffline(), 0);
    QCOMPARE(fileStamp(path), written);

    list.setLinkStatus("A", LinkOffline);
    list.setLinkStatus("C", LinkOffline);
    QCOMPARE(list.purgeOffline(), 2);
    QCOMPARE(describe(list), (QStringList {"B,0,,,,3,0", "D,0,,,,3,1"}));
    QVERIFY(!list.contains("A"));
    QVERIFY(fileStamp(path) != written);
    DeviceList again(path);
    again.load();
    QCOMPARE(describe(again), (QStringList {"B,0,,,,0,0", "D,0,,,,0,1"}));
}

void TestDeviceList::moveToGroup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    QVERIFY(writeAll(path, R"([{"serial":"A","groupname":["x","y"]},{"serial":"B"}])"));
    DeviceList list(path);
    list.load();

    QString error;
    bool saved = true;
    QVERIFY(!list.moveToGroup({"A", "nope", "B"}, "G", &error, &saved));
    QCOMPARE(error, QString::fromUtf8("勾选设备已变化，请重新操作。"));
    QCOMPARE(describe(list), (QStringList {"A,0,,,x;y,0,0", "B,0,,,,0,1"}));
    QCOMPARE(readAll(path), QByteArray(R"([{"serial":"A","groupname":["x","y"]},{"serial":"B"}])"));

    for (const QStringList &serials : {QStringList(), QStringList {"A"}}) {
        const QString group = serials.isEmpty() ? QString("G") : QString("  ");
        QVERIFY(!list.moveToGroup(serials, group, &error, &saved));
        QCOMPARE(error, QString::fromUtf8("请先勾选设备并选择有效分组。"));
    }
    list.beginBatch();
    QVERIFY(!list.moveToGroup({"A"}, "G", &error, &saved));
    QCOMPARE(error, QString::fromUtf8("请先勾选设备并选择有效分组。"));
    list.endBatch();

    // A phone in two groups ends in the target alone; a repeated serial is harmless.
    QVERIFY(list.moveToGroup({"A", "B", "A"}, "G", &error, &saved));
    QVERIFY(saved);
    QVERIFY(error.isEmpty());
    QCOMPARE(describe(list), (QStringList {"A,0,,,G,0,0", "B,0,,,G,0,1"}));

    const QString written = fileStamp(path);
    QTest::qWait(20);
    QVERIFY(list.moveToGroup({"B", "A"}, "G", &error, &saved));
    QVERIFY(!saved);
    QCOMPARE(fileStamp(path), written);
}

void TestDeviceList::renameAndRemoveGroup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dlist.db");
    QVERIFY(writeAll(path,
                     R"([{"serial":"A","groupname":["old","x","old"]},)"
                     R"({"serial":"B","groupname":["Old"]}])"));
    DeviceList list(path);
    list.load();
    QVERIFY(!list.renameGroup(" ", "new"));
    QVERIFY(!list.renameGroup("old", ""));
    QVERIFY(list.renameGroup("old", "new"));
    QCOMPARE(describe(list), (QStringList {"A,0,,,new;x;old,0,0", "B,0,,,Old,0,1"}));
    list.removeGroup("old");
    list.removeGroup("x");
    QCOMPARE(describe(list), (QStringList {"A,0,,,new,0,0", "B,0,,,Old,0,1"}));
    DeviceList again(path);
    again.load();
    QCOMPARE(describe(again), describe(list));
}

void TestDeviceList::markOfflineExcept()
{
    QTemporaryDir dir;
    DeviceList list(dir.filePath("dlist.db"));
    for (const char *serial : {"A", "B", "C"}) {
        list.addRecord(serial);
        list.setTransportId(serial, "7");
    }
    list.setLinkStatus("A", LinkOnline);
    list.setLinkStatus("B", LinkCasting);
    QCOMPARE(list.markOfflineExcept({"B"}), QStringList {"A"});
    QCOMPARE(list.markOfflineExcept({"B"}), QStringList());
    QCOMPARE(list.markOfflineExcept({}), QStringList {"B"});
    QCOMPARE(list.onlineCountInGroup("x"), 0);
    QMutexLocker locker(&list.mutex());
    QCOMPARE(list.record("A").transportId, QString("0"));
    QCOMPARE(list.record("B").transportId, QString("0"));
    QCOMPARE(list.record("C").transportId, QString("7")); // already offline: untouched
    QCOMPARE(list.record("nope").serial, QString());
}

QTEST_GUILESS_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
