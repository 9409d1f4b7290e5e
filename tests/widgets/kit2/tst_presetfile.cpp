#include "resources/resources.h"
#include "widgets/presetfile.h"
#include "widgets/vxdata.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray u32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray utf16(const QString &text)
{
    QByteArray out = u32(quint32(text.size() * 2));
    for (QChar c : text) {
        char bytes[2];
        qToBigEndian(c.unicode(), bytes);
        out.append(bytes, 2);
    }
    return out;
}

// A file of one command whose value is a variant of the given type and body.
QByteArray oneEntry(quint32 type, const QByteArray &body)
{
    return u32(1) + utf16(QStringLiteral("上划")) + u32(type) + QByteArray(1, '\0') + body + u32(1)
        + utf16(QStringLiteral("上划"));
}

const QString swipeUp = QStringLiteral("shell input swipe 360 740 360 156");

QByteArray exampleFile()
{
    return PresetFile::encode({{QStringLiteral("上划"), swipeUp}}, {QStringLiteral("上划")});
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList asideFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("adbCmd.db.corrupt-*")}, QDir::Files);
}

} // namespace

class TestPresetFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheStreamForm();
    void roundTripKeepsNamesValuesAndOrder();
    void readerAcceptsWhatTheStreamAllows();
    void damagedBytesAreRejected_data();
    void damagedBytesAreRejected();
    void damagedFileIsMovedAsideAndReplacedOnSave_data();
    void damagedFileIsMovedAsideAndReplacedOnSave();
    void aDamagedFileThatStaysIsNeverOverwritten();
    void missingEmptyAndBlankPaths();
    void readOnlyFileStillLoads();
    void setItemsNeedsMatchingLists();
    void bundledPresetsDecode();
};

void TestPresetFile::writesTheStreamForm()
{
    const QByteArray bytes = exampleFile();
    QCOMPARE(bytes.size(), 99);
    QCOMPARE(bytes.left(17).toHex(' '),
             QByteArray("00 00 00 01 00 00 00 04 4e 0a 52 12 00 00 00 0a 00"));
    QCOMPARE(bytes.mid(17, 4).toHex(), QByteArray("00000042"));
    QCOMPARE(bytes.right(12).toHex(), QByteArray("00000001000000044e0a5212"));
    QCOMPARE(PresetFile::encode({}, {}), QByteArray(8, '\0'));

    // Qt's own reader agrees.
    QDataStream stream(bytes);
    stream.setVersion(19);
    QHash<QString, QVariant> values;
    QStringList order;
    stream >> values >> order;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(values.value(QStringLiteral("上划")).toString(), swipeUp);
    QCOMPARE(order, QStringList {QStringLiteral("上划")});

    // The hash is written sorted, so insertion order does not change the bytes.
    QHash<QString, QVariant> a;
    QHash<QString, QVariant> b;
    for (int i = 0; i < 50; ++i) {
        a.insert(QString::number(i), QString::number(i * 7));
        b.insert(QString::number(49 - i), QString::number((49 - i) * 7));
    }
    QCOMPARE(PresetFile::encode(a, {}), PresetFile::encode(b, {}));
}

void TestPresetFile::roundTripKeepsNamesValuesAndOrder()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sub/adbCmd.db"));
    vxData data;
    data.filePath = path;
    data.values = {{QStringLiteral("截图"), QStringLiteral("shell screencap -p /sdcard/s.png")},
                   {QStringLiteral("空"), QString()},
                   {QStringLiteral("emoji 😀"), QStringLiteral("shell echo 😀")},
                   {QStringLiteral("z"), QStringLiteral("last")}};
    data.order =
        QStringList {QStringLiteral("z"), QStringLiteral("截图"), QStringLiteral("emoji 😀"),
                     QStringLiteral("空"), QStringLiteral("无值")};
    QVERIFY(data.save()); // creates the folder
    vxData again;
    QVERIFY(again.load(path));
    QCOMPARE(again.filePath, path);
    QCOMPARE(again.order, data.order);
    QCOMPARE(again.values.size(), 4);
    for (auto it = data.values.cbegin(); it != data.values.cend(); ++it) {
        QCOMPARE(again.values.value(it.key()).toString(), it.value().toString());
    }
    QVERIFY(asideFiles(folder.filePath(QStringLiteral("sub"))).isEmpty());
}

