#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

// Debian's real adb against three fake phones: listing, shell, push, install, reverse, forward.
class TestFakePhoneAdb : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet m_fleet;
    QTemporaryDir m_dir;

    FakePhoneFleet::AdbResult adb(int phone, const QStringList &args)
    {
        return FakePhoneFleet::runAdb(QStringList {"-s", m_fleet.serial(phone)} + args);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_fleet.start({QStringLiteral("model=Pixel 7"),
                                QStringLiteral("model=Galaxy S21 (5G),screen=720x1600,"
                                               "wifi_ip=127.0.0.1"),
                                QString(), QStringLiteral("shell=v2")}),
                 qPrintable(m_fleet.errorString()));
    }

    void listsPhonesWithModels()
    {
        const auto result = FakePhoneFleet::runAdb({"devices", "-l"});
        QCOMPARE(result.exitCode, 0);
        const QString listing = QString::fromUtf8(result.out);
        const QStringList models = {"model:Pixel_7", "model:Galaxy_S21__5G_", "model:Fake_Phone_3"};
        for (int i = 0; i < 3; ++i) {
            const QRegularExpression line(
                QStringLiteral("^%1\\s+device product:vantu_fake %2 device:fake%3 ")
                    .arg(QRegularExpression::escape(m_fleet.serial(i)), models[i])
                    .arg(i + 1),
                QRegularExpression::MultilineOption);
            QVERIFY2(line.match(listing).hasMatch(), qPrintable(listing));
        }
    }

    void shellCommands_data()
    {
        QTest::addColumn<int>("phone");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("exact");
        QTest::newRow("getprop key") << 0 << "getprop ro.product.model"
                                     << "Pixel 7" << true;
        QTest::newRow("getprop sdk") << 1 << "getprop ro.build.version.sdk"
                                     << "33" << true;
        QTest::newRow("getprop all") << 0 << "getprop"
                                     << "[ro.product.model]: [Pixel 7]" << false;
        QTest::newRow("status of last command") << 0 << "false; echo TAG_RET=$?"
                                                << "TAG_RET=1" << true;
        QTest::newRow("temp folder probe")
            << 0 << "echo > /data/local/tmp/.adb_client_tag; echo TAG_RET=$?"
            << "TAG_RET=0" << true;
        QTest::newRow("and or") << 0 << "false && echo no || echo yes"
                                << "yes" << true;
        QTest::newRow("quoting") << 0 << "echo 'a  b' \"c;d\" e\\ f"
                                 << "a  b c;d e f" << true;
        QTest::newRow("unknown command")
            << 0 << "frobnicate --now"
            << "/system/bin/sh: frobnicate: inaccessible or not found" << true;
        QTest::newRow("unknown status") << 0 << "frobnicate 2>/dev/null; echo $?"
                                        << "127" << true;
        QTest::newRow("exit code not carried") << 0 << "exit 3"
                                               << "" << true;
        QTest::newRow("settings") << 0
                                  << "settings put system show_touches 1; "
                                     "settings get system show_touches"
                                  << "1" << true;
        QTest::newRow("settings unset") << 0 << "settings get global nothing_here"
                                        << "null" << true;
        QTest::newRow("wm size") << 1 << "wm size"
                                 << "Physical size: 720x1600" << true;
        QTest::newRow("battery") << 0 << "dumpsys battery"
                                 << "  level: 87" << false;
        QTest::newRow("pipe") << 0 << "dumpsys window | grep mCurrentFocus"
                              << "mCurrentFocus=Window{" << false;
        QTest::newRow("no wlan0") << 0 << "ip -f inet addr show wlan0"
                                  << "Device \"wlan0\" does not exist." << true;
        QTest::newRow("wlan0") << 1 << "ip -f inet addr show wlan0"
                               << "inet 127.0.0.1/24 brd 127.0.0.255 scope global wlan0" << false;
        QTest::newRow("mkdir existing") << 0 << "mkdir /data/local"
                                        << "mkdir: '/data/local': File exists" << true;
        QTest::newRow("ls missing") << 0 << "ls -l /nope"
                                    << "ls: /nope: No such file or directory" << true;
        QTest::newRow("am start") << 0 << "am start -n org.example/.Main -d /sdcard/a.js"
                                  << "Starting: Intent { dat=/sdcard/a.js cmp=org.example/.Main }"
                                  << true;
        QTest::newRow("input tap") << 0 << "input tap 10 20"
                                   << "" << true;
        QTest::newRow("input bad") << 0 << "input tap ten"
                                   << "Error: Invalid arguments for command: tap" << false;
        QTest::newRow("diagnostics")
            << 0
            << "echo [SYSTEM]; getprop ro.product.model; getprop ro.build.version.release; "
               "echo [STORAGE]; df /data; echo [BATTERY]; dumpsys battery"
            << "[SYSTEM]\nPixel 7\n13\n[STORAGE]\nFilesystem" << false;
    }

    void shellCommands()
    {
        QFETCH(int, phone);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        QFETCH(bool, exact);
        const auto result = adb(phone, {"shell", command});
        QVERIFY(result.finished);
        // Without shell_v2 the adb client reports 0 whatever the command's status.
        QCOMPARE(result.exitCode, 0);
        const QString out = QString::fromUtf8(result.out);
        if (exact) {
            QCOMPARE(out.trimmed(), expected);
        } else {
            QVERIFY2(out.contains(expected), qPrintable(out));
        }
        QCOMPARE(m_fleet.shellCommands(phone).last(), command);
    }

    // Only a phone with the switch offers shell_v2: adb then keeps stderr apart and passes the
    // exit code on, while the legacy phones keep exit 0 and mixed output.
    void shellV2ExitCodesAndStderr_data()
    {
        QTest::addColumn<int>("phone");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("v2 ok") << 3 << "getprop ro.product.model" << 0 << "Fake Phone 4\n"
                               << "";
        QTest::newRow("v2 exit") << 3 << "echo a; exit 3" << 3 << "a\n"
                                 << "";
        QTest::newRow("v2 unknown") << 3 << "nosuchcmd" << 127 << ""
                                    << "/system/bin/sh: nosuchcmd: inaccessible or not found\n";
        QTest::newRow("v2 false") << 3 << "false" << 1 << ""
                                  << "";
        QTest::newRow("legacy exit") << 2 << "exit 3" << 0 << ""
                                     << "";
        QTest::newRow("legacy unknown")
            << 2 << "nosuchcmd" << 0 << "/system/bin/sh: nosuchcmd: inaccessible or not found\n"
            << "";
    }

    void shellV2ExitCodesAndStderr()
    {
        QFETCH(int, phone);
        QFETCH(QString, command);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const auto result = adb(phone, {"shell", command});
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(result.out), out);
        QCOMPARE(QString::fromUtf8(result.err), err);
    }

    void inputAndSettingsReachTheState()
    {
        QCOMPARE(adb(0, {"shell", "input", "keyevent", "224"}).exitCode, 0);
        const QJsonObject input = m_fleet.inputs(0).last();
        QCOMPARE(input.value("command").toString(), QStringLiteral("input"));
        QCOMPARE(input.value("args").toArray().toVariantList(), QVariantList({"keyevent", "224"}));
        QCOMPARE(adb(2, {"shell", "settings", "put", "system", "show_touches", "1"}).exitCode, 0);
        QCOMPARE(m_fleet.setting(2, "system", "show_touches"), QStringLiteral("1"));
    }

    void pushKeepsContentAndMode_data()
    {
        QTest::addColumn<uint>("permissions");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("0644") << 0644u << QByteArray("hello phone\n");
        QTest::newRow("0755, 200 KiB") << 0755u << QByteArray(200 * 1024, 'x');
        QTest::newRow("empty") << 0600u << QByteArray();
    }

    void pushKeepsContentAndMode()
    {
        QFETCH(uint, permissions);
        QFETCH(QByteArray, content);
        const QString local = m_dir.filePath(QStringLiteral("push-%1").arg(permissions, 0, 8));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(local).constData(), permissions), 0);
        const QString remote =
            QStringLiteral("/data/local/tmp/sub/pushed-%1").arg(permissions, 0, 8);

        const auto result = adb(0, {"push", local, remote});
        QVERIFY2(result.exitCode == 0, result.err.constData());
        QFile onPhone(m_fleet.localPath(0, remote));
        QVERIFY(onPhone.open(QIODevice::ReadOnly));
        QCOMPARE(onPhone.readAll(), content);
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(onPhone.fileName()).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, permissions);
        // adb sends the whole st_mode: regular file plus permissions (0644 gives 33188).
        const QJsonObject push = m_fleet.pushes(0).last();
        QCOMPARE(push.value("path").toString(), remote);
        QCOMPARE(push.value("mode").toInt(), static_cast<int>(S_IFREG | permissions));
        QCOMPARE(push.value("size").toInt(), content.size());

        const QString back = local + QStringLiteral(".back");
        QCOMPARE(adb(0, {"pull", remote, back}).exitCode, 0);
        QFile pulled(back);
        QVERIFY(pulled.open(QIODevice::ReadOnly));
        QCOMPARE(pulled.readAll(), content);
        QVERIFY(adb(0, {"shell", "ls", "-l", remote})
                    .out.startsWith(QFileInfo(local).isExecutable() ? "-rwx" : "-rw"));
    }

    void syncPushThroughTheAdbServer()
    {
        // What a native client does: sync frames through the adb server, mode 0644 sent as 420.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, 5037);
        QVERIFY(socket.waitForConnected(5000));
        const auto request = [](const QByteArray &text) {
            return QByteArray::number(text.size(), 16).rightJustified(4, '0') + text;
        };
        const auto frame = [](const char *id, quint32 value) {
            QByteArray bytes(id, 4);
            bytes.resize(8);
            qToLittleEndian(value, bytes.data() + 4);
            return bytes;
        };
        const auto expect = [&socket](int count) {
            QByteArray bytes;
            while (bytes.size() < count && socket.waitForReadyRead(5000)) {
                bytes += socket.read(count - bytes.size());
            }
            return bytes;
        };
        socket.write(request("host:transport:" + m_fleet.serial(0).toUtf8()));
        QCOMPARE(expect(4), QByteArray("OKAY"));
        socket.write(request("sync:"));
        QCOMPARE(expect(4), QByteArray("OKAY"));
        const QByteArray path = "/data/local/tmp/native.bin,420";
        socket.write(frame("SEND", static_cast<quint32>(path.size())) + path + frame("DATA", 5)
                     + "hello" + frame("DONE", 1700000000));
        QCOMPARE(expect(8), frame("OKAY", 0));
        socket.write(frame("QUIT", 0));

        const QJsonObject push = m_fleet.pushes(0).last();
        QCOMPARE(push.value("path").toString(), QStringLiteral("/data/local/tmp/native.bin"));
        QCOMPARE(push.value("mode").toInt(), 420);
        QCOMPARE(push.value("mtime").toInt(), 1700000000);
        const QFileInfo info(m_fleet.localPath(0, "/data/local/tmp/native.bin"));
        QCOMPARE(info.size(), 5);
        QCOMPARE(info.lastModified().toSecsSinceEpoch(), 1700000000);
        struct stat mode;
        QCOMPARE(::stat(QFile::encodeName(info.filePath()).constData(), &mode), 0);
        QCOMPARE(mode.st_mode & 07777, 0644u);
    }

    void pullFolder()
    {
        const QString local = m_dir.filePath(QStringLiteral("one.txt"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("one");
        file.close();
        QCOMPARE(adb(2, {"push", local, "/sdcard/folder/one.txt"}).exitCode, 0);
        QCOMPARE(adb(2, {"push", local, "/sdcard/folder/two.txt"}).exitCode, 0);
        const QString target = m_dir.filePath(QStringLiteral("pulled"));
        const auto result = adb(2, {"pull", "/sdcard/folder", target});
        QVERIFY2(result.exitCode == 0, result.err.constData());
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList({"one.txt", "two.txt"}));
        QCOMPARE(adb(2, {"shell", "ls", "/sdcard/folder"}).out, QByteArray("one.txt\ntwo.txt\n"));
    }

    void installAcceptsZipOnly()
    {
        const QString apk = m_dir.filePath(QStringLiteral("demo.apk"));
        QVERIFY(FakePhoneFleet::writeTestApk(apk, QStringLiteral("com.example.demo")));
        auto result = adb(1, {"install", "-r", apk});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains("Success"), result.out.constData());
        // The legacy install pushes, runs pm and removes the file again.
        const QStringList commands = m_fleet.shellCommands(1);
        QVERIFY(commands.contains("pm 'install' '-r' '/data/local/tmp/demo.apk'"));
        QVERIFY(!QFileInfo::exists(m_fleet.localPath(1, "/data/local/tmp/demo.apk")));
        const QJsonObject install = m_fleet.installs(1).last();
        QCOMPARE(install.value("ok").toBool(), true);
        QCOMPARE(install.value("package").toString(), QStringLiteral("com.example.demo"));
        QCOMPARE(install.value("options").toArray().toVariantList(), QVariantList({"-r"}));
        QVERIFY(adb(1, {"shell", "pm", "list", "packages", "-3"})
                    .out.contains("package:com.example.demo\n"));

        const QString notZip = m_dir.filePath(QStringLiteral("broken.apk"));
        QFile file(notZip);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a zip");
        file.close();
        result = adb(1, {"install", "-r", notZip});
        // adb's legacy install exits 0 even on failure; the text tells.
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains("Failure [INSTALL_FAILED_INVALID_APK"),
                 result.out.constData());
        QCOMPARE(m_fleet.installs(1).last().value("ok").toBool(), false);

        QVERIFY(adb(1, {"shell", "pm", "uninstall", "com.example.demo"}).out.contains("Success"));
        QVERIFY(
            !adb(1, {"shell", "pm", "list", "packages", "-3"}).out.contains("com.example.demo"));
    }

    void reverseRules()
    {
        QCOMPARE(adb(2, {"reverse", "localabstract:alpha", "tcp:1234"}).exitCode, 0);
        QCOMPARE(adb(2, {"reverse", "localabstract:beta", "tcp:1235"}).exitCode, 0);
        QString listing = QString::fromUtf8(adb(2, {"reverse", "--list"}).out);
        QVERIFY2(listing.contains("localabstract:alpha tcp:1234"), qPrintable(listing));
        QVERIFY2(listing.contains("localabstract:beta tcp:1235"), qPrintable(listing));

        auto result = adb(2, {"reverse", "--no-rebind", "localabstract:alpha", "tcp:9"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains("cannot rebind existing socket"));
        QCOMPARE(adb(2, {"reverse", "localabstract:alpha", "tcp:1236"}).exitCode, 0);
        QVERIFY(adb(2, {"reverse", "--list"}).out.contains("localabstract:alpha tcp:1236"));

        QCOMPARE(adb(2, {"reverse", "--remove", "localabstract:alpha"}).exitCode, 0);
        result = adb(2, {"reverse", "--remove", "localabstract:alpha"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains("listener 'localabstract:alpha' not found"));
        listing = QString::fromUtf8(adb(2, {"reverse", "--list"}).out);
        QVERIFY(!listing.contains("alpha"));
        QVERIFY(listing.contains("beta"));
        QCOMPARE(adb(2, {"reverse", "--remove-all"}).exitCode, 0);
        QVERIFY(adb(2, {"reverse", "--list"}).out.trimmed().isEmpty());
    }

    void forwardRules()
    {
        const auto result = adb(2, {"forward", "tcp:0", "localabstract:gamma"});
        QCOMPARE(result.exitCode, 0);
        const quint16 port = static_cast<quint16>(result.out.trimmed().toUInt());
        QVERIFY2(port > 0, result.out.constData());
        QVERIFY(adb(2, {"forward", "--list"})
                    .out.contains(QStringLiteral("%1 tcp:%2 localabstract:gamma")
                                      .arg(m_fleet.serial(2))
                                      .arg(port)
                                      .toUtf8()));
        // Nothing listens on the phone: the connection is taken, then closed without data.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(socket.waitForConnected(5000));
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, 5000);
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(adb(2, {"forward", "--remove", QStringLiteral("tcp:%1").arg(port)}).exitCode, 0);
        QVERIFY(!adb(2, {"forward", "--list"}).out.contains("gamma"));
    }
};

QTEST_GUILESS_MAIN(TestFakePhoneAdb)
#include "tst_fakephone_adb.moc"
