#include "h264clip.h"

#include "core/stream/decoder.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <memory>

extern "C" {
#include <libavutil/log.h>
}

using lmc::Decoder;

namespace {

struct PacketDeleter
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// A packet as the demuxer hands it on: the first one carries the parameter sets in front.
PacketPtr makePacket(const H264Clip &clip, int index, int paddingBytes = 0)
{
    QByteArray data = clip.packets[index].data;
    if (index == 0)
        data.prepend(clip.config);
    // Zero bytes after the last unit are trailing padding of the stream.
    data.append(QByteArray(paddingBytes, '\0'));
    PacketPtr packet(av_packet_alloc());
    av_new_packet(packet.get(), data.size());
    memcpy(packet->data, data.constData(), size_t(data.size()));
    packet->pts = packet->dts = clip.packets[index].pts;
    if (clip.packets[index].key)
        packet->flags |= AV_PKT_FLAG_KEY;
    return packet;
}

// What reached the frame callback.
struct Deliveries
{
    QVector<qint64> timesMs;
    QVector<int> indexes; // from the MovingBars band, -1 when unreadable
    QSize lastSize;
    QElapsedTimer clock;
    std::function<void()> during;

    Deliveries() { clock.start(); }

    Decoder::FrameCallback callback()
    {
        return [this](int width, int height, uint8_t *dataY, uint8_t *, uint8_t *, int linesizeY,
                      int, int) {
            timesMs.append(clock.elapsed());
            lastSize = QSize(width, height);
            const int luma = dataY[(movingBarsBandRows / 2) * linesizeY + width / 2];
            indexes.append(movingBarsIndexFromLuma(luma));
            if (during)
                during();
        };
    }
    int count() const { return timesMs.size(); }
};

int bandIndex(int packetIndex)
{
    return movingBarsIndex(packetIndex);
}

} // namespace

class TestDecoder : public QObject
{
    Q_OBJECT

private:
    H264Clip bars;

    void pushRange(Decoder &decoder, int from, int to)
    {
        for (int i = from; i < to; ++i)
            QVERIFY(decoder.push(makePacket(bars, i).get()));
    }

private slots:
    void initTestCase()
    {
        av_log_set_level(AV_LOG_ERROR);
        ClipOptions options;
        options.size = QSize(320, 640);
        options.frames = 320;
        // Small packets, so that the packet limit is reached before the byte limit.
        options.bitRate = 1000000;
        bars = encodeClip(options);
        QVERIFY2(bars.isValid(), qPrintable(bars.error));
        QCOMPARE(bars.packets.size(), options.frames);
        QVERIFY(bars.packets[0].key);
        for (int i = 1; i < bars.packets.size(); ++i)
            QVERIFY(!bars.packets[i].key);
    }

    void unpacedDeliveryShowsTheNewestPicture()
    {
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        // Decoded faster than the event loop takes them: one queued delivery, newest picture.
        pushRange(decoder, 0, 5);
        QTRY_COMPARE(seen.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(seen.count(), 1);
        QCOMPARE(seen.indexes.last(), bandIndex(4));
        QCOMPARE(seen.lastSize, bars.size);
        decoder.close();
    }

    void pacedDeliveryKeepsTheInterval_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("slackMs");
        QTest::newRow("device window") << 33 << 8 << 25;
        QTest::newRow("wall card") << 100 << 5 << 30;
        QTest::newRow("slowest interval") << 1000 << 2 << 80;
    }

    void pacedDeliveryKeepsTheInterval()
    {
        QFETCH(int, intervalMs);
        QFETCH(int, gaps);
        QFETCH(int, slackMs);
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(intervalMs);

        // The phone sends a new frame every 5 ms.
        int next = 0;
        QTimer phone;
        phone.setTimerType(Qt::PreciseTimer);
        connect(&phone, &QTimer::timeout, this, [&] {
            QVERIFY(decoder.push(makePacket(bars, next).get()));
            next = (next + 1) % bars.packets.size();
        });
        phone.start(5);

        QTRY_VERIFY_WITH_TIMEOUT(seen.count() > gaps, intervalMs * (gaps + 2) + 5000);
        phone.stop();
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (int i = 1; i < seen.count(); ++i)
            shortest = std::min(shortest, seen.timesMs[i] - seen.timesMs[i - 1]);
        const double mean = double(seen.timesMs.last() - seen.timesMs.first()) / (seen.count() - 1);
        // Measured on another clock than the pacing one, hence the millisecond of leeway.
        QVERIFY2(shortest >= intervalMs - 2, qPrintable(QString::number(shortest)));
        QVERIFY2(mean <= intervalMs + slackMs, qPrintable(QString::number(mean)));
        decoder.close();
    }

