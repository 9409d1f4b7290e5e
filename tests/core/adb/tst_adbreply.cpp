#include "core/adb/adbreply.h"
#include "core/server/serverlaunch.h"

#include <QBuffer>
#include <QtTest>

using namespace lmc;

namespace {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

// The ADB server's replies and the launch acknowledgement read from plain bytes, as a closed
// connection leaves them: whatever is short or malformed is a failure, never a wait or a crash.
class TestAdbReply : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void status_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("okay");
        QTest::addColumn<QString>("failText");
        QTest::newRow("okay") << QByteArray("OKAY") << true << QString();
        QTest::newRow("fail with message")
            << QByteArray("FAIL000edevice offline") << false << QStringLiteral("device offline");
        QTest::newRow("fail message cut short")
            << QByteArray("FAIL0010device") << false << QStringLiteral("device");
        QTest::newRow("fail length not hex") << QByteArray("FAILzz12abc") << false << QString();
        QTest::newRow("fail without length") << QByteArray("FAIL00") << false << QString();
        QTest::newRow("other word") << QByteArray("OKAX") << false << QString();
        QTest::newRow("short word") << QByteArray("OK") << false << QString();
        QTest::newRow("nothing") << QByteArray() << false << QString();
    }
    void status()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QFETCH(bool, okay);
        QFETCH(QString, failText);
        QString text;
        QCOMPARE(AdbReply::readStatus(&buffer, &text), okay);
        QCOMPARE(text, failText);
    }

    void doneReply_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("okay");
        QTest::addColumn<QString>("error");
        QTest::newRow("okay") << QByteArray("OKAY").append(le32(0)) << true << QString();
        QTest::newRow("fail") << QByteArray("FAIL").append(le32(4)).append("full") << false
                              << QStringLiteral("full");
        // A huge announced length holds no more than the message limit, and only what came.
        QTest::newRow("fail, huge length")
            << QByteArray("FAIL").append(le32(0xffffffffu)).append("no space") << false
            << QStringLiteral("no space");
        QTest::newRow("short") << QByteArray("OKAY") << false << QStringLiteral("no reply to DONE");
        QTest::newRow("unknown") << QByteArray("DATA").append(le32(0)) << false
                                 << QStringLiteral("unknown error");
    }
    void doneReply()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QFETCH(bool, okay);
        QFETCH(QString, error);
        QString text;
        QCOMPARE(AdbReply::readDoneReply(&buffer, 1000, &text), okay);
        QCOMPARE(text, error);
    }

    void acknowledgementInPieces()
    {
        using Result = AcknowledgementScanner::Result;
        AcknowledgementScanner scanner;
        QCOMPARE(scanner.feed("OK"), Result::Incomplete);
        QCOMPARE(scanner.feed("AYOK"), Result::Incomplete);
        QCOMPARE(scanner.feed("AYserver up"), Result::Acknowledged);
        QCOMPARE(scanner.output(), QByteArray("server up"));

        // Anything else is dropped and the scan starts over with what comes next.
        AcknowledgementScanner other;
        QCOMPARE(other.feed("FAIL0004nope"), Result::Unexpected);
        QCOMPARE(other.dropped(), QByteArray("FAIL0004nope"));
        QCOMPARE(other.feed("OKAYOKAY"), Result::Acknowledged);
        QCOMPARE(other.output(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestAdbReply)
#include "tst_adbreply.moc"
