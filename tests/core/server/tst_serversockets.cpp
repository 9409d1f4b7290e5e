// The listener of reverse starts, the video socket's blocking receive, the device header and
// the device-message reader of the control socket, over loopback connections.

#include "core/control/devicemsg.h"
#include "core/server/deviceheader.h"
#include "core/server/devicemsgreader.h"
#include "core/server/tcpserver.h"
#include "core/stream/videosocket.h"
#include "tests/support/timingtest.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>

using lmc::DeviceHeader;
using lmc::VideoSocket;

namespace {

constexpr int kConnectMs = 5000;

QByteArray headerBytes(const QByteArray &name, quint32 width, quint32 height)
{
    QByteArray bytes(DeviceHeader::kSize, '\0');
    memcpy(bytes.data(), name.constData(), size_t(qMin(name.size(), DeviceHeader::kNameBytes)));
    qToBigEndian<quint32>(0x68323634, bytes.data() + 64); // "h264"; ignored
    qToBigEndian<quint32>(width, bytes.data() + DeviceHeader::kWidthOffset);
    qToBigEndian<quint32>(height, bytes.data() + DeviceHeader::kHeightOffset);
    return bytes;
}

QByteArray clipboardMsg(const QByteArray &text)
{
    QByteArray bytes(5, '\0');
    qToBigEndian<quint32>(quint32(text.size()), bytes.data() + 1);
    return bytes + text;
}

void flush(QTcpSocket &socket)
{
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kConnectMs)) { }
}

// One piece of what the phone sends: after waiting delayMs, these bytes.
struct Piece
{
    int delayMs;
    QByteArray bytes;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Piece>)
Q_DECLARE_METATYPE(QList<QStringList>)

class TestServerSockets : public QObject
{
    Q_OBJECT

private slots:
    void headerParsing_data();
    void headerParsing();
    void headerRead_data();
    void headerRead();
    void receiveRefusesGuiThread();
    void listenerOrdersConnections();
    void deviceMessages_data();
    void deviceMessages();
};

void TestServerSockets::headerParsing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("1080 x 2400") << headerBytes("Pixel 7", 1080, 2400) << true
                                 << QStringLiteral("Pixel 7") << QSize(1080, 2400);
    QTest::newRow("name fills all 64 bytes") << headerBytes(QByteArray(64, 'n'), 720, 1600) << true
                                             << QString(63, QLatin1Char('n')) << QSize(720, 1600);
    QTest::newRow("UTF-8 name") << headerBytes("小米 13", 1440, 3200) << true
                                << QStringLiteral("小米 13") << QSize(1440, 3200);
    QTest::newRow("empty name") << headerBytes("", 1, 2) << true << QString() << QSize(1, 2);
    QTest::newRow("one byte short")
        << headerBytes("x", 1, 2).left(75) << false << QString() << QSize();
}

void TestServerSockets::headerParsing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    DeviceHeader header;
    QCOMPARE(DeviceHeader::parse(bytes, header), ok);
    if (!ok)
        return;
    QTEST(header.deviceName, "name");
    QTEST(header.frameSize, "size");
    // The width and height fields as the phone sends them.
    if (header.frameSize == QSize(1080, 2400)) {
        QCOMPARE(bytes.mid(68, 4).toHex(), QByteArray("00000438"));
        QCOMPARE(bytes.mid(72, 4).toHex(), QByteArray("00000960"));
    }
}

