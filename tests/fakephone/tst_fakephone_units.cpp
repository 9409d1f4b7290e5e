#include "tests/fakephone/device/controlmessages.h"
#include "tests/fakephone/device/phonestate.h"
#include "tests/fakephone/device/screenserver.h"
#include "tests/fakephone/device/shellparser.h"
#include "tests/fakephone/pattern/framepattern.h"

#include <QtTest>

using namespace fakephone;

// The fake phone's own parsers, checked against the wire formats they must understand.
class TestFakePhoneUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shellWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pipelines"); // "|"-joined commands, "," between words
        QTest::newRow("plain") << "getprop ro.serialno" << QStringList {"getprop,ro.serialno"};
        QTest::newRow("list") << "mkdir /data/local;mkdir /data/local/tmp;chmod 777 /data/local/tmp"
                              << QStringList {"mkdir,/data/local", "mkdir,/data/local/tmp",
                                              "chmod,777,/data/local/tmp"};
        QTest::newRow("single quotes") << "pm 'install' '-r' '/data/local/tmp/a b.apk'"
                                       << QStringList {"pm,install,-r,/data/local/tmp/a b.apk"};
        QTest::newRow("double quotes keep ;") << "echo \"a;b\" c" << QStringList {"echo,a;b,c"};
        QTest::newRow("backslash") << "echo a\\ b\\;" << QStringList {"echo,a b;"};
        QTest::newRow("pipe") << "dumpsys window | grep mCurrentFocus"
                              << QStringList {"dumpsys,window|grep,mCurrentFocus"};
        QTest::newRow("assignment stays out of words")
            << "CLASSPATH=/data/local/tmp/s.jar app_process / X 2.4"
            << QStringList {"app_process,/,X,2.4"};
        QTest::newRow("and or") << "a && b || c" << QStringList {"a", "b", "c"};
        QTest::newRow("comment") << "echo x # not this" << QStringList {"echo,x"};
    }

    void shellWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pipelines);
        const ShellParseResult result = parseShell(text);
        QVERIFY2(result.ok, qPrintable(result.error));
        QStringList got;
        for (const ShellPipeline &pipeline : result.pipelines) {
            QStringList commands;
            for (const ShellCommand &command : pipeline.commands) {
                commands.append(command.words.join(QLatin1Char(',')));
            }
            got.append(commands.join(QLatin1Char('|')));
        }
        QCOMPARE(got, pipelines);
    }

    void shellDetails()
    {
        ShellParseResult result =
            parseShell("echo > /data/local/tmp/.tag; echo TAG=$? \"${HOME}\"");
        QVERIFY(result.ok);
        QCOMPARE(result.pipelines.size(), 2);
        const ShellCommand &first = result.pipelines[0].commands[0];
        QCOMPARE(first.redirects.size(), 1);
        QCOMPARE(first.redirects[0].target, QStringLiteral("/data/local/tmp/.tag"));
        const auto lookup = [](const QString &name) {
            return name == QLatin1String("?") ? QStringLiteral("0") : QStringLiteral("/");
        };
        const ShellCommand &second = result.pipelines[1].commands[0];
        QCOMPARE(expandShellWord(second.words[1], lookup), QStringLiteral("TAG=0"));
        QCOMPARE(expandShellWord(second.words[2], lookup), QStringLiteral("/"));
        QCOMPARE(result.pipelines[1].link, ShellPipeline::Link::Always);

        result = parseShell("cmd 2>/dev/null 2>&1 | grep x && y");
        QVERIFY(result.ok);
        QCOMPARE(result.pipelines[0].commands[0].redirects.size(), 2);
        QCOMPARE(result.pipelines[1].link, ShellPipeline::Link::IfSuccess);

        for (const char *bad : {"echo 'open", "| grep x", "a ;; b", "a &&", "echo >"}) {
            QVERIFY2(!parseShell(QString::fromLatin1(bad)).ok, bad);
        }
    }

    void controlMessages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("fields");
        QTest::newRow("back key down")
            << QByteArray::fromHex("0000000000040000000000000000") << "keycode"
            << QVariantMap {{"action", 0}, {"keycode", 4}, {"repeat", 0}, {"metaState", 0}};
        QTest::newRow("touch") << QByteArray::fromHex(
            "0200FFFFFFFFFFFFFFFE00000064000000C802D00500FFFF0000000100000001")
                               << "touch" << QVariantMap {{"action", 0},   {"pointerId", -2},
                                                          {"x", 100},      {"y", 200},
                                                          {"width", 720},  {"height", 1280},
                                                          {"pressure", 1}, {"actionButton", 1},
                                                          {"buttons", 1}};
        QTest::newRow("scroll up-left")
            << QByteArray::fromHex("030000000A000000140320064080007FFF00000000") << "scroll"
            << QVariantMap {{"x", 10}, {"y", 20}, {"hscrollRaw", -32768}, {"vscrollRaw", 32767}};
        QTest::newRow("set clipboard")
            << QByteArray::fromHex("0900000000000000000000000003616263") << "set_clipboard"
            << QVariantMap {{"sequence", 0}, {"paste", false}, {"text", "abc"}};
        QTest::newRow("get clipboard")
            << QByteArray::fromHex("0801") << "get_clipboard" << QVariantMap {{"copyKey", 1}};
        QTest::newRow("screen off")
            << QByteArray::fromHex("0A00") << "set_screen_power_mode" << QVariantMap {{"mode", 0}};
        QTest::newRow("panel") << QByteArray::fromHex("05") << "expand_notification_panel"
                               << QVariantMap {};
    }

    void controlMessages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(QVariantMap, fields);
        // Every prefix is incomplete; the whole message parses; trailing bytes are not taken.
        int size = 0;
        QJsonObject message;
        for (int length = 0; length < bytes.size(); ++length) {
            QCOMPARE(ControlMessages::parse(bytes.left(length), &size, &message),
                     ControlMessages::Status::NeedMore);
        }
        QCOMPARE(ControlMessages::parse(bytes + "\x05", &size, &message),
                 ControlMessages::Status::Message);
        QCOMPARE(size, bytes.size());
        QCOMPARE(message.value("type").toString(), type);
        QCOMPARE(message.value("hex").toString(), QString::fromLatin1(bytes.toHex()));
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            QCOMPARE(message.value(it.key()).toVariant(), it.value());
        }
    }

    void controlMessageErrors()
    {
        int size = 0;
        QJsonObject message;
        QCOMPARE(ControlMessages::parse(QByteArray::fromHex("2a0000"), &size, &message),
                 ControlMessages::Status::Invalid);
        QCOMPARE(message.value("typeByte").toInt(), 0x2a);
        // A text length no message can have is refused before waiting for it.
        QCOMPARE(ControlMessages::parse(QByteArray::fromHex("0900000000000000000000100000"), &size,
                                        &message),
                 ControlMessages::Status::Invalid);
        QCOMPARE(ControlMessages::clipboardMessage("abc"), QByteArray::fromHex("0000000003616263"));
    }

    void videoSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("no limit") << QSize(1080, 2400) << 0 << QSize(1080, 2400);
        QTest::newRow("portrait 720") << QSize(1080, 2400) << 720 << QSize(328, 720);
        QTest::newRow("landscape 1024") << QSize(2400, 1080) << 1024 << QSize(1024, 464);
        QTest::newRow("limit above screen") << QSize(720, 1280) << 1920 << QSize(720, 1280);
        QTest::newRow("odd sizes") << QSize(1081, 2401) << 0 << QSize(1080, 2400);
        QTest::newRow("limit not multiple of 8") << QSize(1080, 2400) << 1001 << QSize(448, 1000);
    }

    void videoSize()
    {
        QFETCH(QSize, screen);
        QFETCH(int, maxSize);
        QFETCH(QSize, expected);
        QCOMPARE(ScreenServer::videoSize(screen, maxSize), expected);
    }

    void framePatternRoundTrip_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(144, 320);
        QTest::newRow("phone") << QSize(328, 720);
        QTest::newRow("landscape") << QSize(1024, 464);
    }

    void framePatternRoundTrip()
    {
        QFETCH(QSize, size);
        const int w = size.width();
        const int h = size.height();
        QByteArray y(w * h, '\0');
        QByteArray u((w / 2) * (h / 2), '\0');
        QByteArray v((w / 2) * (h / 2), '\0');
        for (const quint32 number : {0u, 1u, 0xdeadbeefu}) {
            FramePatternCode code;
            code.frameNumber = number;
            code.sendTimeMs = 1700000000123;
            FramePattern::paint(reinterpret_cast<uchar *>(y.data()), w,
                                reinterpret_cast<uchar *>(u.data()), w / 2,
                                reinterpret_cast<uchar *>(v.data()), w / 2, w, h, code);
            FramePatternCode read;
            QVERIFY(
                FramePattern::read(reinterpret_cast<const uchar *>(y.constData()), w, w, h, &read));
            QCOMPARE(read.frameNumber, number);
            QCOMPARE(read.sendTimeMs, code.sendTimeMs);
        }
        // A picture without the code does not read as one.
        y.fill('\x80');
        FramePatternCode read;
        QVERIFY(
            !FramePattern::read(reinterpret_cast<const uchar *>(y.constData()), w, w, h, &read));
    }

    void phonePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("cwd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << "/data/local/tmp/x"
                                  << "/"
                                  << "/data/local/tmp/x";
        QTest::newRow("relative") << "x/y"
                                  << "/sdcard"
                                  << "/sdcard/x/y";
        QTest::newRow("dots") << "/data/./local/../local/tmp"
                              << "/"
                              << "/data/local/tmp";
        QTest::newRow("never above root") << "../../../etc/passwd"
                                          << "/data"
                                          << "/etc/passwd";
        QTest::newRow("doubled slashes") << "//data//x//"
                                         << "/"
                                         << "/data/x";
    }

    void phonePaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, cwd);
        QFETCH(QString, expected);
        QCOMPARE(PhoneState::normalizePath(path, cwd), expected);
    }
};

QTEST_GUILESS_MAIN(TestFakePhoneUnits)
#include "tst_fakephone_units.moc"