void TestPresetFile::readerAcceptsWhatTheStreamAllows()
{
    // A repeated name keeps the later value; bytes after the order are ignored; a null-flagged
    // string and a null name are still strings.
    QByteArray bytes = u32(3) + utf16(QStringLiteral("a")) + u32(10) + QByteArray(1, '\0')
        + utf16(QStringLiteral("first")) + utf16(QStringLiteral("a")) + u32(10)
        + QByteArray(1, '\0') + utf16(QStringLiteral("second")) + u32(0xFFFFFFFF) + u32(10)
        + QByteArray(1, '\1') + u32(0xFFFFFFFF) + u32(2) + utf16(QStringLiteral("a"))
        + u32(0xFFFFFFFF) + QByteArray("trailing");
    const PresetFile::Decoded decoded = PresetFile::decode(bytes);
    QVERIFY2(decoded.ok, qPrintable(decoded.error));
    QCOMPARE(decoded.values.size(), 2);
    QCOMPARE(decoded.values.value(QStringLiteral("a")).toString(), QStringLiteral("second"));
    QVERIFY(decoded.values.contains(QString()));
    QCOMPARE(decoded.order, (QStringList {QStringLiteral("a"), QString()}));
    QVERIFY(decoded.order.at(1).isNull());

    const PresetFile::Decoded empty = PresetFile::decode(QByteArray());
    QVERIFY(empty.ok);
    QVERIFY(empty.values.isEmpty() && empty.order.isEmpty());
}

void TestPresetFile::damagedBytesAreRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = exampleFile();
    QTest::newRow("cut by 10 bytes") << good.left(good.size() - 10);
    QTest::newRow("cut inside the first count") << good.left(3);
    QTest::newRow("cut before the order") << good.left(good.size() - 12);
    QTest::newRow("order count 0x7FFFFFFF") << good.left(87) + u32(0x7FFFFFFF);
    QTest::newRow("command count 0x7FFFFFFF") << u32(0x7FFFFFFF) + good.mid(4);
    QTest::newRow("string list value of that count") << oneEntry(11, u32(0x7FFFFFFF));
    QTest::newRow("variant list value of that count") << oneEntry(9, u32(0x7FFFFFFF));
    QTest::newRow("integer value") << oneEntry(2, u32(5));
    QTest::newRow("bad null flag") << [] {
        QByteArray b = exampleFile();
        b[16] = 7;
        return b;
    }();
    QTest::newRow("odd string length") << u32(1) + u32(3) + QByteArray("abc") + good.mid(12);
    QTest::newRow("name longer than the file") << u32(1) + u32(0x7FFFFFFE) + good.mid(8);
    QRandomGenerator random(20);
    QByteArray noise(4096, '\0');
    for (char &c : noise) {
        c = char(random.bounded(256));
    }
    noise[0] = char(0x80); // a count no file of this size can hold
    QTest::newRow("random bytes") << noise;
}

void TestPresetFile::damagedBytesAreRejected()
{
    QFETCH(QByteArray, bytes);
    const PresetFile::Decoded decoded = PresetFile::decode(bytes);
    QVERIFY(!decoded.ok);
    QVERIFY(!decoded.error.isEmpty());
    QVERIFY(decoded.values.isEmpty());
    QVERIFY(decoded.order.isEmpty());
}

void TestPresetFile::damagedFileIsMovedAsideAndReplacedOnSave_data()
{
    damagedBytesAreRejected_data();
}

void TestPresetFile::damagedFileIsMovedAsideAndReplacedOnSave()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    writeFile(path, bytes);
    vxData data;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("damaged.*moved to.*corrupt-")));
    QVERIFY(!data.load(path));
    QVERIFY(data.values.isEmpty());
    QVERIFY(data.order.isEmpty());
    const QStringList aside = asideFiles(folder.path());
    QCOMPARE(aside.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^adbCmd\\.db\\.corrupt-\\d{8}-\\d{6}$"))
                .match(aside.first())
                .hasMatch());
    QCOMPARE(readFile(folder.filePath(aside.first())), bytes);
    QVERIFY(!QFile::exists(path));

    data.order = QStringList {QStringLiteral("新")};
    data.values = {{QStringLiteral("新"), QStringLiteral("shell true")}};
    QVERIFY(data.save());
    const PresetFile::Decoded fresh = PresetFile::decode(readFile(path));
    QVERIFY(fresh.ok);
    QCOMPARE(fresh.order, data.order);

    // A second damaged file in the same second gets a numbered name.
    writeFile(path, bytes);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("damaged.*moved to.*corrupt-")));
    data.load(path);
    const QStringList both = asideFiles(folder.path());
    QCOMPARE(both.size(), 2);
    for (const QString &name : both) {
        QCOMPARE(readFile(folder.filePath(name)), bytes);
    }
}

