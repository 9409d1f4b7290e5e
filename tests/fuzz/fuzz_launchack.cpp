// The ADB server's acknowledgement of the server launch, in whatever pieces it comes.
#include "core/server/serverlaunch.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    lmc::AcknowledgementScanner scanner;
    bool done = false;
    fuzz::feedInPieces(data, size, [&](const QByteArray &piece) {
        if (!done && scanner.feed(piece) == lmc::AcknowledgementScanner::Result::Acknowledged) {
            done = true;
            (void)scanner.output().size();
        }
    });
    return 0;
}
