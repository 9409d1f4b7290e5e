#pragma once

#include "core/session/sessionoptions.h"

#include <QString>
#include <QtGlobal>

// The settings one cast start reads: the start-up options of the mirroring core and the user's
// options, as the application's settings hold them when the connect runs.
struct CastSettings
{
    QString localServerFilePath;
    QString serverDevicePath = QLatin1String(lmc::SessionOptions::kDefaultServerPath);
    int maxSizeIndex = 2;
    quint32 bitRate = lmc::SessionOptions::kDefaultBitRate;
    int maxFps = 0;
    bool reverseConnect = true;
    int lockDirectionIndex = 0;
    bool keepAlive = false;
    QString serverVersion = QLatin1String(lmc::SessionOptions::kDefaultServerVersion);
    QString logLevel = QLatin1String(lmc::SessionOptions::kDefaultLogLevel);
    QString codecOptions;
    QString codecName;
    QString recordPath;
    bool recordScreen = false;
    QString pushFilePath = QStringLiteral("/sdcard/");
    int renderExpiredFrames = 0;
};

// The longest video side for a size index: 640, 720, 1080, 1280, 1920, then 0 (no limit); the
// index is clamped to the table.
quint16 castMaxSizeForIndex(int index);

// The largest session id a cast draws; ids run from 1 to this.
constexpr int kMaxCastScid = 9999;
// A session id from 1 to kMaxCastScid for a 32-bit random value.
int castScidFor(quint32 random);

// The options of one cast of the serial. The local port stays the default: the session manager
// gives every session its own.
lmc::SessionOptions castSessionOptions(const CastSettings &settings, const QString &serial,
                                       quint32 random);