    void backlogStaysBounded_data()
    {
        QTest::addColumn<int>("paddingBytes");
        QTest::addColumn<int>("pushes");
        QTest::addColumn<int>("expectedPackets");
        QTest::newRow("packet limit") << 0 << 305 << Decoder::maxBacklogPackets;
        QTest::newRow("byte limit") << 700 * 1024 << 5 << 2;
    }

    void backlogStaysBounded()
    {
        QFETCH(int, paddingBytes);
        QFETCH(int, pushes);
        QFETCH(int, expectedPackets);
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        decoder.setFramesWanted(false);
        QVERIFY(decoder.push(makePacket(bars, 0).get()));
        for (int i = 1; i <= pushes; ++i) {
            QVERIFY(decoder.push(makePacket(bars, i, paddingBytes).get()));
            QVERIFY(decoder.backlogPackets() <= Decoder::maxBacklogPackets);
            QVERIFY(decoder.backlogBytes() <= Decoder::maxBacklogBytes);
        }
        QCOMPARE(decoder.backlogPackets(), expectedPackets);
        // Room is made by decoding the oldest packets, not by showing them.
        QTRY_COMPARE(seen.count(), 1);
        QCOMPARE(seen.indexes.last(), bandIndex(0));
        decoder.close();
    }

    void oversizedPacketDecodesBacklogThenItself()
    {
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        decoder.setFramesWanted(false);
        pushRange(decoder, 0, 6);
        QCOMPARE(decoder.backlogPackets(), 5);
        QVERIFY(decoder.push(makePacket(bars, 6, 3 * 1024 * 1024).get()));
        QCOMPARE(decoder.backlogPackets(), 0);
        QCOMPARE(decoder.backlogBytes(), 0);
        QTRY_VERIFY(seen.count() >= 1);
        QCOMPARE(seen.indexes.last(), bandIndex(6));
        decoder.close();
    }

    void keyFrameFlushesBacklog()
    {
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        decoder.setFramesWanted(false);
        pushRange(decoder, 0, 12);
        QTRY_COMPARE(seen.count(), 1);
        QCOMPARE(decoder.backlogPackets(), 11);
        QVERIFY(decoder.push(makePacket(bars, 0).get()));
        QCOMPARE(decoder.backlogPackets(), 0);
        QTRY_COMPARE(seen.count(), 2);
        QCOMPARE(seen.indexes.last(), bandIndex(0));
        decoder.close();
    }

    void framesWantedAgainRedeliversThenCatchesUp()
    {
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        decoder.setFramesWanted(false);
        pushRange(decoder, 0, 21);
        QTRY_COMPARE(seen.count(), 1);
        QCOMPARE(decoder.backlogPackets(), 20);

        decoder.setFramesWanted(true);
        QTRY_COMPARE(seen.count(), 2);
        QCOMPARE(seen.indexes.last(), bandIndex(0));
        // The same value again changes nothing.
        decoder.setFramesWanted(true);
        QCoreApplication::processEvents();
        QCOMPARE(seen.count(), 2);

        // Each idle step decodes at most 8 packets (at least 2 unless fewer are left).
        int steps = 0;
        while (decoder.backlogPackets() > 0) {
            const int before = decoder.backlogPackets();
            QVERIFY(decoder.onReadIdle());
            const int done = before - decoder.backlogPackets();
            QVERIFY2(done >= std::min(2, before) && done <= Decoder::drainStepPackets,
                     qPrintable(QString::number(done)));
            QVERIFY(++steps < 20);
            QCoreApplication::processEvents();
            if (decoder.backlogPackets() > 0)
                QCOMPARE(seen.count(), 2);
        }
        QVERIFY(steps >= 3);
        QTRY_COMPARE(seen.count(), 3);
        QCOMPARE(seen.indexes.last(), bandIndex(20));
        decoder.close();
    }

    void drainStepStopsAtItsTimeBudget()
    {
        // Noise frames at this size take well over 2 ms each to decode.
        ClipOptions options;
        options.size = QSize(720, 1280);
        options.frames = 10;
        options.pattern = ClipPattern::Noise;
        options.bitRate = 20000000;
        const H264Clip noise = encodeClip(options);
        QVERIFY2(noise.isValid(), qPrintable(noise.error));

        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        decoder.setFramesWanted(false);
        for (int i = 0; i < noise.packets.size(); ++i)
            QVERIFY(decoder.push(makePacket(noise, i).get()));
        const int before = decoder.backlogPackets();
        QVERIFY2(before >= 3, qPrintable(QString::number(before)));
        decoder.setFramesWanted(true);
        QElapsedTimer step;
        step.start();
        QVERIFY(decoder.onReadIdle());
        const qint64 stepMs = step.elapsed();
        qDebug() << "one step of" << before << "queued noise frames took" << stepMs << "ms";
        QCOMPARE(before - decoder.backlogPackets(), 2);
        QVERIFY2(stepMs >= Decoder::drainStepBudgetMs, qPrintable(QString::number(stepMs)));
        decoder.close();
    }

