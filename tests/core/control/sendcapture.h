#pragma once

#include "core/control/controller.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>

// Collects what a controller hands to its send callback, with the time each chunk was sent.
struct SendCapture
{
    QList<QByteArray> chunks;
    QList<qint64> sentAtMs;
    QElapsedTimer clock;

    SendCapture() { clock.start(); }

    lmc::Controller::SendCallback callback()
    {
        return [this](const QByteArray &bytes) {
            chunks.append(bytes);
            sentAtMs.append(clock.elapsed());
            return qint64(bytes.size());
        };
    }

    // Delivers every posted control message and returns what was sent since the last take.
    QList<QByteArray> take()
    {
        QCoreApplication::sendPostedEvents();
        QList<QByteArray> taken;
        taken.swap(chunks);
        sentAtMs.clear();
        return taken;
    }
};

// Bytes from spaced hex, such as "00 01 0000000A".
inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// The hex of every chunk, chunks separated by '|', for readable comparisons.
inline QString hexChunks(const QList<QByteArray> &chunks)
{
    QByteArrayList parts;
    for (const QByteArray &chunk : chunks)
        parts.append(chunk.toHex());
    return QString::fromLatin1(parts.join('|'));
}

// Expected chunks written as hex with spaces between fields and '|' between chunks.
inline QString expectedChunks(const QString &spaced)
{
    return QString(spaced).remove(QLatin1Char(' ')).toLower();
}
