#pragma once

// Shared set-up of the fuzz targets: the product logs every rejected input, which would drown
// the fuzzer's own output and slow every run, so messages are dropped.

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline void silenceMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// Cuts an input into the pieces a socket might deliver: the first byte of every piece gives its
// length (1..256), so one input stands for both the bytes and how the reads split them.
template<typename Sink> void feedInPieces(const uint8_t *data, size_t size, Sink &&sink)
{
    size_t at = 0;
    while (at < size) {
        const size_t length = size_t(data[at]) + 1;
        ++at;
        const size_t take = qMin(length, size - at);
        sink(QByteArray(reinterpret_cast<const char *>(data + at), int(take)));
        at += take;
    }
}

} // namespace fuzz

#include <QDir>
#include <QFile>
#include <QString>
#include <unistd.h>

namespace fuzz {

// A scratch folder for the readers that take a file: each input is written to one file in it
// and everything is removed again after the run (a damaged file is moved aside by the product,
// which would otherwise pile up).
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        path = QStringLiteral("%1/vantu-fuzz-%2").arg(base).arg(qint64(getpid()));
        QDir().mkpath(path);
    }
    ~ScratchFolder() { QDir(path).removeRecursively(); }

    QString write(const QString &name, const uint8_t *data, size_t size) const
    {
        const QString file = path + QLatin1Char('/') + name;
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(reinterpret_cast<const char *>(data), qint64(size));
        return file;
    }
    void clear() const
    {
        QDir dir(path);
        for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
            dir.remove(entry);
    }

    QString path;
};

} // namespace fuzz
