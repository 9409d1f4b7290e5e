#include "roster/castsettings.h"

#include <QtGlobal>

#include <array>

quint16 castMaxSizeForIndex(int index)
{
    static constexpr std::array<quint16, 6> sizes {640, 720, 1080, 1280, 1920, 0};
    const int clamped = qBound(0, index, int(sizes.size()) - 1);
    return sizes[size_t(clamped)];
}

int castScidFor(quint32 random)
{
    return 1 + int((quint64(random) * quint64(kMaxCastScid)) >> 32);
}

lmc::SessionOptions castSessionOptions(const CastSettings &settings, const QString &serial,
                                       quint32 random)
{
    lmc::SessionOptions options;
    options.serial = serial;
    options.serverLocalPath = settings.localServerFilePath;
    options.serverPath = settings.serverDevicePath;
    options.maxSize = castMaxSizeForIndex(settings.maxSizeIndex);
    options.bitRate = settings.bitRate;
    options.maxFps = quint32(qMax(0, settings.maxFps));
    options.reverseConnect = settings.reverseConnect;
    options.lockVideoOrientation = settings.lockDirectionIndex - 1;
    options.stayAwake = settings.keepAlive;
    options.serverVersion = settings.serverVersion;
    options.logLevel = settings.logLevel;
    options.codecOptions = settings.codecOptions;
    options.codecName = settings.codecName;
    options.scid = castScidFor(random);
    options.recordPath = settings.recordPath.trimmed();
    options.recordFileFormat = QStringLiteral("mp4");
    options.recordScreen = settings.recordScreen;
    options.pushFilePath = settings.pushFilePath;
    options.renderExpiredFrames = settings.renderExpiredFrames != 0;
    return options;
}
