// What a phone answers to the roster's property probes (getprop lines, `ip` address output,
// `pm list packages` lines), stored as the roster stores it. Each input is handed to all five
// probes of one phone.
#include "fuzzsupport.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"

namespace {

const QString serial = QStringLiteral("FUZZPHONE01");

struct Roster
{
    fuzz::ScratchFolder scratch;
    DeviceList list {scratch.path + QStringLiteral("/dlist.db")};
    RosterFlags flags;
    DeviceDiscovery discovery {&list, &flags, nullptr};
};

Roster *roster = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    roster = new Roster;
    roster->discovery.addDevice(serial);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString output = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    for (int tag = DeviceDiscovery::ProbeSerialNo; tag <= DeviceDiscovery::ProbePackages; ++tag) {
        const DeviceDiscovery::AdbQuery query {serial, DeviceDiscovery::probeArguments(tag), tag};
        roster->discovery.onAdbQueryResult(query, true, output);
    }
    return 0;
}
