#pragma once

#include "tests/fakephone/device/sharedloops.h"
#include "tests/fakephone/device/videoencoder.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace fakephone {

class AdbChannel;
class FakePhone;

// The fake device-side screen server, started by
//   CLASSPATH=<pushed file> app_process / com.genymobile.scrcpy.Server 2.4 key=value ...
// Reverse mode connects to the socket name through the phone's reverse rule once per socket
// (video, then control); forward mode (tunnel_forward=true) listens on the name, takes the
// sockets in the same order and writes one dummy byte on the video socket first. Unless
// audio=false, an audio socket comes between the two, on which the phone announces that it
// cannot capture audio (codec id 0). Then the 76-byte device header and the framed
// H.264 stream of the moving test pattern, while control messages are logged and answered.
// The pictures come from the process's shared loop for the video size and the phone's look,
// or, for a phone with a live stream, from an encoder of its own. Turned (setRotated), the
// stream goes on at the swapped size after new configuration data and a key frame.
class ScreenServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kCodecIdH264 = 0x68323634; // "h264"
    static constexpr int kDeviceHeaderBytes = 76;

    ScreenServer(FakePhone *phone, const QString &classpath, const QStringList &args,
                 QObject *parent = nullptr);
    ~ScreenServer() override;

    void start();
    // Ends the server: closes its sockets (queued bytes still go out) and emits finished().
    void stop(const QString &reason, int status = 0);
    bool isRunning() const { return m_running; }

    // Writes a device message on the control socket, in two halves splitDelayMs apart when
    // splitDelayMs > 0. False without a connected control socket.
    bool sendDeviceMessage(const QByteArray &message, int splitDelayMs);

    // Turns the screen by a quarter (true) or back (false).
    void setRotated(bool rotated);

    // The video size for a screen, as the server computes it from max_size: both sides
    // multiples of 8, the longer side at most maxSize.
    static QSize videoSize(const QSize &screen, int maxSize);

Q_SIGNALS:
    void output(const QByteArray &text);
    void finished(int status);

private:
    bool parseArguments(QString *error);
    void logEvent(const QString &event, QJsonObject fields = {});
    void fail(const QString &message);
    QStringList socketRoles() const;
    void attach(AdbChannel *channel, const QString &role);
    void connectReverse();
    void connectNextReverse();
    void listenForward();
    bool acceptForward(AdbChannel *channel);
    void watchChannel(AdbChannel *channel, const QString &role);
    void socketsReady();
    void sendHeader();
    void startStreaming();
    // The video size of the screen as it lies now.
    QSize streamSize() const;
    // Starts sending pictures of streamSize(): a live encoder of that size, or the shared loop
    // once it is encoded. The configuration packet goes first.
    void beginSize();
    bool openLiveEncoder();
    void useLoop(const EncodedLoopPointer &loop);
    void startPacing();
    void produceFrame();
    bool produceLiveFrame(qint64 ptsUs);
    bool produceLoopFrame(qint64 ptsUs);
    bool writePacket(quint64 flagsAndPts, const QByteArray &payload);
    // A broken video stream ends the server as a crash would: every socket and the shell close.
    void closeVideo(const QString &reason);
    void onControlData(const QByteArray &bytes);

    FakePhone *m_phone;
    QString m_classpath;
    QStringList m_args;
    QMap<QString, QString> m_options;
    QStringList m_unknownOptions;
    bool m_forward = false;
    bool m_control = true;
    bool m_audio = true;
    QString m_socketName;
    QSize m_videoSize;
    double m_framesPerSecond = 30;
    qint64 m_frameIntervalUs = 33333;
    int m_bitRate = 8000000;

    QPointer<AdbChannel> m_video;
    QPointer<AdbChannel> m_controlChannel;
    QPointer<AdbChannel> m_audioChannel;
    QStringList m_pendingRoles; // sockets still to connect or accept, in order
    bool m_running = false;
    bool m_stopped = false;
    bool m_silent = false;
    bool m_zeroLengthSent = false;
    bool m_rotated = false;
    bool m_streaming = false;
    std::unique_ptr<VideoEncoder> m_encoder;
    EncodedLoopPointer m_loop;
    int m_loopPosition = 0;
    QFutureWatcher<EncodedLoopPointer> m_loopWatcher;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;
    qint64 m_nextFrameDueUs = 0;
    quint32 m_frameNumber = 0;
    int m_packetsSent = 0;
    int m_framesSkipped = 0;
    QByteArray m_controlBuffer;
    bool m_controlBroken = false;
};

} // namespace fakephone
