// The listing of `adb mdns services`.
#include "discovery/adbmdnsdiscovery.h"
#include "fuzzsupport.h"

#include <QSet>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto entries =
        AdbMdnsDiscovery::parseServices(QString::fromUtf8(fuzz::bytes(data, size)));
    QSet<WifiEndpoint> seen;
    for (const AdbMdnsDiscovery::Entry &entry : entries) {
        // Every endpoint once, never the zero address or port 0.
        if (entry.endpoint.ipv4 == 0 || entry.endpoint.port == 0 || seen.contains(entry.endpoint))
            __builtin_trap();
        seen.insert(entry.endpoint);
    }
    return 0;
}
