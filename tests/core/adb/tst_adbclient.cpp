#include "core/adb/adbclient.h"

#include "miniadbserver.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtTest>

using lmc::AdbClient;
using DoneReply = MiniAdbServer::DoneReply;

Q_DECLARE_METATYPE(MiniAdbServer::DoneReply)

namespace {

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A local file with the given content that lives as long as the object.
class LocalFile
{
public:
    explicit LocalFile(const QByteArray &content)
    {
        file.open();
        file.write(content);
        file.flush();
    }
    QString path() const { return file.fileName(); }

private:
    QTemporaryFile file;
};

QStringList repeated(int count, const QString &text)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

QStringList values(const QList<QVariantMap> &maps, const QString &key)
{
    QStringList list;
    for (const QVariantMap &map : maps)
        list << map.value(key).toString();
    return list;
}

} // namespace

// The native client against a small stand-in ADB server: request framing, the sync push, the
// answers to DONE, cancellation and the APK install steps.
class TestAdbClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The adb program's tunnel commands as the ADB server sees them: forward rules asked of
    // the server for the phone, reverse rules sent over the phone's transport, each confirmed by
    // two status words; a failure at either word is a failure with the server's message.
    void tunnelCommands_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");

        const QString phone = QStringLiteral("127.0.0.1:5555");
        const QByteArray okay = "OKAYOKAY";
        QTest::newRow("forward") << phone
                                 << QStringList {"forward", "tcp:27184",
                                                 "localabstract:scrcpy_0000002a"}
                                 << okay
                                 << QStringList {"host-serial:127.0.0.1:5555:forward:tcp:27184;"
                                                 "localabstract:scrcpy_0000002a"}
                                 << true << QString();
        QTest::newRow("forward, any phone")
            << QString() << QStringList {"forward", "tcp:1", "localabstract:a"} << okay
            << QStringList {"host:forward:tcp:1;localabstract:a"} << true << QString();
        QTest::newRow("forward removed")
            << phone << QStringList {"forward", "--remove", "tcp:27184"} << okay
            << QStringList {"host-serial:127.0.0.1:5555:killforward:tcp:27184"} << true
            << QString();
        QTest::newRow("reverse")
            << phone << QStringList {"reverse", "localabstract:scrcpy_0000002a", "tcp:40000"}
            << okay
            << QStringList {"host:transport:127.0.0.1:5555",
                            "reverse:forward:localabstract:scrcpy_0000002a;tcp:40000"}
            << true << QString();
        QTest::newRow("reverse removed")
            << phone << QStringList {"reverse", "--remove", "localabstract:x"} << okay
            << QStringList {"host:transport:127.0.0.1:5555", "reverse:killforward:localabstract:x"}
            << true << QString();
        QTest::newRow("refused at once")
            << phone << QStringList {"forward", "tcp:1", "localabstract:a"}
            << QByteArray("FAIL000dcannot bind 1")
            << QStringList {"host-serial:127.0.0.1:5555:forward:tcp:1;localabstract:a"} << false
            << QStringLiteral("cannot bind 1");
        QTest::newRow("refused by the phone")
            << phone << QStringList {"reverse", "localabstract:a", "tcp:1"}
            << QByteArray("OKAYFAIL0009no access")
            << QStringList {"host:transport:127.0.0.1:5555",
                            "reverse:forward:localabstract:a;tcp:1"}
            << false << QStringLiteral("no access");
        QTest::newRow("no second word")
            << phone << QStringList {"reverse", "--remove", "localabstract:a"} << QByteArray("OKAY")
            << QStringList {"host:transport:127.0.0.1:5555", "reverse:killforward:localabstract:a"}
            << false << QString();
    }

    void tunnelCommands()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, requests);
        QFETCH(bool, ok);
        QFETCH(QString, error);

        MiniAdbServer::Script script;
        script.tunnel = [answer](const QString &) { return answer; };
        MiniAdbServer server(script);
        AdbClient client(serial, server.port());
        QVERIFY(AdbClient::isTunnelCommand(arguments));
        QCOMPARE(client.runTunnelCommand(arguments), ok);
        QCOMPARE(client.lastError(), error);
        QStringList seen = server.events();
        seen.removeAll(QStringLiteral("tunnel held"));
        QCOMPARE(seen, requests);
    }

    // What the adb program must still do itself: listings, switches, odd shapes.
    void notTunnelCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("list") << QStringList {"forward", "--list"};
        QTest::newRow("remove all") << QStringList {"reverse", "--remove-all"};
        QTest::newRow("no rebind") << QStringList {"forward", "--no-rebind", "tcp:1"};
        QTest::newRow("four words") << QStringList {"forward", "--no-rebind", "tcp:1", "tcp:2"};
        QTest::newRow("empty end") << QStringList {"reverse", "localabstract:a", ""};
        QTest::newRow("second rule smuggled") << QStringList {"forward", "tcp:1", "tcp:2;tcp:3"};
        QTest::newRow("other command") << QStringList {"shell", "tcp:1", "tcp:2"};
    }

    void notTunnelCommands()
    {
        QFETCH(QStringList, arguments);
        QVERIFY(!AdbClient::isTunnelCommand(arguments));
        AdbClient client(QStringLiteral("R58M1"), 1);
        QVERIFY(!client.runTunnelCommand(arguments));
    }

    void pushFrames_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("progress");

        const QString transport = "host:transport:R58M1";
        QTest::newRow("empty file, any device")
            << "" << 0
            << QStringList {"host:transport-any", "sync:", "SEND /sdcard/a b.bin,420", "DONE",
                            "QUIT"}
            << QStringList();
        QTest::newRow("one byte over a block")
            << "R58M1" << 65537
            << QStringList {transport, "sync:", "SEND /sdcard/a b.bin,420", "DATA 65536", "DATA 1",
                            "DONE",    "QUIT"}
            << QStringList {"100.0%", "100.0%"};
        QTest::newRow("200 KiB") << "R58M1"
                                 << 200
                * 1024 << QStringList {transport,    "sync:",      "SEND /sdcard/a b.bin,420",
                                       "DATA 65536", "DATA 65536", "DATA 65536",
                                       "DATA 8192",  "DONE",       "QUIT"}
                                 << QStringList {"32.0%", "64.0%", "96.0%", "100.0%"};
    }

    void pushFrames()
    {
        QFETCH(QString, serial);
        QFETCH(int, size);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, progress);

        MiniAdbServer server({});
        const QByteArray content = randomBytes(size);
        LocalFile local(content);
        AdbClient client(serial, server.port());
        QList<QVariantMap> maps;
        connect(&client, &AdbClient::newStatus, [&](const QVariantMap &m) { maps << m; });

        QVERIFY(client.pushFile(local.path(), "/sdcard/a b.bin", 0644));
        QTRY_COMPARE_WITH_TIMEOUT(server.events(), frames, 5000);
        QVERIFY(server.received() == content);
        QCOMPARE(values(maps, "type"), repeated(progress.size(), "push"));
        QCOMPARE(values(maps, "serial"), repeated(progress.size(), serial));
        QCOMPARE(values(maps, "value"), progress);
    }

    // What the answer to DONE means. A connection that ends before the answer is a failure: the
    // phone may not have the whole file. (A late answer and silence: see the device tests.)
    void doneReply_data()
    {
        QTest::addColumn<DoneReply>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("quitSent");

        QTest::newRow("OKAY") << DoneReply::Okay << true << "" << true;
        QTest::newRow("FAIL with text")
            << DoneReply::Fail << false << "remote couldn't create file: Read-only file system"
            << true;
        QTest::newRow("other word") << DoneReply::OtherWord << false << "unknown error" << true;
        QTest::newRow("closed after DONE")
            << DoneReply::Close << false << "no reply to DONE" << false;
    }

    void doneReply()
    {
        QFETCH(DoneReply, reply);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(bool, quitSent);

        MiniAdbServer::Script script;
        script.doneReply = reply;
        MiniAdbServer server(script);
        LocalFile local(randomBytes(1000));
        AdbClient client("R58M1", server.port());
        QCOMPARE(client.pushFile(local.path(), "/sdcard/x", 0644), ok);
        QCOMPARE(client.lastError(), error);
        QTRY_VERIFY_WITH_TIMEOUT(server.events().contains("DONE"), 5000);
        if (quitSent)
            QTRY_COMPARE_WITH_TIMEOUT(server.events().last(), QStringLiteral("QUIT"), 5000);
        else
            QVERIFY(!server.events().contains("QUIT"));
    }

    void cancellation()
    {
        MiniAdbServer server({});
        LocalFile local(randomBytes(3 * AdbClient::maxDataBytes));
        AdbClient client("R58M1", server.port());
        bool stop = false;
        connect(&client, &AdbClient::newStatus, [&] { stop = true; }); // after the first frame
        QVERIFY(!client.pushFile(local.path(), "/sdcard/x", 0644, [&] { return stop; }));
        QCOMPARE(client.lastError(), QStringLiteral("cancelled"));
        QTRY_COMPARE_WITH_TIMEOUT(server.events(),
                                  (QStringList {"host:transport:R58M1", "sync:",
                                                "SEND /sdcard/x,420", "DATA 65536", "QUIT"}),
                                  5000);

        // Cancelled before the start: nothing is sent at all.
        AdbClient early("R58M1", server.port());
        QVERIFY(!early.pushFile(local.path(), "/sdcard/x", 0644, [] { return true; }));
        QCOMPARE(early.lastError(), QStringLiteral("cancelled"));
        QVERIFY(!early.installApk(local.path(), "-r", [] { return true; }));
        QCOMPARE(server.connections(), 1);
    }

    void failuresBeforeAnyData_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("error");
        QTest::newRow("transport refused") << "transport"
                                           << "device 'R58M1' not found";
        QTest::newRow("no server") << "no server"
                                   << "cannot connect to adb host";
        QTest::newRow("unreadable local file") << "local file"
                                               << "";
    }

    void failuresBeforeAnyData()
    {
        QFETCH(QString, failure);
        QFETCH(QString, error);

        MiniAdbServer::Script script;
        if (failure == "transport")
            script.transportFailure = "device 'R58M1' not found";
        MiniAdbServer server(script);
        quint16 port = server.port();
        if (failure == "no server") {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        LocalFile local("content");
        AdbClient client("R58M1", port);
        QVERIFY(!client.pushFile(failure == "local file" ? "/no/such/file" : local.path(),
                                 "/sdcard/x", 0644));
        QCOMPARE(client.lastError(), error);
        QVERIFY(!server.received().size());
        if (failure == "transport")
            QTRY_COMPARE_WITH_TIMEOUT(server.events(), QStringList {"host:transport:R58M1"}, 5000);
        if (failure == "local file")
            QCOMPARE(server.connections(), 0);
    }

    // An install: writable folder found (without opening it to everyone), APK pushed under a
    // random name, made readable, installed and removed again whatever pm answered.
    void install_data()
    {
        QTest::addColumn<QByteArray>("pmAnswer");
        QTest::addColumn<QByteArray>("tmpTag"); // answer to the tag test in /data/local/tmp
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("folder");

        QTest::newRow("success") << QByteArray("Performing Streamed Install\nSuccess\n")
                                 << QByteArray("TAG_RET=0\n") << true << ""
                                 << "/data/local/tmp";
        QTest::newRow("failure with reason")
            << QByteArray("Failure [INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected]\n")
            << QByteArray("TAG_RET=0\n") << false
            << "INSTALL_FAILED_VERSION_DOWNGRADE: Downgrade detected"
            << "/data/local/tmp";
        QTest::newRow("failure without reason")
            << QByteArray("Error: java.lang.SecurityException\n") << QByteArray("TAG_RET=0\n")
            << false << "unknown error"
            << "/data/local/tmp";
        QTest::newRow("only /data/local writable")
            << QByteArray("Success\n")
            << QByteArray("sh: can't create: Permission denied\nTAG_RET=1\n") << true << ""
            << "/data/local";
    }

    void install()
    {
        QFETCH(QByteArray, pmAnswer);
        QFETCH(QByteArray, tmpTag);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(QString, folder);

        MiniAdbServer::Script script;
        script.shell = [=](const QString &command) -> QByteArray {
            if (command.startsWith("echo > /data/local/tmp/"))
                return tmpTag;
            if (command.startsWith("echo > /data/local/"))
                return "TAG_RET=0\n";
            if (command.startsWith("pm install"))
                return pmAnswer;
            return {};
        };
        MiniAdbServer server(script);
        const QByteArray apk = randomBytes(70000);
        LocalFile local(apk);
        AdbClient client("R58M1", server.port());
        QList<QVariantMap> installMaps;
        connect(&client, &AdbClient::newStatus, [&](const QVariantMap &m) {
            if (m.value("type") == "install")
                installMaps << m;
        });

        QCOMPARE(client.installApk(local.path(), "-r"), ok);
        QCOMPARE(client.lastError(), error);
        QCOMPARE(client.tempDir(), folder);
        QVERIFY(server.received() == apk);

        // Every request after its transport switch, in order.
        QStringList requests = server.events();
        requests.removeAll("host:transport:R58M1");
        const int send = int(requests.indexOf(QRegularExpression("^SEND .*")));
        QVERIFY(send > 0);
        const QRegularExpression sendPattern("^SEND (" + QRegularExpression::escape(folder)
                                             + "/[0-9]+\\.apk),420$");
        const QRegularExpressionMatch match = sendPattern.match(requests.at(send));
        QVERIFY2(match.hasMatch(), qPrintable(requests.at(send)));
        const QString remote = match.captured(1);
        QStringList expected {"shell:mkdir /data/local;mkdir /data/local/tmp",
                              "shell:echo > /data/local/tmp/.adb_client_tag; echo TAG_RET=$?"};
        if (folder == "/data/local")
            expected << "shell:echo > /data/local/.adb_client_tag; echo TAG_RET=$?";
        expected << "sync:" << requests.at(send) << "DATA 65536"
                 << "DATA 4464"
                 << "DONE"
                 << "QUIT"
                 << "shell:chmod 644 " + remote << "shell:pm install -r " + remote
                 << "shell:rm " + remote;
        QCOMPARE(requests, expected);

        QCOMPARE(values(installMaps, "statusKey"),
                 (QStringList {"installing", ok ? "installed" : "installFailed"}));
        QCOMPARE(values(installMaps, "value"), values(installMaps, "statusKey"));
        QCOMPARE(values(installMaps, "serial"), repeated(2, "R58M1"));
    }

    // A request longer than 1024 bytes never reaches the server; the pushed APK is still removed.
    void overlongRequestIsRefused()
    {
        MiniAdbServer::Script script;
        script.shell = [](const QString &command) -> QByteArray {
            return command.startsWith("echo") ? "TAG_RET=0\n" : "";
        };
        MiniAdbServer server(script);
        LocalFile local("apk");
        AdbClient client("R58M1", server.port());
        QVERIFY(!client.installApk(local.path(), "-r " + QString(1020, QLatin1Char('x'))));
        QCOMPARE(client.lastError(), QStringLiteral("unknown error"));
        const QStringList events = server.events();
        QVERIFY(events.filter("shell:pm").isEmpty());
        QVERIFY(events.last().startsWith("shell:rm /data/local/tmp/"));
    }

    void installWithoutWritableFolder()
    {
        MiniAdbServer::Script script;
        script.shell = [](const QString &) -> QByteArray { return "TAG_RET=1\n"; };
        MiniAdbServer server(script);
        LocalFile local("apk");
        AdbClient client("R58M1", server.port());
        QVERIFY(!client.installApk(local.path(), "-r"));
        QVERIFY(client.tempDir().isEmpty());
        QVERIFY(!server.events().contains("sync:"));
    }

    void progressText_data()
    {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << qint64(0) << qint64(0) << "0.0%";
        QTest::newRow("part") << qint64(425) << qint64(1000) << "42.5%";
        QTest::newRow("rounds") << qint64(65536) << qint64(65537) << "100.0%";
        QTest::newRow("file grew") << qint64(3000) << qint64(1000) << "100.0%";
        QTest::newRow("large") << qint64(3) << qint64(8) * 1024 * 1024 * 1024 << "0.0%";
    }

    void progressText()
    {
        QFETCH(qint64, sent);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(AdbClient::progressText(sent, total), text);
    }
};

QTEST_GUILESS_MAIN(TestAdbClient)
#include "tst_adbclient.moc"
