// The framing of the video stream: 12-byte packet headers and their payloads, read as the
// demuxer reads them off the socket.
#include "core/stream/demuxer.h"
#include "fuzzsupport.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t at = 0;
    const lmc::Demuxer::ReadExactly read = [&](uchar *buffer, int length) -> qint64 {
        const size_t take = qMin(size_t(length), size - at);
        if (take > 0)
            std::memcpy(buffer, data + at, take);
        at += take;
        return qint64(take);
    };
    AVPacket *packet = av_packet_alloc();
    while (lmc::Demuxer::readPacket(read, packet)) {
        if (packet->size > 0 && packet->data[packet->size - 1] == 0xff)
            packet->flags ^= AV_PKT_FLAG_KEY; // touch the payload's last byte
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return 0;
}
