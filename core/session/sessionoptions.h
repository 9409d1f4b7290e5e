#pragma once

#include <QString>
#include <QtGlobal>

namespace lmc {

// The parameters of one mirroring session. The connect routine fills a default-built record
// from the settings, the session manager queues it and the session keeps its own copy; every
// holder copies it by value.
struct SessionOptions
{
    static constexpr quint16 kDefaultLocalPort = 27183;
    static constexpr quint16 kDefaultMaxSize = 720;
    static constexpr quint32 kDefaultBitRate = 2000000;
    static constexpr const char kDefaultServerPath[] = "/data/local/tmp/scrcpy-server.jar";
    static constexpr const char kDefaultServerVersion[] = "2.4";
    static constexpr const char kDefaultLogLevel[] = "debug";

    // The device serial: key of every session map and argument of every adb command.
    QString serial;
    // The server file on the PC that is pushed to the phone.
    QString serverLocalPath;
    // Where the pushed server file lies on the phone; also the class path of the launch.
    QString serverPath = QLatin1String(SessionOptions::kDefaultServerPath);
    // The PC port of the tunnel; replaced for reverse sessions by the manager and the server.
    quint16 localPort = kDefaultLocalPort;
    // Longest side of the video in pixels, 0 = no limit.
    quint16 maxSize = kDefaultMaxSize;
    // Video bit rate in bit/s.
    quint32 bitRate = kDefaultBitRate;
    // Frame-rate cap, 0 = none.
    quint32 maxFps = 0;
    // true: the phone connects back through an adb reverse tunnel; false: adb forward.
    bool reverseConnect = true;
    // Locked video orientation, -1 = not locked.
    int lockVideoOrientation = -1;
    bool stayAwake = false;
    // Passed to the server right after its class name.
    QString serverVersion = QLatin1String(SessionOptions::kDefaultServerVersion);
    QString logLevel = QLatin1String(SessionOptions::kDefaultLogLevel);
    QString codecOptions;
    QString codecName;
    // Names the phone-side socket and is passed to the server; -1 = none.
    int scid = -1;
    // Folder on the PC for screenshots.
    QString recordPath;
    // Stored only; nothing records.
    QString recordFileFormat = QStringLiteral("mp4");
    // Read only by the session's consistency warning; recording is never started.
    bool recordScreen = false;
    // Stored only; file requests carry their own target folder.
    QString pushFilePath = QStringLiteral("/sdcard/");
    // Turn the phone's screen off once connected (only together with display).
    bool screenOffOnStart = false;
    // The session shows video.
    bool display = true;
    // The decoder waits until each decoded picture has been taken.
    bool renderExpiredFrames = false;
    // Stored only; key-map scripts reach a session through IDevice::setKeyMapScript.
    QString gameScript;
};

// The part of the session options that one start of the device-side server uses.
struct ServerLaunchOptions
{
    static constexpr quint32 kDefaultBitRate = 8000000;

    QString serial;
    QString serverLocalPath;
    QString serverPath = QLatin1String(SessionOptions::kDefaultServerPath);
    quint16 localPort = SessionOptions::kDefaultLocalPort;
    quint16 maxSize = SessionOptions::kDefaultMaxSize;
    // A default-built record differs from SessionOptions here; a session always overwrites it.
    quint32 bitRate = kDefaultBitRate;
    quint32 maxFps = 0;
    bool reverseConnect = true;
    int lockVideoOrientation = -1;
    bool stayAwake = false;
    QString serverVersion = QLatin1String(SessionOptions::kDefaultServerVersion);
    QString logLevel = QLatin1String(SessionOptions::kDefaultLogLevel);
    QString codecOptions;
    QString codecName;
    // Always empty when built from session options.
    QString crop;
    // Always true when built from session options.
    bool control = true;
    int scid = -1;

    // The launch options of a session, field by field, with an empty crop and control on.
    static ServerLaunchOptions fromSessionOptions(const SessionOptions &options);
};

} // namespace lmc
