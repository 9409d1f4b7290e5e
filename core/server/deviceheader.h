#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <atomic>

namespace lmc {

class VideoSocket;

// The 76 bytes the phone sends first on the video socket (big-endian integers):
//   0..63   device name, UTF-8, NUL-padded; byte 63 is forced to 0, so at most 63 bytes count
//   64..67  codec id; ignored, the stream is always taken as H.264
//   68..71  video width in pixels
//   72..75  video height in pixels
struct DeviceHeader
{
    static constexpr int kSize = 76;
    static constexpr int kNameBytes = 64;
    static constexpr int kWidthOffset = 68;
    static constexpr int kHeightOffset = 72;
    // A header that took longer than this to arrive is refused, whatever was read.
    static constexpr int kReadLimitMs = 3000;
    // How long the read itself may wait: one wait slice beyond the limit, after which the
    // outcome can only be a refusal anyway.
    static constexpr int kReadWaitMs = kReadLimitMs + 100;

    QString deviceName;
    QSize frameSize;

    // Decodes exactly kSize bytes; false for any other length.
    static bool parse(const QByteArray &bytes, DeviceHeader &header);

    // Reads and decodes the header from the socket on the calling (non-GUI) thread. Logs
    // "readInfo timeout" when the read took more than kReadLimitMs and "Could not retrieve
    // device information" when the bytes did not come; both return false.
    static bool read(VideoSocket *socket, const std::atomic<bool> *stop, DeviceHeader &header);
};

} // namespace lmc
