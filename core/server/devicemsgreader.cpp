#include "core/server/devicemsgreader.h"

#include "core/control/devicemsg.h"

#include <QIODevice>
#include <QtDebug>

namespace lmc {

int DeviceMsgReader::readAvailable(QIODevice *device, const Deliver &deliver)
{
    if (!device)
        return 0;
    int delivered = 0;
    while (device->bytesAvailable() > 0) {
        const QByteArray bytes = device->peek(device->bytesAvailable());
        auto *message = new DeviceMsg;
        const qint32 used = message->deserialize(bytes);
        if (used > 0) {
            device->skip(used);
            ++delivered;
            if (deliver)
                deliver(message);
            else
                delete message;
            continue;
        }
        delete message;
        if (used < 0) {
            dropped += bytes.size();
            device->skip(bytes.size());
            qWarning("Dropped %d bytes of device messages that cannot be parsed", bytes.size());
        }
        break;
    }
    return delivered;
}

} // namespace lmc
