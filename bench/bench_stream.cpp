// Measures what the video pipeline costs beyond decoding. The same recorded 720x1280 H.264
// stream is decoded once by bare libavcodec (parser and decoder, the limit of this machine) and
// once through the program's own path: a loopback socket, the demuxer, the decoder and the frame
// buffer, with every picture handed to the GUI thread. Prints frames per second for both and,
// last, the ratio of the two.

#include "h264clip.h"
#include "loopbackvideo.h"

#include "core/stream/decoder.h"
#include "core/stream/demuxer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

namespace {

constexpr int streamFrames = 600;
// The speed of a shared machine drifts by a third from one second to the next: many short
// rounds, and medians rather than a lucky best.
constexpr int rounds = 21;
constexpr qint64 phoneBitRate = 8000000;
constexpr int pipelineTimeoutMs = 120000;

double cpuSeconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

struct Result
{
    int frames = 0;
    double seconds = 0;
    double cpu = 0;
    double fps() const { return seconds > 0 ? frames / seconds : 0; }
};

// Parser plus single-threaded decoder over the raw stream, as fast as they go.
Result decodeBare(const QByteArray &elementary)
{
    Result result;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    context->thread_count = 1;
    AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_H264);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    if (!context || !parser || !packet || !frame || avcodec_open2(context, codec, nullptr) < 0) {
        std::fprintf(stderr, "bare decoder set-up failed\n");
        return result;
    }
    QByteArray padded = elementary;
    padded.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
    const auto *data = reinterpret_cast<const uint8_t *>(padded.constData());
    int remaining = elementary.size();

    auto decode = [&](AVPacket *toSend) {
        if (avcodec_send_packet(context, toSend) < 0)
            return;
        while (avcodec_receive_frame(context, frame) == 0)
            ++result.frames;
    };

    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer clock;
    clock.start();
    // Data first, then empty calls that flush the parser's last frame.
    bool flushing = false;
    while (true) {
        uint8_t *out = nullptr;
        int outSize = 0;
        const int used = av_parser_parse2(parser, context, &out, &outSize, data, remaining,
                                          AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        data += used;
        remaining -= used;
        if (outSize > 0) {
            packet->data = out;
            packet->size = outSize;
            decode(packet);
        }
        if (flushing && outSize == 0)
            break;
        flushing = remaining == 0;
    }
    decode(nullptr);
    result.seconds = clock.nsecsElapsed() / 1e9;
    result.cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;

    av_frame_free(&frame);
    packet->data = nullptr;
    packet->size = 0;
    av_packet_free(&packet);
    av_parser_close(parser);
    avcodec_free_context(&context);
    return result;
}

// The program's path: the phone writes the framed stream to a loopback socket, the demuxer
// thread reads, parses and decodes, the GUI thread takes every picture it is offered.
Result decodePipeline(const H264Clip &clip)
{
    Result result;
    std::atomic<int> decoded {0};
    int delivered = 0;
    lmc::Decoder decoder(
        [&](int, int, uint8_t *, uint8_t *, uint8_t *, int, int, int) { ++delivered; });
    decoder.setMinFrameInterval(0);
    lmc::Demuxer demuxer;
    QObject::connect(
        &demuxer, &lmc::Demuxer::getFrame, &decoder,
        [&](AVPacket *packet) {
            if (decoder.push(packet))
                ++decoded;
        },
        Qt::DirectConnection);

    LoopbackVideo loopback;
    if (!loopback.open()) {
        std::fprintf(stderr, "loopback socket failed\n");
        return result;
    }
    const QByteArray stream = clip.framedStream();
    QEventLoop loop;
    QObject::connect(&demuxer, &lmc::Demuxer::onStreamStop, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QTimer::singleShot(pipelineTimeoutMs, &loop, &QEventLoop::quit);

    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer clock;
    clock.start();
    if (!demuxer.startWithSocket(loopback.socket.get(), clip.size)) {
        std::fprintf(stderr, "demuxer refused the socket\n");
        return result;
    }
    loopback.take();
    loopback.phone->write(stream);
    loopback.phone->disconnectFromHost();
    loop.exec();
    result.seconds = clock.nsecsElapsed() / 1e9;
    result.cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    result.frames = decoded.load();

    demuxer.stopAndWait();
    decoder.close();
    while (!decoder.releaseForShutdown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Keeps the figures readable: only warnings and worse reach the terminal.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
    av_log_set_level(AV_LOG_ERROR);

    ClipOptions options;
    options.size = QSize(720, 1280);
    options.frames = streamFrames;
    options.pattern = ClipPattern::MovingBars;
    options.bitRate = phoneBitRate;
    options.keyInterval = streamFrames;
    const H264Clip clip = encodeClip(options);
    if (!clip.isValid()) {
        std::fprintf(stderr, "could not record the stream: %s\n", qPrintable(clip.error));
        return 1;
    }
    const QByteArray elementary = clip.elementaryStream();
    std::printf("stream: %dx%d H.264 baseline, %d frames, %.1f MiB\n", clip.size.width(),
                clip.size.height(), int(clip.packets.size()), elementary.size() / 1048576.0);

    QVector<double> bareFps;
    QVector<double> pipelineFps;
    QVector<double> pairRatios;
    // Rounds in alternating order, so that neither side always runs on a warmer machine.
    for (int round = 0; round < rounds; ++round) {
        Result b;
        Result p;
        if (round % 2 == 0) {
            b = decodeBare(elementary);
            p = decodePipeline(clip);
        } else {
            p = decodePipeline(clip);
            b = decodeBare(elementary);
        }
        std::printf("round %d: bare %.1f fps (cpu %.3f s), pipeline %.1f fps (cpu %.3f s)\n",
                    round + 1, b.fps(), b.cpu, p.fps(), p.cpu);
        std::fflush(stdout);
        if (b.frames != clip.packets.size() || p.frames != clip.packets.size()) {
            std::fprintf(stderr, "frames decoded: bare %d, pipeline %d, expected %d\n", b.frames,
                         p.frames, int(clip.packets.size()));
            return 1;
        }
        bareFps.append(b.fps());
        pipelineFps.append(p.fps());
        pairRatios.append(p.fps() / b.fps());
    }
    const double bareMedian = median(bareFps);
    const double pipelineMedian = median(pipelineFps);
    std::printf("bare libavcodec (parser + decoder): %.1f fps (median of %d rounds, best %.1f)\n",
                bareMedian, rounds, *std::max_element(bareFps.begin(), bareFps.end()));
    std::printf("pipeline (loopback socket + demuxer + decoder + frame buffer): %.1f fps "
                "(median of %d rounds, best %.1f)\n",
                pipelineMedian, rounds, *std::max_element(pipelineFps.begin(), pipelineFps.end()));
    std::printf("median of the rounds' own ratios: %.2f\n", median(pairRatios));
    std::printf("pipeline/bare ratio: %.2f\n", pipelineMedian / bareMedian);
    return 0;
}
