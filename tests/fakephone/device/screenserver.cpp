#include "tests/fakephone/device/screenserver.h"

#include "tests/fakephone/device/adbtransport.h"
#include "tests/fakephone/device/controlmessages.h"
#include "tests/fakephone/device/fakephone.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QtEndian>

#include <memory>

namespace fakephone {

namespace {

const QString kVersion = QStringLiteral("2.4");
constexpr int kDefaultFramesPerSecond = 30;
constexpr int kMaxFramesPerSecond = 60;
constexpr int kDefaultBitRate = 8000000;
// While the host has not taken this much video, no new picture is made.
constexpr qint64 kMaxPendingVideoBytes = 2 * 1024 * 1024;
// Pictures one timer tick may send when it comes late.
constexpr int kMaxPicturesPerTick = 3;
// A picture due this soon goes with the current tick.
constexpr qint64 kDueSlackMs = 2;
constexpr quint64 kConfigFlag = 1ull << 63;
constexpr quint64 kKeyFlag = 1ull << 62;
constexpr quint64 kPtsMask = (1ull << 62) - 1;

// The options the 2.4 server knows; others are warned about and ignored.
const QSet<QString> &knownOptions()
{
    static const QSet<QString> names = {QStringLiteral("scid"),
                                        QStringLiteral("log_level"),
                                        QStringLiteral("video"),
                                        QStringLiteral("audio"),
                                        QStringLiteral("video_codec"),
                                        QStringLiteral("audio_codec"),
                                        QStringLiteral("video_source"),
                                        QStringLiteral("audio_source"),
                                        QStringLiteral("max_size"),
                                        QStringLiteral("video_bit_rate"),
                                        QStringLiteral("audio_bit_rate"),
                                        QStringLiteral("max_fps"),
                                        QStringLiteral("lock_video_orientation"),
                                        QStringLiteral("tunnel_forward"),
                                        QStringLiteral("crop"),
                                        QStringLiteral("control"),
                                        QStringLiteral("display_id"),
                                        QStringLiteral("show_touches"),
                                        QStringLiteral("stay_awake"),
                                        QStringLiteral("video_codec_options"),
                                        QStringLiteral("audio_codec_options"),
                                        QStringLiteral("video_encoder"),
                                        QStringLiteral("audio_encoder"),
                                        QStringLiteral("power_off_on_close"),
                                        QStringLiteral("clipboard_autosync"),
                                        QStringLiteral("downsize_on_error"),
                                        QStringLiteral("cleanup"),
                                        QStringLiteral("power_on"),
                                        QStringLiteral("list_encoders"),
                                        QStringLiteral("list_displays"),
                                        QStringLiteral("list_cameras"),
                                        QStringLiteral("list_camera_sizes"),
                                        QStringLiteral("camera_id"),
                                        QStringLiteral("camera_size"),
                                        QStringLiteral("camera_facing"),
                                        QStringLiteral("camera_ar"),
                                        QStringLiteral("camera_fps"),
                                        QStringLiteral("camera_high_speed"),
                                        QStringLiteral("send_device_meta"),
                                        QStringLiteral("send_frame_meta"),
                                        QStringLiteral("send_dummy_byte"),
                                        QStringLiteral("send_codec_meta"),
                                        QStringLiteral("raw_stream")};
    return names;
}

QByteArray frameHeader(quint64 flagsAndPts, quint32 length)
{
    QByteArray header(12, Qt::Uninitialized);
    qToBigEndian(flagsAndPts, header.data());
    qToBigEndian(length, header.data() + 8);
    return header;
}

} // namespace

ScreenServer::ScreenServer(FakePhone *phone, const QString &classpath, const QStringList &args,
                           QObject *parent)
    : QObject(parent)
    , m_phone(phone)
    , m_classpath(classpath)
    , m_args(args)
{
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &ScreenServer::produceFrame);
}

ScreenServer::~ScreenServer()
{
    if (!m_socketName.isEmpty()) {
        m_phone->stopListening(QStringLiteral("localabstract:") + m_socketName, this);
    }
}

