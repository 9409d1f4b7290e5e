// adbCmd.db, the command presets in Qt data stream form. Whatever decodes must encode and decode
// again to the same model.
#include "fuzzsupport.h"
#include "widgets/presetfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PresetFile::Decoded decoded = PresetFile::decode(fuzz::bytes(data, size));
    if (!decoded.ok)
        return 0;
    const PresetFile::Decoded again =
        PresetFile::decode(PresetFile::encode(decoded.values, decoded.order));
    if (!again.ok || again.values != decoded.values || again.order != decoded.order)
        __builtin_trap();
    return 0;
}
