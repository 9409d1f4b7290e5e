#include "tests/fakephone/device/controlmessages.h"
#include "tests/fakephone/device/phonestate.h"
#include "tests/fakephone/device/screenserver.h"
#include "tests/fakephone/device/sharedloops.h"
#include "tests/fakephone/device/shellparser.h"
#include "tests/fakephone/pattern/framepattern.h"

#include <QSet>
#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

using namespace fakephone;

// The fake phone's own parsers, checked against the wire formats they must understand.
class TestFakePhoneUnits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { av_log_set_level(AV_LOG_ERROR); }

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
        QTest::addColumn<int>("look");
        QTest::newRow("small") << QSize(144, 320) << 0;
        QTest::newRow("phone, tinted") << QSize(328, 720) << 3;
        QTest::newRow("landscape, tinted") << QSize(1024, 464) << FramePattern::kLooks - 1;
    }

    void framePatternRoundTrip()
    {
        QFETCH(QSize, size);
        QFETCH(int, look);
        const int w = size.width();
        const int h = size.height();
        QByteArray y(w * h, '\0');
        QByteArray u((w / 2) * (h / 2), '\0');
        QByteArray v((w / 2) * (h / 2), '\0');
        FramePatternCode live;
        live.sendTimeMs = 1700000000123;
        FramePatternCode looped;
        looped.loopFrames = 300;
        for (const FramePatternCode &kind : {live, looped}) {
            for (const quint32 number : {0u, 1u, 299u, 0xdeadbeefu}) {
                if (kind.loopFrames > 0 && number >= kind.loopFrames)
                    continue;
                FramePatternCode code = kind;
                code.frameNumber = number;
                FramePattern::paint(reinterpret_cast<uchar *>(y.data()), w,
                                    reinterpret_cast<uchar *>(u.data()), w / 2,
                                    reinterpret_cast<uchar *>(v.data()), w / 2, w, h, code, look);
                FramePatternCode read;
                QVERIFY(FramePattern::read(reinterpret_cast<const uchar *>(y.constData()), w, w, h,
                                           &read));
                QCOMPARE(read.frameNumber, number);
                QCOMPARE(read.sendTimeMs, code.sendTimeMs);
                QCOMPARE(read.loopFrames, code.loopFrames);
            }
        }
        // The look tints the picture away from the code, never the code itself.
        uchar tintU = 0;
        uchar tintV = 0;
        FramePattern::lookChroma(look, &tintU, &tintV);
        QCOMPARE(uchar(u.at(u.size() - 1)), tintU);
        QCOMPARE(uchar(v.at(v.size() - 1)), tintV);
        QCOMPARE(uchar(u.at(0)), uchar(128));
        QCOMPARE(uchar(v.at(0)), uchar(128));
        // A picture without the code does not read as one.
        y.fill('\x80');
        FramePatternCode read;
        QVERIFY(
            !FramePattern::read(reinterpret_cast<const uchar *>(y.constData()), w, w, h, &read));
    }

    void looksDiffer()
    {
        QSet<QPair<int, int>> tints;
        for (int look = 0; look < FramePattern::kLooks; ++look) {
            uchar u = 0;
            uchar v = 0;
            FramePattern::lookChroma(look, &u, &v);
            tints.insert({u, v});
        }
        QCOMPARE(tints.size(), FramePattern::kLooks);
    }

    void framesFollow_data()
    {
        QTest::addColumn<quint32>("earlier");
        QTest::addColumn<quint32>("later");
        QTest::addColumn<quint32>("loop"); // 0: live pictures
        QTest::addColumn<bool>("follows");
        QTest::newRow("live step") << 5u << 8u << 0u << true;
        QTest::newRow("live same") << 5u << 5u << 0u << false;
        QTest::newRow("live back") << 8u << 5u << 0u << false;
        QTest::newRow("loop step") << 5u << 8u << 300u << true;
        QTest::newRow("loop across the wrap") << 298u << 2u << 300u << true;
        QTest::newRow("loop same") << 7u << 7u << 300u << false;
        QTest::newRow("loop back") << 8u << 5u << 300u << false;
        QTest::newRow("loop half way") << 0u << 150u << 300u << true;
        QTest::newRow("loop beyond half way") << 0u << 151u << 300u << false;
    }

    void framesFollow()
    {
        QFETCH(quint32, earlier);
        QFETCH(quint32, later);
        QFETCH(quint32, loop);
        QFETCH(bool, follows);
        FramePatternCode first;
        first.frameNumber = earlier;
        first.loopFrames = loop;
        FramePatternCode second = first;
        second.frameNumber = later;
        QCOMPARE(FramePattern::follows(first, second), follows);
        // Live and looped pictures never follow each other.
        second.loopFrames = loop == 0 ? 300u : 0u;
        QVERIFY(!FramePattern::follows(first, second));
    }

    // A shared loop decodes to its frame numbers in order, also when played twice in a row,
    // with key frames where a phone may start it.
    void sharedLoop()
    {
        const QSize size(136, 240);
        const EncodedLoop loop = SharedLoops::encode(size, 2, 1000000);
        QVERIFY2(loop.isValid(), qPrintable(loop.error));
        QVERIFY(!loop.config.isEmpty());
        QCOMPARE(loop.packets.size(), EncodedLoop::kFrames);

        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        AVCodecContext *context = avcodec_alloc_context3(codec);
        QVERIFY(avcodec_open2(context, codec, nullptr) == 0);
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        QList<quint32> numbers;
        int unreadable = 0;
        const auto decode = [&](const QByteArray &data) {
            av_new_packet(packet, data.size());
            memcpy(packet->data, data.constData(), size_t(data.size()));
            if (avcodec_send_packet(context, packet) == 0) {
                while (avcodec_receive_frame(context, frame) == 0) {
                    FramePatternCode code;
                    if (FramePattern::read(frame->data[0], frame->linesize[0], frame->width,
                                           frame->height, &code)
                        && code.loopFrames == quint32(EncodedLoop::kFrames))
                        numbers.append(code.frameNumber);
                    else
                        ++unreadable;
                }
            }
            av_packet_unref(packet);
        };
        decode(loop.config + loop.packets.first().data);
        for (int round = 0; round < 2; ++round) {
            for (int i = round == 0 ? 1 : 0; i < loop.packets.size(); ++i)
                decode(loop.packets.at(i).data);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        QCOMPARE(unreadable, 0);
        QCOMPARE(numbers.size(), 2 * EncodedLoop::kFrames);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers.at(i), quint32(i % EncodedLoop::kFrames));

        // One encoding per kind in the process.
        const EncodedLoopPointer first = SharedLoops::loop(size, 2, 1000000).result();
        const EncodedLoopPointer again = SharedLoops::loop(size, 2, 1000000).result();
        const EncodedLoopPointer other = SharedLoops::loop(size, 3, 1000000).result();
        QCOMPARE(first.get(), again.get());
        QVERIFY(first.get() != other.get());
        QCOMPARE(other->look, 3);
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