QSize ScreenServer::videoSize(const QSize &screen, int maxSize)
{
    int width = screen.width() & ~7;
    int height = screen.height() & ~7;
    maxSize &= ~7;
    if (maxSize > 0) {
        const bool portrait = height > width;
        int major = portrait ? height : width;
        int minor = portrait ? width : height;
        if (major > maxSize) {
            const int minorExact = minor * maxSize / major;
            // +4 rounds to the nearest multiple of 8.
            minor = (minorExact + 4) & ~7;
            major = maxSize;
        }
        width = portrait ? minor : major;
        height = portrait ? major : minor;
    }
    return QSize(width, height);
}

bool ScreenServer::parseArguments(QString *error)
{
    // args: parent dir, class name, version, then key=value options.
    const QString version = m_args.value(2);
    if (version != kVersion) {
        *error = QStringLiteral("The server version (%1) does not match the client (%2)")
                     .arg(kVersion, version);
        return false;
    }
    for (int i = 3; i < m_args.size(); ++i) {
        const QString &arg = m_args.at(i);
        const int equals = arg.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            *error = QStringLiteral("Invalid key=value pair: \"%1\"").arg(arg);
            return false;
        }
        const QString key = arg.left(equals);
        m_options.insert(key, arg.mid(equals + 1));
        if (!knownOptions().contains(key)) {
            m_unknownOptions.append(key);
        }
    }
    const auto intOption = [&](const QString &key, int fallback, int *out) {
        if (!m_options.contains(key)) {
            *out = fallback;
            return true;
        }
        bool ok = false;
        *out = m_options.value(key).toInt(&ok);
        if (!ok || *out < 0) {
            *error = QStringLiteral("java.lang.NumberFormatException: For input string: \"%1\"")
                         .arg(m_options.value(key));
        }
        return ok && *out >= 0;
    };
    int maxSize = 0;
    double maxFps = 0;
    if (!intOption(QStringLiteral("max_size"), 0, &maxSize)
        || !intOption(QStringLiteral("video_bit_rate"), kDefaultBitRate, &m_bitRate)) {
        return false;
    }
    if (m_options.contains(QStringLiteral("max_fps"))) {
        bool ok = false;
        const double fps = m_options.value(QStringLiteral("max_fps")).toDouble(&ok);
        if (!ok || fps < 0) {
            *error = QStringLiteral("java.lang.NumberFormatException: For input string: \"%1\"")
                         .arg(m_options.value(QStringLiteral("max_fps")));
            return false;
        }
        maxFps = fps;
    }
    // As a 2.4 server, at most max_fps pictures a second, fractions included (0.5 is one
    // picture every two seconds).
    m_framesPerSecond =
        maxFps > 0 ? qMin(maxFps, double(kMaxFramesPerSecond)) : double(kDefaultFramesPerSecond);
    m_frameIntervalUs = qRound64(1e6 / m_framesPerSecond);
    if (m_bitRate <= 0) {
        m_bitRate = kDefaultBitRate;
    }
    m_forward = m_options.value(QStringLiteral("tunnel_forward")) == QLatin1String("true");
    m_control =
        m_options.value(QStringLiteral("control"), QStringLiteral("true")) == QLatin1String("true");
    m_audio =
        m_options.value(QStringLiteral("audio"), QStringLiteral("true")) == QLatin1String("true");
    const QString codec = m_options.value(QStringLiteral("video_codec"), QStringLiteral("h264"));
    if (codec != QLatin1String("h264")) {
        *error = QStringLiteral("Unsupported video codec: %1 (the fake phone encodes h264 only)")
                     .arg(codec);
        return false;
    }
    m_socketName = QStringLiteral("scrcpy");
    if (m_options.contains(QStringLiteral("scid"))) {
        bool ok = false;
        const qint64 scid = m_options.value(QStringLiteral("scid")).toLongLong(&ok, 16);
        if (!ok || scid < -1 || scid > 0x7fffffff) {
            *error = QStringLiteral("scid must be a 31-bit non-negative value, got %1")
                         .arg(m_options.value(QStringLiteral("scid")));
            return false;
        }
        if (scid != -1) {
            m_socketName = QStringLiteral("scrcpy_%1").arg(scid, 8, 16, QLatin1Char('0'));
        }
    }
    QSize screen = m_phone->state().overrideSize().isValid() ? m_phone->state().overrideSize()
                                                             : m_phone->profile().screen;
    if (m_options.contains(QStringLiteral("crop"))) {
        const QStringList parts = m_options.value(QStringLiteral("crop")).split(QLatin1Char(':'));
        bool okWidth = false;
        bool okHeight = false;
        const int width = parts.value(0).toInt(&okWidth);
        const int height = parts.value(1).toInt(&okHeight);
        if (parts.size() != 4 || !okWidth || !okHeight || width < 16 || height < 16) {
            *error = QStringLiteral("Crop must contains 4 values separated by colons: \"%1\"")
                         .arg(m_options.value(QStringLiteral("crop")));
            return false;
        }
        screen = QSize(width, height);
    }
    m_videoSize = videoSize(screen, maxSize);
    return true;
}

