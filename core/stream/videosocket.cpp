#include "core/stream/videosocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace lmc {

namespace {
bool stopAsked(const std::atomic<bool> *stop)
{
    if (QThread::currentThread()->isInterruptionRequested())
        return true;
    return stop && stop->load();
}
} // namespace

VideoSocket::VideoSocket(QObject *parent)
    : QTcpSocket(parent)
{ }

qint64 VideoSocket::recvData(uchar *buffer, int length, const std::atomic<bool> *stop,
                             int timeoutMs)
{
    if (!buffer || length < 0)
        return 0;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return 0;

    QElapsedTimer clock;
    clock.start();
    while (bytesAvailable() < length) {
        if (stopAsked(stop))
            return 0;
        int sliceMs = waitSliceMs;
        if (timeoutMs >= 0) {
            const qint64 leftMs = timeoutMs - clock.elapsed();
            if (leftMs <= 0)
                return 0;
            sliceMs = int(qMin<qint64>(sliceMs, leftMs));
        }
        if (waitForReadyRead(sliceMs))
            continue;
        if (state() == QAbstractSocket::ConnectedState
            && error() == QAbstractSocket::SocketTimeoutError) {
            emit readIdle();
            continue;
        }
        return 0;
    }
    if (stopAsked(stop))
        return 0;
    return read(reinterpret_cast<char *>(buffer), length);
}

} // namespace lmc
