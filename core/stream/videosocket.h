#pragma once

#include <QTcpSocket>

#include <atomic>

namespace lmc {

// The socket that carries the phone's device header and then its framed video stream. Besides
// being a plain TCP socket it offers a blocking receive for the thread that reads the stream.
class VideoSocket : public QTcpSocket
{
    Q_OBJECT
public:
    // How long one wait for more bytes lasts before the stop conditions are looked at again.
    static constexpr int waitSliceMs = 100;

    explicit VideoSocket(QObject *parent = nullptr);

    // Blocks until exactly `length` bytes are buffered and reads them into `buffer`; returns
    // `length`. Returns 0 without reading when the buffer is null, when called on the
    // application's GUI thread, when the calling thread is asked to stop or `stop` (may be
    // null) is set, or when the connection breaks first. A wait that ends only by its time-out
    // emits readIdle() and goes on waiting. A timeoutMs of 0 or more also gives up (0, nothing
    // read) once that long has passed without the whole length; a negative one never does.
    qint64 recvData(uchar *buffer, int length, const std::atomic<bool> *stop, int timeoutMs = -1);

signals:
    // No data came during one wait slice; emitted on the reading thread.
    void readIdle();
};

} // namespace lmc
