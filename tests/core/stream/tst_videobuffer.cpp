#include "core/stream/fpscounter.h"
#include "core/stream/videobuffer.h"

#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest>

#include <atomic>
#include <thread>

using lmc::FpsCounter;
using lmc::VideoBuffer;

namespace {

// Gives the frame being decoded into a picture of the given size, as the decoder would.
bool paint(VideoBuffer &buffer, int width, int height)
{
    AVFrame *frame = buffer.decodingFrame();
    av_frame_unref(frame);
    frame->width = width;
    frame->height = height;
    frame->format = AV_PIX_FMT_YUV420P;
    return av_frame_get_buffer(frame, 0) == 0;
}

AVFrame *take(VideoBuffer &buffer)
{
    buffer.lock();
    AVFrame *frame = buffer.consumeRenderedFrame();
    buffer.unlock();
    return frame;
}

} // namespace

class TestVideoBuffer : public QObject
{
    Q_OBJECT

private slots:
    void offersAndTakes_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("skipped");
        // o = offer, t = take; one skipped flag per offer.
        QTest::newRow("two offers without a take") << "oot"
                                                   << "01";
        QTest::newRow("take between offers") << "otot"
                                             << "00";
        QTest::newRow("three offers") << "ooot"
                                      << "011";
    }

    void offersAndTakes()
    {
        QFETCH(QString, steps);
        QFETCH(QString, skipped);
        VideoBuffer buffer;
        QVERIFY(buffer.init());
        QString reported;
        AVFrame *lastOffered = nullptr;
        for (const QChar step : steps) {
            if (step == 'o') {
                lastOffered = buffer.decodingFrame();
                bool previousSkipped = false;
                buffer.offerDecodedFrame(previousSkipped);
                reported += previousSkipped ? '1' : '0';
            } else {
                // A take always returns the newest picture offered.
                QCOMPARE(take(buffer), lastOffered);
            }
        }
        QCOMPARE(reported, skipped);
    }

    void renderExpiredFramesWaitsForTheTake()
    {
        VideoBuffer buffer;
        QVERIFY(buffer.init());
        buffer.setRenderExpiredFrames(true);
        bool skipped = true;
        buffer.offerDecodedFrame(skipped);
        QVERIFY(!skipped);

        std::atomic<int> offered {0};
        std::atomic<bool> secondSkipped {true};
        std::thread decoderThread([&] {
            bool flag = true;
            buffer.offerDecodedFrame(flag);
            secondSkipped = flag;
            ++offered;
        });
        // The previous picture was not taken: the decoder waits.
        QTest::qWait(50);
        QCOMPARE(offered.load(), 0);
        take(buffer);
        QTRY_COMPARE(offered.load(), 1);
        decoderThread.join();
        QVERIFY(!secondSkipped.load());

        // Once interrupted it never waits again and reports the untaken picture as skipped.
        buffer.interrupt();
        std::thread afterInterrupt([&] {
            for (int i = 0; i < 3; ++i) {
                bool flag = false;
                buffer.offerDecodedFrame(flag);
                secondSkipped = flag;
                ++offered;
            }
        });
        QTRY_COMPARE(offered.load(), 4);
        afterInterrupt.join();
        QVERIFY(secondSkipped.load());
    }

    void frameSizeFollowsThePicture()
    {
        VideoBuffer buffer;
        QVERIFY(buffer.init());
        QCOMPARE(buffer.frameSize(), QSize(0, 0));
        QVERIFY(paint(buffer, 64, 48));
        bool skipped = false;
        buffer.offerDecodedFrame(skipped);
        QCOMPARE(buffer.frameSize(), QSize(64, 48));

        AVFrame *decoding = nullptr;
        AVFrame *rendering = nullptr;
        buffer.takeFrames(decoding, rendering);
        QVERIFY(decoding && rendering);
        QVERIFY(!buffer.frameSize().isValid());
        av_frame_free(&decoding);
        av_frame_free(&rendering);
        // Without frames a capture does nothing.
        bool called = false;
        buffer.capture([&](int, int, uchar *) { called = true; });
        QVERIFY(!called);
    }

    void captureNeedsAPicture()
    {
        VideoBuffer buffer;
        QVERIFY(buffer.init());
        int calls = 0;
        // A 0 x 0 picture cannot be converted.
        buffer.capture([&](int, int, uchar *) { ++calls; });
        QCOMPARE(calls, 0);
        QVERIFY(paint(buffer, 32, 16));
        bool skipped = false;
        buffer.offerDecodedFrame(skipped);
        QSize size;
        buffer.capture([&](int width, int height, uchar *rgb32) {
            ++calls;
            size = QSize(width, height);
            QVERIFY(rgb32);
        });
        QCOMPARE(calls, 1);
        QCOMPARE(size, QSize(32, 16));
        buffer.capture(VideoBuffer::CaptureCallback());
        QCOMPARE(calls, 1);
    }

    void fpsCounterReportsEachSecond()
    {
        FpsCounter counter;
        QSignalSpy reports(&counter, &FpsCounter::updateFPS);
        counter.start();
        QVERIFY(counter.isStarted());
        for (int i = 0; i < 3; ++i)
            counter.addRenderedFrame();
        // Another timer's event changes nothing.
        QTimerEvent foreign(987654);
        QCoreApplication::sendEvent(&counter, &foreign);
        QCOMPARE(reports.count(), 0);
        QVERIFY(reports.wait(FpsCounter::periodMs * 3));
        QCOMPARE(reports.first().first().toUInt(), 3u);
        counter.stop();
        QVERIFY(!counter.isStarted());
    }

    void takesAreCountedWhileStarted()
    {
        VideoBuffer buffer;
        QSignalSpy reports(&buffer, &VideoBuffer::updateFPS);
        QVERIFY(buffer.init());
        bool skipped = false;
        for (int i = 0; i < 2; ++i) {
            buffer.offerDecodedFrame(skipped);
            take(buffer);
        }
        QVERIFY(reports.wait(FpsCounter::periodMs * 3));
        QCOMPARE(reports.first().first().toUInt(), 2u);
        buffer.deInit();
    }
};

QTEST_GUILESS_MAIN(TestVideoBuffer)
#include "tst_videobuffer.moc"