void TestPresetFile::aDamagedFileThatStaysIsNeverOverwritten()
{
    // A file name so long that no aside name fits beside it, so the rename fails for any user.
    QTemporaryDir folder;
    const QString path = folder.filePath(QString(240, QLatin1Char('c')));
    const QByteArray damaged = exampleFile().left(50);
    writeFile(path, damaged);
    vxData data;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not be overwritten")));
    QVERIFY(!data.load(path));
    QVERIFY(data.order.isEmpty());
    data.order = QStringList {QStringLiteral("x")};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Not saving over")));
    QVERIFY(!data.save());
    QCOMPARE(readFile(path), damaged);

    // Another file saves as usual; once the damaged one is replaced by hand it saves again.
    data.filePath = folder.filePath(QStringLiteral("other.db"));
    QVERIFY(data.save());
    writeFile(path, exampleFile());
    QVERIFY(data.load(path));
    QVERIFY(data.save());
}

void TestPresetFile::missingEmptyAndBlankPaths()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    vxData data;
    data.order = QStringList {QStringLiteral("old")};
    QVERIFY(data.load(path)); // created empty
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(data.order.isEmpty());
    QVERIFY(data.load(path)); // a 0-byte file is an empty model
    QVERIFY(asideFiles(folder.path()).isEmpty());

    data.order = QStringList {QStringLiteral("old")};
    QVERIFY(!data.load(QStringLiteral("   ")));
    QVERIFY(data.order.isEmpty());
    QCOMPARE(data.filePath, path);

    // A folder that does not exist: nothing is created and the path stays the old one.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot create")));
    QVERIFY(!data.load(folder.filePath(QStringLiteral("none/adbCmd.db"))));
    QCOMPARE(data.filePath, path);
}

void TestPresetFile::readOnlyFileStillLoads()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("adbCmd.db"));
    writeFile(path, exampleFile());
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    vxData data;
    QVERIFY(data.load(path));
    QCOMPARE(data.order, QStringList {QStringLiteral("上划")});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestPresetFile::setItemsNeedsMatchingLists()
{
    vxData data;
    data.order = QStringList {QStringLiteral("keep")};
    QVERIFY(!data.setItems({}, {}));
    QVERIFY(!data.setItems({QStringLiteral("a")}, {}));
    QCOMPARE(data.order, QStringList {QStringLiteral("keep")});
    QVERIFY(data.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(data.order,
             (QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}));
    QCOMPARE(data.values.value(QStringLiteral("a")).toString(), QStringLiteral("3"));
    QCOMPARE(data.values.value(QStringLiteral("b")).type(), QVariant::String);
}

void TestPresetFile::bundledPresetsDecode()
{
    initVantuResources();
    QFile resource(QStringLiteral("://adbCmd.db"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    const QStringList names {QStringLiteral("打开设置"), QStringLiteral("打开浏览器"),
                             QStringLiteral("获取包名"), QStringLiteral("上划"),
                             QStringLiteral("下划"),     QStringLiteral("左划"),
                             QStringLiteral("右划"),     QStringLiteral("截图")};

    const PresetFile::Decoded decoded = PresetFile::decode(bytes);
    QVERIFY(decoded.ok);
    QCOMPARE(decoded.order, names);
    QCOMPARE(decoded.values.value(QStringLiteral("打开设置")).toString(),
             QStringLiteral("shell am start com.android.settings/.Settings"));
    QCOMPARE(decoded.values.value(QStringLiteral("打开浏览器")).toString(),
             QStringLiteral("shell am start -a android.intent.action.VIEW -d https://example.com"));
    QCOMPARE(decoded.values.value(QStringLiteral("上划")).toString(), swipeUp);

    // An independent reader: Qt's stream operators.
    QDataStream stream(bytes);
    stream.setVersion(19);
    QHash<QString, QVariant> values;
    QStringList order;
    stream >> values >> order;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QVERIFY(stream.atEnd());
    QCOMPARE(order, names);
    QCOMPARE(values.size(), 8);
    QCOMPARE(values.value(QStringLiteral("获取包名")).toString(),
             QStringLiteral("shell dumpsys window | grep mCurrentFocus"));
    QCOMPARE(values.value(QStringLiteral("截图")).toString(),
             QStringLiteral("shell screencap -p /sdcard/screenshot.png"));
}

QTEST_GUILESS_MAIN(TestPresetFile)
#include "tst_presetfile.moc"
