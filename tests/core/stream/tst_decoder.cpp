#include "h264clip.h"

#include "core/stream/decoder.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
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

    void pacingKeepsTheRateAsked_data()
    {
        QTest::addColumn<int>("sourceFps");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<double>("minPerSecond");
        QTest::addColumn<double>("maxPerSecond");
        QTest::newRow("30 fps, device window") << 30 << 33 << 29.0 << 30.5;
        QTest::newRow("30 fps, wall card") << 30 << 100 << 9.9 << 10.1;
        QTest::newRow("60 fps, device window") << 60 << 33 << 29.0 << 30.5;
        QTest::newRow("60 fps, wall card") << 60 << 100 << 9.9 << 10.1;
        QTest::newRow("30 fps, slowest interval") << 30 << 1000 << 0.99 << 1.01;
    }

    // A source decoding at its rate and pacing ticks exactly one tick apart, on an injected
    // clock: the interval is kept as a rate, with no gap more than one tick shorter than it
    // and no more than one delivery per interval in any second.
    void pacingKeepsTheRateAsked()
    {
        QFETCH(int, sourceFps);
        QFETCH(int, intervalMs);
        QFETCH(double, minPerSecond);
        QFETCH(double, maxPerSecond);
        constexpr int runMs = 5000;
        QVERIFY(runMs * sourceFps / 1000 < bars.packets.size());

        qint64 nowMs = 0;
        Decoder::setPacingClock([&nowMs] { return nowMs; });
        const auto restoreClock = qScopeGuard([] { Decoder::setPacingClock({}); });
        Deliveries seen;
        QVector<qint64> deliveredMs;
        seen.during = [&] { deliveredMs.append(nowMs); };
        Decoder decoder(seen.callback());
        decoder.setMinFrameInterval(intervalMs);

        int decoded = 0;
        for (nowMs = 0; nowMs < runMs; ++nowMs) {
            while (qint64(decoded) * 1000 / sourceFps <= nowMs) {
                QVERIFY(decoder.push(makePacket(bars, decoded).get()));
                ++decoded;
            }
            if (nowMs % Decoder::pacingTickMs == 0)
                Decoder::paceFrames();
        }
        decoder.close();

        QVERIFY(!deliveredMs.isEmpty());
        // The first picture goes out at the first tick.
        QCOMPARE(deliveredMs.first(), 0);
        QVERIFY(deliveredMs.size() >= 3);
        const double perSecond =
            (deliveredMs.size() - 1) * 1000.0 / double(deliveredMs.last() - deliveredMs.first());
        QVERIFY2(perSecond >= minPerSecond && perSecond <= maxPerSecond,
                 qPrintable(QString::number(perSecond)));
        for (int i = 1; i < deliveredMs.size(); ++i) {
            const qint64 gapMs = deliveredMs[i] - deliveredMs[i - 1];
            QVERIFY2(gapMs >= intervalMs - Decoder::pacingTickMs,
                     qPrintable(QStringLiteral("%1 ms at %2").arg(gapMs).arg(deliveredMs[i])));
        }
        for (int i = 0; i < deliveredMs.size(); ++i) {
            int inSecond = 0;
            for (int k = i; k < deliveredMs.size() && deliveredMs[k] < deliveredMs[i] + 1000; ++k)
                ++inSecond;
            QVERIFY2(inSecond <= 1000 / intervalMs + 1,
                     qPrintable(QStringLiteral("%1 from %2").arg(inSecond).arg(deliveredMs[i])));
        }
    }

    void nextDeliveryBase_data()
    {
        QTest::addColumn<qint64>("lastMs");
        QTest::addColumn<qint64>("nowMs");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<qint64>("baseMs");
        QTest::newRow("on time") << qint64(100) << qint64(133) << 33 << qint64(133);
        QTest::newRow("late by less than a tick")
            << qint64(100) << qint64(142) << 33 << qint64(133);
        QTest::newRow("late by a tick") << qint64(100) << qint64(143) << 33 << qint64(133);
        QTest::newRow("later") << qint64(100) << qint64(150) << 33 << qint64(140);
        QTest::newRow("first delivery")
            << Decoder::initialLastDeliveryMs << qint64(0) << 33 << qint64(-10);
    }

    void nextDeliveryBase()
    {
        QFETCH(qint64, lastMs);
        QFETCH(qint64, nowMs);
        QFETCH(int, intervalMs);
        QFETCH(qint64, baseMs);
        QCOMPARE(Decoder::nextDeliveryBaseMs(lastMs, nowMs, intervalMs), baseMs);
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
