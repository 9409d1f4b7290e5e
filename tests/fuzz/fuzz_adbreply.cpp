// The ADB server's smart-socket status replies and the sync service's answer to DONE.
#include "core/adb/adbreply.h"
#include "fuzzsupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reply kind, the rest is what the server sent.
    QByteArray input = fuzz::bytes(data + 1, size - 1);
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    QString text;
    if (data[0] & 1) {
        lmc::AdbReply::readDoneReply(&buffer, 0, &text);
    } else {
        // A request sequence reads one status after the other until one fails.
        while (lmc::AdbReply::readStatus(&buffer, &text)) { }
    }
    return 0;
}