    void captureConvertsToRgb32_data()
    {
        QTest::addColumn<bool>("framesWanted");
        QTest::newRow("frames wanted") << true;
        QTest::newRow("frames not wanted") << false;
    }

    void captureConvertsToRgb32()
    {
        QFETCH(bool, framesWanted);
        ClipOptions options;
        options.size = QSize(320, 640);
        options.frames = 3;
        options.pattern = ClipPattern::ColourBlocks;
        const H264Clip blocks = encodeClip(options);
        QVERIFY2(blocks.isValid(), qPrintable(blocks.error));

        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        decoder.setFramesWanted(framesWanted);
        for (int i = 0; i < blocks.packets.size(); ++i)
            QVERIFY(decoder.push(makePacket(blocks, i).get()));
        QTRY_VERIFY(seen.count() >= 1);

        int captures = 0;
        QSize capturedSize;
        QVector<QRgb> centres;
        decoder.queueCapture([&](int width, int height, uchar *rgb32) {
            ++captures;
            capturedSize = QSize(width, height);
            const QImage image(rgb32, width, height, width * 4, QImage::Format_RGB32);
            for (int block = 0; block < 4; ++block)
                centres.append(image.pixel((block % 2) * width / 2 + width / 4,
                                           (block / 2) * height / 2 + height / 4));
        });
        // Runs on the next socket idle, which forces a delivery.
        QVERIFY(decoder.onReadIdle());
        QTRY_COMPARE(captures, 1);
        QCOMPARE(capturedSize, blocks.size);
        const QVector<QRgb> expected = blockColours();
        for (int block = 0; block < 4; ++block) {
            const QRgb got = centres[block];
            const QRgb want = expected[block];
            const int worst =
                std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                          std::abs(qBlue(got) - qBlue(want))});
            QVERIFY2(worst <= 12,
                     qPrintable(QStringLiteral("block %1: %2 instead of %3")
                                    .arg(block)
                                    .arg(got, 8, 16)
                                    .arg(want, 8, 16)));
        }
        // A capture runs once.
        QVERIFY(decoder.onReadIdle());
        QCoreApplication::processEvents();
        QCOMPARE(captures, 1);
        decoder.close();
    }

    void captureBeforeAnyPictureIsDropped()
    {
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        int captures = 0;
        decoder.queueCapture([&](int, int, uchar *) { ++captures; });
        QVERIFY(decoder.onReadIdle());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        pushRange(decoder, 0, 2);
        QTRY_VERIFY(seen.count() >= 1);
        QVERIFY(decoder.onReadIdle());
        QCoreApplication::processEvents();
        QCOMPARE(captures, 0);
        decoder.close();
    }

    void releaseWaitsForDeliveryAndRunsOnThePool()
    {
        Deliveries seen;
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(0);
        int refusedInside = 0;
        seen.during = [&] {
            if (!decoder.releaseForShutdown())
                ++refusedInside;
        };
        pushRange(decoder, 0, 2);
        QTRY_COMPARE(seen.count(), 1);
        QCOMPARE(refusedInside, 1);
        seen.during = nullptr;
        QVERIFY(decoder.isClosing());
        QVERIFY(!decoder.push(makePacket(bars, 2).get()));

        // Hold both pool threads: the release must wait for them.
        QThreadPool *pool = Decoder::releasePool();
        QCOMPARE(pool->maxThreadCount(), Decoder::releasePoolThreads);
        QSemaphore hold;
        QSemaphore started;
        // Frees the pool threads however this test ends.
        struct Unhold
        {
            QSemaphore &hold;
            QThreadPool *pool;
            ~Unhold()
            {
                hold.release(Decoder::releasePoolThreads);
                pool->waitForDone();
            }
        } unhold {hold, pool};
        for (int i = 0; i < Decoder::releasePoolThreads; ++i) {
            pool->start([&] {
                started.release();
                hold.acquire();
            });
        }
        QVERIFY(started.tryAcquire(Decoder::releasePoolThreads, 5000));
        QVERIFY(!decoder.releaseForShutdown());
        QVERIFY(!decoder.releaseForShutdown());
        hold.release(Decoder::releasePoolThreads);
        QTRY_VERIFY(decoder.releaseForShutdown());
        QVERIFY(decoder.releaseForShutdown());
        QVERIFY(!decoder.frameSize().isValid());
        decoder.close();
    }

    void negativeIntervalIsUnpaced()
    {
        Decoder decoder([](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) {});
        decoder.setMinFrameInterval(-5);
        QCOMPARE(decoder.minFrameInterval(), 0);
        decoder.setMinFrameInterval(100);
        QCOMPARE(decoder.minFrameInterval(), 100);
        decoder.close();
    }
};

QTEST_GUILESS_MAIN(TestDecoder)
#include "tst_decoder.moc"
