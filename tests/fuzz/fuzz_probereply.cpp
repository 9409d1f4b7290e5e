// The first bytes an endpoint answers to the scan's ADB CONNECT message, as they grow.
#include "discovery/tcpprobeexecutor.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The probe peeks at what has arrived so far, at most its read buffer, after every read.
    QByteArray seen;
    bool decided = false;
    fuzz::feedInPieces(data, size, [&](const QByteArray &piece) {
        if (decided || seen.size() >= TcpProbeExecutor::kReadBufferBytes)
            return;
        seen.append(piece.left(TcpProbeExecutor::kReadBufferBytes - seen.size()));
        decided = TcpProbeExecutor::classify(seen) != TcpProbeExecutor::Reply::Incomplete;
    });
    return 0;
}
