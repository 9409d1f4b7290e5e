#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

// The scripted smart-socket server plays its replies byte for byte.
class TestScriptedAdb : public QObject
{
    Q_OBJECT

private:
    static QByteArray request(const QByteArray &text)
    {
        return QByteArray::number(text.size(), 16).rightJustified(4, '0') + text;
    }

    // A sync frame: its number is the payload's length, or the value when there is none.
    static QByteArray sync(const char *id, const QByteArray &payload, quint32 value = 0)
    {
        QByteArray frame(id, 4);
        frame.resize(8);
        qToLittleEndian(payload.isEmpty() ? value : static_cast<quint32>(payload.size()),
                        frame.data() + 4);
        return frame + payload;
    }

    // Reads until the peer closes or the time is up; true when it closed.
    static bool readAll(QTcpSocket *socket, int timeoutMs, QByteArray *bytes)
    {
        QElapsedTimer timer;
        timer.start();
        while (socket->state() == QAbstractSocket::ConnectedState && timer.elapsed() < timeoutMs) {
            socket->waitForReadyRead(50);
            *bytes += socket->readAll();
        }
        *bytes += socket->readAll();
        return socket->state() != QAbstractSocket::ConnectedState;
    }

private Q_SLOTS:
    void playsRepliesByteForByte_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("minDelayMs");
        QTest::newRow("FAIL with text")
            << "connection\nexpect host:version\nfail no such thing\n"
            << request("host:version") << QByteArray("FAIL000dno such thing") << true << 0;
        QTest::newRow("late OKAY") << "connection\nexpect host:*\nsleep 300\nokay\nclose\n"
                                   << request("host:devices") << QByteArray("OKAY") << true << 250;
        QTest::newRow("OKAYOKAY and more")
            << "connection\nexpect host:transport:*\nexpect shell:*\nsend OKAYOKAYhello\\n\n"
               "silence\n"
            << request("host:transport:s1") + request("shell:echo") << QByteArray("OKAYOKAYhello\n")
            << false << 0;
        QTest::newRow("silence") << "connection\nsilence\n"
                                 << request("host:version") << QByteArray() << false << 0;
        QTest::newRow("mismatch closes") << "connection\nexpect host:version\nokay\n"
                                         << request("host:kill") << QByteArray() << true << 0;
        QTest::newRow("close after DONE")
            << "connection\nexpect host:transport:*\nokay\nexpect sync:\nokay\nsync-read DONE\n"
               "close\n"
            << request("host:transport:s1") + request("sync:") + sync("SEND", "/data/local/x,420")
                + sync("DATA", "abc") + sync("DONE", {}, 1234)
            << QByteArray("OKAYOKAY") << true << 0;
        QTest::newRow("sync FAIL")
            << "connection\nexpect *\nokay\nexpect *\nokay\nsync-read DONE\nsync-fail denied\n"
            << request("host:transport:s1") + request("sync:") + sync("SEND", "/x,0")
                + sync("DONE", {}, 1)
            << QByteArray("OKAYOKAYFAIL\x06\0\0\0denied", 22) << true << 0;
    }

    void playsRepliesByteForByte()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        QFETCH(int, minDelayMs);
        ScriptedAdbServer server;
        QVERIFY2(server.start(script, 0), qPrintable(server.errorString()));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(5000));
        QElapsedTimer timer;
        timer.start();
        socket.write(sent);
        QByteArray bytes;
        const bool closed = readAll(&socket, closes ? 5000 : 400, &bytes);
        QCOMPARE(bytes, reply);
        QCOMPARE(closed, closes);
        if (minDelayMs > 0) {
            QVERIFY(timer.elapsed() >= minDelayMs);
        }
    }

    void logsWhatArrives()
    {
        ScriptedAdbServer server;
        QVERIFY2(server.start("connection\nexpect host:transport:*\nokay\nexpect sync:\nokay\n"
                              "sync-read DONE\nclose\nconnection\nexpect\nsilence\n",
                              0),
                 qPrintable(server.errorString()));
        QTcpSocket first;
        first.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(first.waitForConnected(5000));
        first.write(request("host:transport:s1") + request("sync:")
                    + sync("SEND", "/data/local/x,420") + sync("DATA", "abc")
                    + sync("DONE", {}, 1234));
        QByteArray bytes;
        QVERIFY(readAll(&first, 5000, &bytes));

        QTcpSocket second;
        second.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(second.waitForConnected(5000));
        second.write(request("host:version") + "tail");
        QTRY_VERIFY(server.log().contains("2 data tail"));

        // A connection beyond the script is closed at once.
        QTcpSocket third;
        third.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(third.waitForConnected(5000));
        QVERIFY(readAll(&third, 5000, &bytes));

        QTRY_VERIFY(server.log().contains("3 unscripted"));
        const QStringList log = server.log();
        for (const char *line :
             {"1 accepted", "1 request host:transport:s1",
              "1 request sync:", "1 sync SEND 17 /data/local/x,420", "1 sync DATA 3",
              "1 sync DONE 1234", "1 closed", "2 request host:version", "2 silent"}) {
            QVERIFY2(log.contains(QString::fromLatin1(line)), line);
        }
        QCOMPARE(server.requests(), QStringList({"host:transport:s1", "sync:", "host:version"}));
        QCOMPARE(server.requests(2), QStringList({"host:version"}));
    }
};

QTEST_GUILESS_MAIN(TestScriptedAdb)
#include "tst_scripted_adb.moc"
