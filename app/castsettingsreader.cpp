#include "app/castsettingsreader.h"

#include "app/config.h"

#include <QtGlobal>

CastSettings castSettingsFrom(Config *config)
{
    CastSettings settings;
    const UserOptions user = config->userOptions();
    settings.localServerFilePath = Config::localServerFilePath();
    settings.serverDevicePath = config->serverDevicePath();
    settings.maxSizeIndex = user.maxSizeIndex;
    settings.bitRate = user.bitRate;
    settings.maxFps = qMax(0, config->maxFps());
    settings.reverseConnect = user.reverseConnect;
    settings.lockDirectionIndex = user.lockOrientationIndex;
    settings.keepAlive = user.keepAlive;
    settings.serverVersion = config->serverVersion();
    settings.logLevel = config->logLevel();
    settings.codecOptions = config->codecOptions();
    settings.codecName = config->codecName();
    settings.recordPath = user.recordPath.trimmed();
    settings.recordScreen = user.recordScreen;
    settings.pushFilePath = config->pushFilePath();
    settings.renderExpiredFrames = config->renderExpiredFrames();
    return settings;
}
