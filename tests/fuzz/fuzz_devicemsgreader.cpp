// The phone's device messages on the control socket, arriving in pieces.
#include "core/control/devicemsg.h"
#include "core/server/devicemsgreader.h"
#include "fuzzsupport.h"

#include <QIODevice>

namespace {

// A sequential device that holds the bytes "received" so far, like a socket's buffer.
class PieceDevice : public QIODevice
{
public:
    PieceDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return held.size() + QIODevice::bytesAvailable(); }
    void receive(const QByteArray &piece) { held += piece; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = qMin<qint64>(max, held.size());
        // QIODevice::skip() reads without a buffer.
        if (out)
            memcpy(out, held.constData(), size_t(n));
        held.remove(0, int(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray held;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PieceDevice device;
    lmc::DeviceMsgReader reader;
    fuzz::feedInPieces(data, size, [&](const QByteArray &piece) {
        device.receive(piece);
        reader.readAvailable(&device, [](lmc::DeviceMsg *message) {
            QString text;
            message->getClipboardText(text);
            delete message;
        });
    });
    return 0;
}