void TestServerSockets::headerRead_data()
{
    QTest::addColumn<QVector<Piece>>("pieces");
    QTest::addColumn<bool>("closeAfter");
    QTest::addColumn<bool>("raiseStop");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");

    const QByteArray header = headerBytes("SM-G9910", 1080, 2400);
    QTest::newRow("at once") << QVector<Piece> {{0, header}} << false << false << true << QString()
                             << 0 << 2000;
    QTest::newRow("in pieces") << QVector<Piece> {{0, header.left(10)}, {150, header.mid(10)}}
                               << false << false << true << QString() << 100 << 2500;
    QTest::newRow("completes after 3500 ms")
        << QVector<Piece> {{0, header.left(40)}, {3500, header.mid(40)}} << false << false << false
        << QStringLiteral("readInfo timeout") << 3000 << 5000;
    QTest::newRow("silent phone gives up") << QVector<Piece> {} << false << false << false
                                           << QStringLiteral("readInfo timeout") << 3000 << 5000;
    QTest::newRow("phone hangs up early")
        << QVector<Piece> {{0, header.left(30)}} << true << false << false
        << QStringLiteral("Could not retrieve device information") << 0 << 2000;
    QTest::newRow("stop requested")
        << QVector<Piece> {} << false << true << false
        << QStringLiteral("Could not retrieve device information") << 0 << 2000;
}

// The reader runs on a thread of its own, as on the server thread; this thread plays the phone.
void TestServerSockets::headerRead()
{
    VANTU_TIMING_TEST();
    QFETCH(QVector<Piece>, pieces);
    QFETCH(bool, closeAfter);
    QFETCH(bool, raiseStop);
    QFETCH(bool, ok);
    QFETCH(QString, message);

    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const quint16 port = listener.serverPort();
    std::atomic<bool> stop {false};
    std::promise<void> connected;
    std::future<void> isConnected = connected.get_future();
    bool readOk = true;
    DeviceHeader header;
    qint64 elapsedMs = -1;
    std::unique_ptr<QThread> reader(QThread::create([&] {
        VideoSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        const bool up = socket.waitForConnected(kConnectMs);
        connected.set_value();
        if (!up)
            return;
        QElapsedTimer clock;
        clock.start();
        readOk = DeviceHeader::read(&socket, &stop, header);
        elapsedMs = clock.elapsed();
    }));
    if (!message.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, qPrintable(message));
    reader->start();
    QVERIFY(listener.waitForNewConnection(kConnectMs));
    std::unique_ptr<QTcpSocket> phone(listener.nextPendingConnection());
    isConnected.wait();
    if (raiseStop)
        stop = true;
    for (const Piece &piece : pieces) {
        if (piece.delayMs > 0)
            QThread::msleep(ulong(piece.delayMs)); // the phone's own pace
        phone->write(piece.bytes);
        flush(*phone);
    }
    if (closeAfter)
        phone->disconnectFromHost();
    QVERIFY(reader->wait(10000));

    QCOMPARE(readOk, ok);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QVERIFY2(elapsedMs >= minMs && elapsedMs < maxMs, qPrintable(QString::number(elapsedMs)));
    if (ok) {
        QCOMPARE(header.deviceName, QStringLiteral("SM-G9910"));
        QCOMPARE(header.frameSize, QSize(1080, 2400));
    }
}

void TestServerSockets::receiveRefusesGuiThread()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    VideoSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QVERIFY(socket.waitForConnected(kConnectMs));
    QVERIFY(listener.waitForNewConnection(kConnectMs));
    std::unique_ptr<QTcpSocket> phone(listener.nextPendingConnection());
    phone->write(headerBytes("x", 1, 2));
    flush(*phone);
    QTRY_COMPARE(socket.bytesAvailable(), qint64(DeviceHeader::kSize));

    uchar buffer[DeviceHeader::kSize];
    QCOMPARE(socket.recvData(buffer, DeviceHeader::kSize, nullptr), qint64(0));
    DeviceHeader header;
    QTest::ignoreMessage(QtInfoMsg, "Could not retrieve device information");
    QVERIFY(!DeviceHeader::read(&socket, nullptr, header));
    // Nothing was consumed.
    QCOMPARE(socket.bytesAvailable(), qint64(DeviceHeader::kSize));
}

