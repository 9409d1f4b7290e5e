#include "core/control/byteorder.h"

#include <QIODevice>

namespace lmc {

namespace {

void writeBigEndian(QIODevice *device, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        device->putChar(char((value >> (8 * i)) & 0xFF));
}

} // namespace

quint32 readBigEndian32(QIODevice *device)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        char byte = 0;
        device->getChar(&byte);
        value = (value << 8) | quint8(byte);
    }
    return value;
}

void writeBigEndian16(QIODevice *device, quint16 value)
{
    writeBigEndian(device, value, 2);
}

void writeBigEndian32(QIODevice *device, quint32 value)
{
    writeBigEndian(device, value, 4);
}

void writeBigEndian64(QIODevice *device, quint64 value)
{
    writeBigEndian(device, value, 8);
}

} // namespace lmc