void ScreenServer::logEvent(const QString &event, QJsonObject fields)
{
    fields.insert(QStringLiteral("event"), event);
    fields.insert(QStringLiteral("socketName"), m_socketName);
    m_phone->state().appendLog(QStringLiteral("events.log"), fields);
}

void ScreenServer::fail(const QString &message)
{
    Q_EMIT output("[server] ERROR: " + message.toUtf8() + '\n');
    stop(message, 1);
}

void ScreenServer::start()
{
    m_running = true;
    QString error;
    const bool ok = parseArguments(&error);
    QJsonObject options;
    for (auto it = m_options.cbegin(); it != m_options.cend(); ++it) {
        options.insert(it.key(), it.value());
    }
    m_phone->state().appendLog(
        QStringLiteral("launches.log"),
        {{QStringLiteral("classpath"), m_classpath},
         {QStringLiteral("args"), QJsonArray::fromStringList(m_args)},
         {QStringLiteral("options"), options},
         {QStringLiteral("unknownOptions"), QJsonArray::fromStringList(m_unknownOptions)},
         {QStringLiteral("ok"), ok},
         {QStringLiteral("error"), error},
         {QStringLiteral("mode"),
          m_forward ? QStringLiteral("forward") : QStringLiteral("reverse")},
         {QStringLiteral("socketName"), m_socketName},
         {QStringLiteral("width"), m_videoSize.width()},
         {QStringLiteral("height"), m_videoSize.height()},
         {QStringLiteral("fps"), m_framesPerSecond}});
    if (!ok) {
        fail(error);
        return;
    }
    for (const QString &name : qAsConst(m_unknownOptions)) {
        logEvent(QStringLiteral("warning"),
                 {{QStringLiteral("text"), QStringLiteral("Unknown server option: ") + name}});
    }
    if (m_forward) {
        listenForward();
    } else {
        connectReverse();
    }
}

void ScreenServer::watchChannel(AdbChannel *channel, const QString &role)
{
    // A forward-mode channel is handed over accepted; a reverse one waits for the host.
    auto wasOpen = std::make_shared<bool>(m_forward);
    connect(channel, &AdbChannel::opened, this, [wasOpen] { *wasOpen = true; });
    connect(channel, &AdbChannel::closed, this, [this, role, wasOpen] {
        if (m_stopped) {
            return;
        }
        if (!*wasOpen) {
            fail(QStringLiteral("Could not connect to localabstract:%1: Connection refused")
                     .arg(m_socketName));
            return;
        }
        // The PC went away: the server ends quietly, as after a normal disconnection.
        stop(QStringLiteral("%1 socket closed").arg(role));
    });
}

QStringList ScreenServer::socketRoles() const
{
    QStringList roles = {QStringLiteral("video")};
    if (m_audio) {
        roles << QStringLiteral("audio");
    }
    if (m_control) {
        roles << QStringLiteral("control");
    }
    return roles;
}

void ScreenServer::attach(AdbChannel *channel, const QString &role)
{
    if (role == QLatin1String("video")) {
        m_video = channel;
    } else if (role == QLatin1String("audio")) {
        m_audioChannel = channel;
    } else {
        m_controlChannel = channel;
        connect(channel, &AdbChannel::dataReceived, this, &ScreenServer::onControlData);
    }
    watchChannel(channel, role);
}

void ScreenServer::connectReverse()
{
    if (m_phone->faults().neverConnect) {
        logEvent(QStringLiteral("never connecting"));
        return;
    }
    m_pendingRoles = socketRoles();
    connectNextReverse();
}

