#pragma once

// Drives one lmc::Server the way a session does: the server lives on a thread of its own, the
// start is requested from the test's thread, a failed start is stopped (stop flag, then
// close_signals), and the end deletes the server on its thread and lets the thread finish.

#include "core/stream/demuxer.h"
#include "core/server/server.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QThread>

#include <memory>

class ServerRun : public QObject
{
public:
    ServerRun()
        : server(new lmc::Server)
        , thread(new QThread)
        , started(server, &lmc::Server::serverStarted)
    {
        server->moveToThread(thread.get());
        connect(
            server, &lmc::Server::serverStarted, this,
            [this](bool success, const QString &, QSize) {
                resultMs = QDateTime::currentMSecsSinceEpoch();
                if (!success)
                    stop();
            },
            Qt::QueuedConnection);
        thread->start();
    }

    ~ServerRun() override { finish(); }

    bool start(const lmc::ServerLaunchOptions &options) { return server->start(options, nullptr); }

    // What the session does on a failed start and on disconnect.
    void stop()
    {
        if (!server)
            return;
        server->requestStop();
        emit server->close_signals();
    }

    // Hands the video socket to a demuxer on the server thread, as the session does.
    void startDemuxer(lmc::Demuxer *demuxer, QSize size)
    {
        QMetaObject::invokeMethod(server, [server = server.data(), demuxer, size] {
            server->startDemuxer(demuxer, size);
        });
    }

    // Stops the server, deletes it on its thread and waits for the thread to end.
    bool finish(int timeoutMs = 10000)
    {
        if (server) {
            stop();
            connect(server, &QObject::destroyed, thread.get(), &QThread::quit,
                    Qt::DirectConnection);
            QMetaObject::invokeMethod(server, &QObject::deleteLater, Qt::QueuedConnection);
        }
        const bool ended = thread->wait(ulong(timeoutMs));
        return ended;
    }

    bool succeeded() const { return started.size() == 1 && started.at(0).at(0).toBool(); }
    QString deviceName() const
    {
        return started.isEmpty() ? QString() : started.at(0).at(1).toString();
    }
    QSize frameSize() const { return started.isEmpty() ? QSize() : started.at(0).at(2).toSize(); }

    QPointer<lmc::Server> server;
    std::unique_ptr<QThread> thread;
    QSignalSpy started;
    qint64 resultMs = 0;
};
