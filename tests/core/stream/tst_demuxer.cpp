#include "h264clip.h"
#include "loopbackvideo.h"

#include "core/stream/decoder.h"
#include "core/stream/demuxer.h"
#include "core/stream/videosocket.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtTest>

#include <atomic>

using lmc::Demuxer;

namespace {

struct ReceivedPacket
{
    QByteArray data;
    qint64 pts = 0;
    qint64 dts = 0;
    bool key = false;
};

// Records what a demuxer hands on; packets on the demuxer thread, stops on the test thread.
class StreamProbe : public QObject
{
public:
    explicit StreamProbe(Demuxer *demuxer)
    {
        connect(
            demuxer, &Demuxer::getFrame, this,
            [this](AVPacket *packet) { record(frameList, packet); }, Qt::DirectConnection);
        connect(
            demuxer, &Demuxer::getConfigFrame, this,
            [this](AVPacket *packet) { record(configList, packet); }, Qt::DirectConnection);
        connect(
            demuxer, &Demuxer::readIdle, this, [this] { ++idles; }, Qt::DirectConnection);
        connect(
            demuxer, &Demuxer::onStreamStop, this, [this] { ++stops; }, Qt::QueuedConnection);
    }

    QVector<ReceivedPacket> frames()
    {
        QMutexLocker locker(&mutex);
        return frameList;
    }
    QVector<ReceivedPacket> configs()
    {
        QMutexLocker locker(&mutex);
        return configList;
    }

    int stops = 0;
    std::atomic<int> idles {0};

private:
    void record(QVector<ReceivedPacket> &list, AVPacket *packet)
    {
        ReceivedPacket received;
        received.data = QByteArray(reinterpret_cast<const char *>(packet->data), packet->size);
        received.pts = packet->pts;
        received.dts = packet->dts;
        received.key = packet->flags & AV_PKT_FLAG_KEY;
        QMutexLocker locker(&mutex);
        list.append(received);
    }

    QMutex mutex;
    QVector<ReceivedPacket> frameList;
    QVector<ReceivedPacket> configList;
};

QByteArray configUnitsJoined(const QVector<QByteArray> &units)
{
    QByteArray joined;
    for (const QByteArray &unit : units)
        joined += unit;
    return joined;
}

void logLine(int level, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Demuxer::logCallback(nullptr, level, format, arguments);
    va_end(arguments);
}

QVector<QPair<QtMsgType, QString>> loggedLines;
void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    loggedLines.append({type, text});
}

} // namespace

class TestDemuxer : public QObject
{
    Q_OBJECT

private:
    H264Clip clip;

    // Runs one demuxer over a loopback socket fed with `stream`; closes the phone's side
    // afterwards unless `keepOpen`. Returns when the run has ended.
    struct Run
    {
        Demuxer demuxer;
        StreamProbe probe {&demuxer};
        LoopbackVideo loopback;
        ~Run() { demuxer.stopAndWait(); }
    };