void ScreenServer::connectNextReverse()
{
    if (m_stopped) {
        return;
    }
    if (m_pendingRoles.isEmpty()) {
        socketsReady();
        return;
    }
    const QString role = m_pendingRoles.takeFirst();
    const QString local = QStringLiteral("localabstract:") + m_socketName;
    // The next connection waits for the host to accept this one, so they arrive in order.
    AdbChannel *channel = m_phone->connectLocal(local);
    if (!channel) {
        fail(QStringLiteral("Could not connect to %1: Connection refused").arg(local));
        return;
    }
    attach(channel, role);
    connect(channel, &AdbChannel::opened, this, [this, role] {
        logEvent(role + QStringLiteral(" connected"));
        connectNextReverse();
    });
}

void ScreenServer::listenForward()
{
    if (m_phone->faults().neverConnect) {
        logEvent(QStringLiteral("never listening"));
        return;
    }
    m_pendingRoles = socketRoles();
    m_phone->listenLocal(QStringLiteral("localabstract:") + m_socketName, this,
                         [this](AdbChannel *channel) { return acceptForward(channel); });
    logEvent(QStringLiteral("listening"));
}

bool ScreenServer::acceptForward(AdbChannel *channel)
{
    if (m_stopped || m_pendingRoles.isEmpty()) {
        return false;
    }
    const QString role = m_pendingRoles.takeFirst();
    attach(channel, role);
    if (role == QLatin1String("video")) {
        // Lets the PC tell a live tunnel from one nobody listens behind.
        channel->write(QByteArray(1, '\0'));
    }
    logEvent(role + QStringLiteral(" connected"));
    if (m_pendingRoles.isEmpty()) {
        m_phone->stopListening(QStringLiteral("localabstract:") + m_socketName, this);
        QTimer::singleShot(0, this, &ScreenServer::socketsReady);
    }
    return true;
}

void ScreenServer::socketsReady()
{
    if (m_stopped) {
        return;
    }
    if (m_audioChannel) {
        // No audio capture on this phone: the audio stream is disabled at once.
        m_audioChannel->write(QByteArray(4, '\0'));
    }
    const int delayMs = m_phone->faults().headerDelayMs;
    if (delayMs > 0) {
        logEvent(QStringLiteral("header delayed"), {{QStringLiteral("delayMs"), delayMs}});
        QTimer::singleShot(delayMs, this, &ScreenServer::sendHeader);
        return;
    }
    sendHeader();
}

