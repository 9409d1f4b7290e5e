#include "core/server/deviceheader.h"

#include "core/stream/videosocket.h"

#include <QElapsedTimer>
#include <QtDebug>
#include <QtEndian>

#include <limits>

namespace lmc {

bool DeviceHeader::parse(const QByteArray &bytes, DeviceHeader &header)
{
    if (bytes.size() != kSize)
        return false;
    const char *data = bytes.constData();
    const int nameLength = int(qstrnlen(data, kNameBytes - 1));
    header.deviceName = QString::fromUtf8(data, nameLength);
    const quint32 width = qFromBigEndian<quint32>(data + kWidthOffset);
    const quint32 height = qFromBigEndian<quint32>(data + kHeightOffset);
    // QSize holds ints; a value beyond that range is no real screen.
    header.frameSize = QSize(int(qMin<quint32>(width, std::numeric_limits<int>::max())),
                             int(qMin<quint32>(height, std::numeric_limits<int>::max())));
    return true;
}

bool DeviceHeader::read(VideoSocket *socket, const std::atomic<bool> *stop, DeviceHeader &header)
{
    if (!socket)
        return false;
    QByteArray bytes(kSize, Qt::Uninitialized);
    QElapsedTimer clock;
    clock.start();
    const qint64 got =
        socket->recvData(reinterpret_cast<uchar *>(bytes.data()), kSize, stop, kReadWaitMs);
    if (clock.elapsed() > kReadLimitMs) {
        qInfo("readInfo timeout");
        return false;
    }
    if (got < kSize) {
        qInfo("Could not retrieve device information");
        return false;
    }
    return parse(bytes, header);
}

} // namespace lmc
