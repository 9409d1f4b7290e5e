#pragma once

#include <QMutex>
#include <QPointer>
#include <QSize>
#include <QThread>

#include <atomic>
#include <cstdarg>
#include <functional>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace lmc {

class VideoSocket;

// Reads one phone's video stream off its video socket on a thread of its own. The stream is a
// sequence of frames, each a 12-byte big-endian header followed by its payload:
//   bytes 0-7   bit 63 configuration packet, bit 62 key frame, bits 61-0 presentation time
//   bytes 8-11  payload length
// Configuration packets are joined to the media packet that follows them; the H.264 parser
// tells whether a media packet is a key frame. Every packet is handed on synchronously on the
// demuxer thread through getFrame(); it belongs to the demuxer and is gone once the emission
// returns, so a receiver that keeps it takes its own reference.
class Demuxer : public QThread
{
    Q_OBJECT
public:
    // A payload longer than this, or configuration bytes joined to a media packet beyond it,
    // end the stream: no phone's access unit comes near it, and a broken or hostile peer must
    // not be able to make us allocate gigabytes.
    static constexpr quint32 maxPacketBytes = 16u * 1024u * 1024u;
    static constexpr int headerBytes = 12;

    explicit Demuxer(QObject *parent = nullptr);
    // Expects the thread to have ended (stopAndWait()).
    ~Demuxer() override;

    // Takes the socket over and starts reading. Called on the thread that owns the socket.
    // Refuses (false, nothing changed) a null socket, a socket with a parent or of another
    // thread, a second start and any start after a stop request. On false the caller still
    // owns the socket.
    bool startWithSocket(VideoSocket *socket, QSize frameSize);

    // Asks the thread to end; it does so within one wait slice of the blocking read.
    void requestStop();
    // requestStop(), then waits for the thread to end.
    void stopAndWait();

    // Process-wide FFmpeg set-up: network initialisation and the routing of FFmpeg's log into
    // the program's log. initNetwork() returns false when FFmpeg's network set-up fails.
    // Reads exactly `length` bytes into `buffer`; returns how many it read, fewer when the
    // stream ended or the read was stopped.
    using ReadExactly = std::function<qint64(uchar *buffer, int length)>;
    // Reads one framed packet: the 12-byte header (pts and flags, big-endian payload length)
    // and the payload. False when the stream ended early or the header announced more than
    // maxPacketBytes, which is refused before anything is allocated.
    static bool readPacket(const ReadExactly &read, AVPacket *packet);

    static bool initNetwork();
    static void deinitNetwork();
    static void logCallback(void *context, int level, const char *format, va_list arguments);

signals:
    // The socket had no data for one wait slice.
    void readIdle();
    // Emitted once at the end of every run, also when the run failed to start.
    void onStreamStop();
    // A media packet (with the configuration bytes received before it, if any).
    void getFrame(AVPacket *packet);
    // A configuration packet as received.
    void getConfigFrame(AVPacket *packet);

protected:
    void run() override;

private:
    bool receivePacket(AVPacket *packet);
    bool pushPacket(AVPacket *packet);

    QPointer<VideoSocket> socket;
    QSize frameSize;
    QMutex startStopMutex;
    std::atomic<bool> stopFlag {false};
    AVCodecContext *parserCodecContext = nullptr;
    AVCodecParserContext *parser = nullptr;
    AVPacket *pendingConfig = nullptr;
};

} // namespace lmc