void ScreenServer::sendHeader()
{
    if (m_stopped || !m_video) {
        return;
    }
    // A phone lying turned when the server starts streams turned from the first picture.
    m_rotated = m_phone->faults().rotated;
    QByteArray header(kDeviceHeaderBytes, '\0');
    const QByteArray name = m_phone->profile().model.toUtf8().left(63);
    memcpy(header.data(), name.constData(), static_cast<size_t>(name.size()));
    qToBigEndian<quint32>(kCodecIdH264, header.data() + 64);
    const QSize size = streamSize();
    qToBigEndian<quint32>(static_cast<quint32>(size.width()), header.data() + 68);
    qToBigEndian<quint32>(static_cast<quint32>(size.height()), header.data() + 72);
    const int truncate = m_phone->faults().truncateHeaderBytes;
    if (truncate >= 0) {
        m_video->write(header.left(truncate));
        closeVideo(QStringLiteral("fault truncate_header"));
        return;
    }
    m_video->write(header);
    logEvent(QStringLiteral("header sent"),
             {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    startStreaming();
}

QSize ScreenServer::streamSize() const
{
    return m_rotated ? m_videoSize.transposed() : m_videoSize;
}

void ScreenServer::startStreaming()
{
    m_streaming = true;
    m_clock.start();
    connect(&m_loopWatcher, &QFutureWatcher<EncodedLoopPointer>::finished, this,
            [this] { useLoop(m_loopWatcher.result()); });
    beginSize();
}

void ScreenServer::beginSize()
{
    if (m_phone->profile().liveStream) {
        if (openLiveEncoder()) {
            startPacing();
        }
        return;
    }
    // Until the loop of the new size is ready, the old one goes on.
    m_loopWatcher.setFuture(SharedLoops::loop(streamSize(), m_phone->profile().look, m_bitRate));
}

bool ScreenServer::openLiveEncoder()
{
    m_encoder = std::make_unique<VideoEncoder>();
    m_encoder->setLook(m_phone->profile().look);
    QString error;
    if (!m_encoder->open(streamSize(), qMax(1, qRound(m_framesPerSecond)), m_bitRate, &error)) {
        fail(error);
        return false;
    }
    return writePacket(kConfigFlag, m_encoder->configData());
}

void ScreenServer::useLoop(const EncodedLoopPointer &loop)
{
    if (m_stopped || !loop || loop->size != streamSize()) {
        return; // a later turn asked for another size meanwhile
    }
    if (!loop->isValid()) {
        fail(loop->error);
        return;
    }
    m_loop = loop;
    m_loopPosition = 0;
    if (!writePacket(kConfigFlag, m_loop->config)) {
        return;
    }
    startPacing();
}

void ScreenServer::startPacing()
{
    if (!m_frameTimer.isActive()) {
        m_nextFrameDueUs = m_clock.nsecsElapsed() / 1000;
        // The timer may tick a little early; the schedule keeps the rate.
        m_frameTimer.start(int(qMax<qint64>(1, m_frameIntervalUs / 1000)));
    }
    produceFrame();
}

void ScreenServer::setRotated(bool rotated)
{
    if (rotated == m_rotated) {
        return;
    }
    m_rotated = rotated;
    if (m_stopped || !m_streaming) {
        return; // the header, sent later, already carries the turned size
    }
    const QSize size = streamSize();
    logEvent(QStringLiteral("rotated"),
             {{QStringLiteral("rotated"), rotated},
              {QStringLiteral("width"), size.width()},
              {QStringLiteral("height"), size.height()}});
    beginSize();
}

void ScreenServer::produceFrame()
{
    if (m_stopped || m_silent || !m_video || (!m_encoder && !m_loop)) {
        return;
    }
    // Every picture has its due time, one interval after the one before: a late tick sends
    // what fell due meanwhile, up to a few pictures, so that the rate holds on a busy machine.
    const qint64 intervalUs = m_frameIntervalUs;
    const qint64 nowUs = m_clock.nsecsElapsed() / 1000;
    for (int sent = 0; sent < kMaxPicturesPerTick && m_nextFrameDueUs <= nowUs + kDueSlackMs * 1000;
         ++sent) {
        if (m_video->pendingBytes() > kMaxPendingVideoBytes) {
            // The host does not keep up: the stream pauses, and what falls due meanwhile is
            // never sent (a loop picture is never left out, the next one refers to it).
            ++m_framesSkipped;
            m_nextFrameDueUs = nowUs + intervalUs;
            return;
        }
        const qint64 ptsUs = m_clock.nsecsElapsed() / 1000;
        if (m_frameNumber == 0) {
            logEvent(QStringLiteral("first picture"));
        }
        const bool ok =
            m_phone->profile().liveStream ? produceLiveFrame(ptsUs) : produceLoopFrame(ptsUs);
        if (!ok) {
            return;
        }
        m_nextFrameDueUs += intervalUs;
    }
    if (m_nextFrameDueUs + intervalUs <= nowUs) {
        m_nextFrameDueUs = nowUs; // too far behind: that much is not made up
    }
}

bool ScreenServer::produceLiveFrame(qint64 ptsUs)
{
    FramePatternCode code;
    code.frameNumber = m_frameNumber;
    code.sendTimeMs = QDateTime::currentMSecsSinceEpoch();
    QVector<VideoEncoder::Packet> packets;
    QString error;
    if (!m_encoder->encode(code, ptsUs, &packets, &error)) {
        fail(error);
        return false;
    }
    ++m_frameNumber;
    for (const VideoEncoder::Packet &packet : qAsConst(packets)) {
        const quint64 word = (static_cast<quint64>(ptsUs) & kPtsMask) | (packet.key ? kKeyFlag : 0);
        if (!writePacket(word, packet.data)) {
            return false;
        }
    }
    return true;
}

bool ScreenServer::produceLoopFrame(qint64 ptsUs)
{
    const VideoEncoder::Packet &packet = m_loop->packets.at(m_loopPosition);
    m_loopPosition = (m_loopPosition + 1) % m_loop->packets.size();
    ++m_frameNumber;
    const quint64 word = (static_cast<quint64>(ptsUs) & kPtsMask) | (packet.key ? kKeyFlag : 0);
    return writePacket(word, packet.data);
}

bool ScreenServer::writePacket(quint64 flagsAndPts, const QByteArray &payload)
{
    const FaultSwitches &faults = m_phone->faults();
    if (faults.closeVideoAfterPackets >= 0 && m_packetsSent >= faults.closeVideoAfterPackets) {
        closeVideo(QStringLiteral("fault close_video_after"));
        return false;
    }
    if (faults.zeroLengthPacketAfter >= 0 && m_packetsSent == faults.zeroLengthPacketAfter
        && !m_zeroLengthSent) {
        m_zeroLengthSent = true;
        m_video->write(frameHeader(flagsAndPts & kPtsMask, 0));
        ++m_packetsSent;
        logEvent(QStringLiteral("zero-length packet sent"));
    }
    const auto length = static_cast<quint32>(payload.size());
    if (faults.cutPacketAfterPackets >= 0 && m_packetsSent == faults.cutPacketAfterPackets) {
        m_video->write(frameHeader(flagsAndPts, length) + payload.left(payload.size() / 2));
        closeVideo(QStringLiteral("fault cut_packet_after"));
        return false;
    }
    if (faults.oversizedPacketAfter >= 0 && m_packetsSent == faults.oversizedPacketAfter) {
        m_video->write(frameHeader(flagsAndPts, faults.oversizedPacketLength) + payload);
        m_silent = true;
        m_frameTimer.stop();
        logEvent(QStringLiteral("oversized packet sent"),
                 {{QStringLiteral("length"), static_cast<qint64>(faults.oversizedPacketLength)}});
        return false;
    }
    m_video->write(frameHeader(flagsAndPts, length) + payload);
    ++m_packetsSent;
    return true;
}

void ScreenServer::closeVideo(const QString &reason)
{
    stop(reason, 1);
}

void ScreenServer::stop(const QString &reason, int status)
{
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    m_running = false;
    m_frameTimer.stop();
    m_phone->stopListening(QStringLiteral("localabstract:") + m_socketName, this);
    if (m_video) {
        m_video->close();
    }
    if (m_controlChannel) {
        m_controlChannel->close();
    }
    if (m_audioChannel) {
        m_audioChannel->close();
    }
    logEvent(QStringLiteral("stopped"),
             {{QStringLiteral("reason"), reason},
              {QStringLiteral("status"), status},
              {QStringLiteral("packets"), m_packetsSent},
              {QStringLiteral("frames"), static_cast<qint64>(m_frameNumber)},
              {QStringLiteral("framesSkipped"), m_framesSkipped}});
    Q_EMIT finished(status);
}

bool ScreenServer::sendDeviceMessage(const QByteArray &message, int splitDelayMs)
{
    if (m_stopped || !m_controlChannel || !m_controlChannel->isOpen()) {
        return false;
    }
    if (splitDelayMs <= 0) {
        m_controlChannel->write(message);
        return true;
    }
    const int half = message.size() / 2;
    m_controlChannel->write(message.left(half));
    const QByteArray rest = message.mid(half);
    QPointer<AdbChannel> channel = m_controlChannel;
    QTimer::singleShot(splitDelayMs, this, [channel, rest] {
        if (channel) {
            channel->write(rest);
        }
    });
    return true;
}

void ScreenServer::onControlData(const QByteArray &bytes)
{
    if (m_controlBroken) {
        return;
    }
    m_controlBuffer.append(bytes);
    for (;;) {
        int size = 0;
        QJsonObject message;
        const ControlMessages::Status status =
            ControlMessages::parse(m_controlBuffer, &size, &message);
        if (status == ControlMessages::Status::NeedMore) {
            return;
        }
        if (status == ControlMessages::Status::Invalid) {
            message.insert(QStringLiteral("invalid"), true);
            m_phone->state().appendLog(QStringLiteral("control.log"), message);
            logEvent(QStringLiteral("control stream broken"));
            m_controlBroken = true;
            m_controlBuffer.clear();
            return;
        }
        m_controlBuffer.remove(0, size);
        m_phone->state().appendLog(QStringLiteral("control.log"), message);
        const QString type = message.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("get_clipboard") && m_controlChannel) {
            m_controlChannel->write(
                ControlMessages::clipboardMessage(m_phone->state().clipboard()));
        } else if (type == QLatin1String("set_clipboard")) {
            m_phone->state().setClipboard(message.value(QStringLiteral("text")).toString());
            const auto sequence =
                static_cast<quint64>(message.value(QStringLiteral("sequence")).toDouble());
            if (sequence != 0 && m_controlChannel) {
                m_controlChannel->write(ControlMessages::clipboardAckMessage(sequence));
            }
        }
    }
}

} // namespace fakephone
