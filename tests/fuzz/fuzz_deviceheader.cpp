// The 76-byte device header that opens a phone's video stream.
#include "core/server/deviceheader.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    lmc::DeviceHeader header;
    lmc::DeviceHeader::parse(input, header);
    // A header of the right length cut from any input.
    if (input.size() >= lmc::DeviceHeader::kSize) {
        lmc::DeviceHeader cut;
        if (lmc::DeviceHeader::parse(input.left(lmc::DeviceHeader::kSize), cut))
            (void)cut.deviceName.size();
    }
    return 0;
}