void TestServerSockets::listenerOrdersConnections()
{
    lmc::TcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    std::vector<std::unique_ptr<QTcpSocket>> phone;
    std::vector<std::unique_ptr<QTcpSocket>> accepted;
    for (int i = 0; i < 3; ++i) {
        phone.push_back(std::make_unique<QTcpSocket>());
        phone.back()->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(phone.back()->waitForConnected(kConnectMs));
        QVERIFY(listener.waitForNewConnection(kConnectMs));
        accepted.emplace_back(listener.nextPendingConnection());
        QVERIFY(accepted.back());
        QCOMPARE(accepted.back()->parent(), nullptr);
        QCOMPARE(accepted.back()->state(), QAbstractSocket::ConnectedState);
    }
    QVERIFY(qobject_cast<VideoSocket *>(accepted[0].get()));
    QVERIFY(!qobject_cast<VideoSocket *>(accepted[1].get()));
    QVERIFY(!qobject_cast<VideoSocket *>(accepted[2].get()));
    // The accepted sockets are read-write.
    accepted[1]->write("k");
    flush(*accepted[1]);
    QVERIFY(phone[1]->waitForReadyRead(kConnectMs));
    QCOMPARE(phone[1]->readAll(), QByteArray("k"));
}

void TestServerSockets::deviceMessages_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    // The clipboard texts delivered after each chunk.
    QTest::addColumn<QList<QStringList>>("delivered");
    QTest::addColumn<bool>("drops");

    const QByteArray abc = clipboardMsg("abc");
    QTest::newRow("half a clipboard message, then the rest")
        << QList<QByteArray> {abc.left(6), abc.mid(6)} << QList<QStringList> {{}, {"abc"}} << false;
    QTest::newRow("two messages in one read")
        << QList<QByteArray> {clipboardMsg("one") + clipboardMsg("two")}
        << QList<QStringList> {{"one", "two"}} << false;
    QTest::newRow("a message and the start of the next")
        << QList<QByteArray> {clipboardMsg("一") + abc.left(3), abc.mid(3)}
        << QList<QStringList> {{"一"}, {"abc"}} << false;
    QTest::newRow("empty text") << QList<QByteArray> {clipboardMsg("")} << QList<QStringList> {{""}}
                                << false;
    QTest::newRow("unknown type is dropped, later messages still come")
        << QList<QByteArray> {QByteArray("\x05\x00\x00\x00\x02zz", 7) + abc, clipboardMsg("next")}
        << QList<QStringList> {{}, {"next"}} << true;
    QTest::newRow("impossible length is dropped")
        << QList<QByteArray> {QByteArray("\x00\xff\xff\xff\xff", 5) + "xx", abc}
        << QList<QStringList> {{}, {"abc"}} << true;
}

void TestServerSockets::deviceMessages()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QStringList>, delivered);
    QFETCH(bool, drops);

    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    QTcpSocket control;
    control.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QVERIFY(control.waitForConnected(kConnectMs));
    QVERIFY(listener.waitForNewConnection(kConnectMs));
    std::unique_ptr<QTcpSocket> phone(listener.nextPendingConnection());

    if (drops)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Unsupported device msg type|too long"));
    lmc::DeviceMsgReader reader;
    qint64 leftOver = 0;
    for (int i = 0; i < chunks.size(); ++i) {
        phone->write(chunks.at(i));
        flush(*phone);
        const qint64 expected = leftOver + chunks.at(i).size();
        while (control.bytesAvailable() < expected)
            QVERIFY(control.waitForReadyRead(kConnectMs));
        if (drops && i == 0)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("Dropped \\d+ bytes of device messages"));
        QStringList texts;
        const int count = reader.readAvailable(&control, [&texts](lmc::DeviceMsg *message) {
            QCOMPARE(message->type(), int(lmc::DeviceMsg::Clipboard));
            QString text;
            message->getClipboardText(text);
            texts << text;
            delete message;
        });
        QCOMPARE(count, texts.size());
        QCOMPARE(texts, delivered.at(i));
        leftOver = control.bytesAvailable();
    }
    QCOMPARE(reader.droppedBytes() > 0, drops);
    QCOMPARE(control.bytesAvailable(), qint64(0));
}

QTEST_GUILESS_MAIN(TestServerSockets)
#include "tst_serversockets.moc"
