// What the adb connect verifier reads: `adb devices -l` listings and `adb connect` output.
#include "discovery/adbconnectexecutor.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is the exit code of adb connect; the rest is read both ways, as UTF-8.
    const QString text = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    const auto listed = AdbConnectExecutor::parseDeviceList(text);
    for (auto it = listed.constBegin(); it != listed.constEnd(); ++it) {
        if (it.key().ipv4 == 0 || it.key().port == 0)
            __builtin_trap();
    }
    AdbConnectExecutor::judgeConnectOutput(text, int(data[0]) - 1, WifiEndpoint {0x0A000001, 5555});
    return 0;
}