    bool startRun(Run &run, const QByteArray &stream, bool keepOpen = false)
    {
        if (!run.loopback.open())
            return false;
        if (!run.demuxer.startWithSocket(run.loopback.socket.get(), clip.size))
            return false;
        run.loopback.take();
        run.loopback.phone->write(stream);
        if (!keepOpen)
            run.loopback.phone->disconnectFromHost();
        return true;
    }

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.core.stream.info=true"));
        ClipOptions options;
        options.size = QSize(320, 640);
        options.frames = 6;
        options.keyInterval = 3;
        clip = encodeClip(options);
        QVERIFY2(clip.isValid(), qPrintable(clip.error));
        QCOMPARE(clip.packets.size(), 6);
        QVERIFY(clip.packets[0].key && !clip.packets[1].key && clip.packets[3].key);
        QVERIFY(clip.configUnits().size() >= 2);
    }

    void configurationJoinsNextMediaPacket_data()
    {
        QTest::addColumn<bool>("splitConfig");
        QTest::newRow("one configuration packet") << false;
        QTest::newRow("two configuration packets") << true;
    }

    void configurationJoinsNextMediaPacket()
    {
        QFETCH(bool, splitConfig);
        const QVector<QByteArray> units =
            splitConfig ? clip.configUnits() : QVector<QByteArray> {clip.config};
        QByteArray stream;
        // The low bits of a configuration header carry no time stamp.
        for (const QByteArray &unit : units)
            stream += videoFrame(true, false, 4242, unit);
        const H264Packet &first = clip.packets[0];
        const H264Packet &second = clip.packets[1];
        stream += videoFrame(false, true, quint64(first.pts), first.data);
        stream += videoFrame(false, false, quint64(second.pts), second.data);

        Run run;
        QVERIFY(startRun(run, stream));
        QTRY_COMPARE(run.probe.stops, 1);

        const QVector<ReceivedPacket> configs = run.probe.configs();
        QCOMPARE(configs.size(), units.size());
        for (int i = 0; i < units.size(); ++i) {
            QCOMPARE(configs[i].data, units[i]);
            QCOMPARE(configs[i].pts, qint64(AV_NOPTS_VALUE));
        }
        const QVector<ReceivedPacket> frames = run.probe.frames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].data, configUnitsJoined(units) + first.data);
        QCOMPARE(frames[0].pts, first.pts);
        QCOMPARE(frames[0].dts, first.pts);
        QVERIFY(frames[0].key);
        // The configuration is sent once, with the first media packet after it.
        QCOMPARE(frames[1].data, second.data);
        QCOMPARE(frames[1].pts, second.pts);
        QVERIFY(!frames[1].key);
    }

    void keyFlagComesFromHeaderOrParser_data()
    {
        QTest::addColumn<int>("packetIndex");
        QTest::addColumn<bool>("headerKey");
        QTest::addColumn<bool>("expectedKey");
        QTest::newRow("key frame with the header bit") << 3 << true << true;
        QTest::newRow("key frame found by the parser") << 3 << false << true;
        QTest::newRow("other frame with the header bit") << 4 << true << true;
        QTest::newRow("other frame") << 4 << false << false;
    }

    void keyFlagComesFromHeaderOrParser()
    {
        QFETCH(int, packetIndex);
        QFETCH(bool, headerKey);
        QFETCH(bool, expectedKey);
        const H264Packet &packet = clip.packets[packetIndex];
        const QByteArray stream = videoFrame(true, false, 0, clip.config)
            + videoFrame(false, true, 0, clip.packets[0].data)
            + videoFrame(false, headerKey, quint64(packet.pts), packet.data);
        Run run;
        QVERIFY(startRun(run, stream));
        QTRY_COMPARE(run.probe.stops, 1);
        const QVector<ReceivedPacket> frames = run.probe.frames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[1].key, expectedKey);
        QCOMPARE(frames[1].pts, packet.pts);
    }

    void emptyPayloadIsHandedOn()
    {
        const QByteArray stream = videoFrame(false, false, 7, QByteArray())
            + videoFrame(false, false, 8, clip.packets[1].data);
        Run run;
        QVERIFY(startRun(run, stream));
        QTRY_COMPARE(run.probe.stops, 1);
        const QVector<ReceivedPacket> frames = run.probe.frames();
        QCOMPARE(frames.size(), 2);
        QVERIFY(frames[0].data.isEmpty());
        QCOMPARE(frames[0].pts, qint64(7));
        QCOMPARE(frames[1].data, clip.packets[1].data);
    }

    void brokenStreamEndsWithOneStop_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("keepOpen");
        const QByteArray header = videoFrameHeader(false, false, 99, 1000);
        QTest::newRow("closed mid-header") << header.left(5) << false;
        QTest::newRow("closed mid-payload") << header + QByteArray(10, 'x') << false;
        QTest::newRow("closed after a header") << header << false;
        // The peer stays connected: the demuxer must end the stream by itself.
        QTest::newRow("length beyond the limit")
            << videoFrameHeader(false, false, 99, Demuxer::maxPacketBytes + 1) + QByteArray(64, 'x')
            << true;
        QTest::newRow("largest length")
            << videoFrameHeader(false, false, 99, 0xffffffffu) + QByteArray(64, 'x') << true;
        // Each configuration packet is within the limit, what they would join to is not.
        const QByteArray halfLimit(int(Demuxer::maxPacketBytes / 2 + 1), '\0');
        QTest::newRow("configuration piling up")
            << videoFrame(true, false, 0, halfLimit) + videoFrame(true, false, 0, halfLimit)
            << true;
    }

    void brokenStreamEndsWithOneStop()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, keepOpen);
        const QByteArray stream = videoFrame(true, false, 0, clip.config)
            + videoFrame(false, true, 1, clip.packets[0].data) + tail;
        Run run;
        if (keepOpen)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("exceeds the limit"));
        QVERIFY(startRun(run, stream, keepOpen));
        QTRY_COMPARE(run.probe.stops, 1);
        QVERIFY(run.demuxer.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(run.probe.stops, 1);
        // Only the complete packet was handed on.
        QCOMPARE(run.probe.frames().size(), 1);
    }

    void stopEndsBlockedReadAndIdleIsReported()
    {
        Run run;
        QVERIFY(startRun(run, QByteArray(), true));
        // A silent phone: the read reports idle every wait slice.
        QTRY_VERIFY_WITH_TIMEOUT(run.probe.idles.load() >= 2, 5000);
        QVERIFY(run.demuxer.isRunning());
        run.demuxer.requestStop();
        QVERIFY(run.demuxer.wait(5000));
        QTRY_COMPARE(run.probe.stops, 1);
        QVERIFY(run.probe.frames().isEmpty());
        // Never restarted.
        LoopbackVideo again;
        QVERIFY(again.open());
        QVERIFY(!run.demuxer.startWithSocket(again.socket.get(), clip.size));
    }

    void startRefusesUnsuitableSockets_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::newRow("null socket") << "null";
        QTest::newRow("socket with a parent") << "parent";
        QTest::newRow("socket of another thread") << "thread";
        QTest::newRow("after a stop request") << "stopped";
        QTest::newRow("already running") << "running";
    }

    void startRefusesUnsuitableSockets()
    {
        QFETCH(QString, problem);
        Run run;
        QObject owner;
        QThread otherThread;
        LoopbackVideo loopback;
        QVERIFY(loopback.open());
        lmc::VideoSocket *socket = loopback.socket.get();

        if (problem == "null") {
            socket = nullptr;
        } else if (problem == "parent") {
            socket->setParent(&owner);
        } else if (problem == "thread") {
            socket->moveToThread(&otherThread);
        } else if (problem == "stopped") {
            run.demuxer.requestStop();
        } else if (problem == "running") {
            QVERIFY(startRun(run, QByteArray(), true));
        }

        QThread *threadBefore = socket ? socket->thread() : nullptr;
        QVERIFY(!run.demuxer.startWithSocket(socket, clip.size));
        if (socket) {
            QCOMPARE(socket->thread(), threadBefore);
            socket->setParent(nullptr);
        }
        if (problem != "running")
            QVERIFY(!run.demuxer.isRunning());
        if (problem == "thread") {
            // Bring it back so it can be deleted here.
            otherThread.start();
            QMetaObject::invokeMethod(
                socket, [socket] { socket->moveToThread(QCoreApplication::instance()->thread()); },
                Qt::BlockingQueuedConnection);
            otherThread.quit();
            otherThread.wait();
        }
    }

    void receiveRefusesTheGuiThread()
    {
        LoopbackVideo loopback;
        QVERIFY(loopback.open());
        loopback.phone->write("abcd");
        QVERIFY(loopback.phone->waitForBytesWritten(1000));
        uchar buffer[4] = {};
        QCOMPARE(loopback.socket->recvData(buffer, 4, nullptr), qint64(0));
        QCOMPARE(buffer[0], uchar(0));
    }

    void realStreamDecodesEveryFrame()
    {
        ClipOptions options;
        options.size = QSize(320, 640);
        options.frames = 40;
        options.keyInterval = 15;
        const H264Clip longer = encodeClip(options);
        QVERIFY2(longer.isValid(), qPrintable(longer.error));

        int delivered = 0;
        QSize deliveredSize;
        lmc::Decoder decoder(
            [&](int width, int height, uint8_t *, uint8_t *, uint8_t *, int, int, int) {
                ++delivered;
                deliveredSize = QSize(width, height);
            });
        // No picture may be skipped, so every decoded frame is delivered.
        decoder.setRenderExpiredFrames(true);
        decoder.setMinFrameInterval(0);

        Run run;
        std::atomic<int> refused {0};
        connect(
            &run.demuxer, &Demuxer::getFrame, &decoder,
            [&](AVPacket *packet) {
                if (!decoder.push(packet))
                    ++refused;
            },
            Qt::DirectConnection);
        QVERIFY(run.loopback.open());
        QVERIFY(run.demuxer.startWithSocket(run.loopback.socket.get(), longer.size));
        run.loopback.take();
        run.loopback.phone->write(longer.framedStream());
        run.loopback.phone->disconnectFromHost();

        QTRY_COMPARE_WITH_TIMEOUT(delivered, longer.packets.size(), 10000);
        QTRY_COMPARE(run.probe.stops, 1);
        QCOMPARE(refused.load(), 0);
        QCOMPARE(deliveredSize, longer.size);
        QCOMPARE(decoder.frameSize(), longer.size);
        decoder.close();
        QTRY_VERIFY(decoder.releaseForShutdown());
    }

    void logRoutesFfmpegLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expectedType");
        QTest::newRow("panic") << AV_LOG_PANIC << int(QtCriticalMsg);
        QTest::newRow("fatal") << AV_LOG_FATAL << int(QtCriticalMsg);
        QTest::newRow("error") << AV_LOG_ERROR << int(QtCriticalMsg);
        QTest::newRow("warning") << AV_LOG_WARNING << int(QtWarningMsg);
        QTest::newRow("info") << AV_LOG_INFO << int(QtInfoMsg);
        QTest::newRow("verbose") << AV_LOG_VERBOSE << -1;
        QTest::newRow("debug") << AV_LOG_DEBUG << -1;
        QTest::newRow("trace") << AV_LOG_TRACE << -1;
    }

    void logRoutesFfmpegLevels()
    {
        QFETCH(int, level);
        QFETCH(int, expectedType);
        loggedLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        // Format directives are logged as they stand, never expanded.
        logLine(level, "bad %s %n thing\n", "x", nullptr);
        qInstallMessageHandler(previous);
        if (expectedType < 0) {
            QVERIFY(loggedLines.isEmpty());
            return;
        }
        QCOMPARE(loggedLines.size(), 1);
        QCOMPARE(int(loggedLines[0].first), expectedType);
        QCOMPARE(loggedLines[0].second, QStringLiteral("[FFmpeg] bad %s %n thing\n"));
    }
};

QTEST_GUILESS_MAIN(TestDemuxer)
#include "tst_demuxer.moc"
