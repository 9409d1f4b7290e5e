#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;

namespace lmc {

class DeviceMsg;

// Cuts the phone's device messages out of the bytes buffered on a control socket. Each complete
// message is consumed and handed to the callback, which takes ownership. An incomplete message
// stays buffered until more bytes come. Bytes that cannot be parsed (an unknown message type or
// an impossible length) are dropped with everything buffered behind them, since the stream has
// no markers to find the next message by; reading goes on with the bytes that arrive later.
class DeviceMsgReader
{
public:
    using Deliver = std::function<void(DeviceMsg *message)>;

    // Reads what the device holds now; returns the number of messages delivered.
    int readAvailable(QIODevice *device, const Deliver &deliver);

    // Bytes dropped so far because they could not be parsed.
    qint64 droppedBytes() const { return dropped; }

private:
    qint64 dropped = 0;
};

} // namespace lmc
