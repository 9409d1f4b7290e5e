// A table's row file (JSON). Whatever decodes must encode and decode again to the same rows.
#include "fuzzsupport.h"
#include "widgets/rowfile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const RowFile::Decoded decoded = RowFile::decode(fuzz::bytes(data, size));
    if (!decoded.ok)
        return 0;
    const RowFile::Decoded again = RowFile::decode(RowFile::encode(decoded.rows));
    if (!again.ok || again.rows != decoded.rows)
        __builtin_trap();
    return 0;
}
