#include "core/session/sessionoptions.h"

namespace lmc {

ServerLaunchOptions ServerLaunchOptions::fromSessionOptions(const SessionOptions &options)
{
    ServerLaunchOptions launch;
    launch.serial = options.serial;
    launch.serverLocalPath = options.serverLocalPath;
    launch.serverPath = options.serverPath;
    launch.localPort = options.localPort;
    launch.maxSize = options.maxSize;
    launch.bitRate = options.bitRate;
    launch.maxFps = options.maxFps;
    launch.reverseConnect = options.reverseConnect;
    launch.lockVideoOrientation = options.lockVideoOrientation;
    launch.stayAwake = options.stayAwake;
    launch.serverVersion = options.serverVersion;
    launch.logLevel = options.logLevel;
    launch.codecOptions = options.codecOptions;
    launch.codecName = options.codecName;
    launch.crop.clear();
    launch.control = true;
    launch.scid = options.scid;
    return launch;
}

} // namespace lmc
