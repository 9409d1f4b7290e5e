#pragma once

#include <QtGlobal>

class QIODevice;

namespace lmc {

// Big-endian (most significant byte first) fields on a device, one byte at a time.
quint32 readBigEndian32(QIODevice *device);
void writeBigEndian16(QIODevice *device, quint16 value);
void writeBigEndian32(QIODevice *device, quint32 value);
void writeBigEndian64(QIODevice *device, quint64 value);

} // namespace lmc
