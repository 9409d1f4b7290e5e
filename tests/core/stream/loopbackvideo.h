#pragma once

// A video socket connected over loopback to a plain socket that plays the phone.

#include "core/stream/videosocket.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

struct LoopbackVideo
{
    QTcpServer listener;
    // Made without parent on the calling thread, as the demuxer wants it.
    std::unique_ptr<lmc::VideoSocket> socket;
    std::unique_ptr<QTcpSocket> phone;

    bool open(int timeoutMs = 5000)
    {
        if (!listener.listen(QHostAddress::LocalHost, 0))
            return false;
        socket = std::make_unique<lmc::VideoSocket>();
        socket->connectToHost(QHostAddress::LocalHost, listener.serverPort());
        if (!socket->waitForConnected(timeoutMs) || !listener.waitForNewConnection(timeoutMs))
            return false;
        phone.reset(listener.nextPendingConnection());
        if (phone)
            phone->setParent(nullptr);
        return phone != nullptr;
    }

    // Hands the socket over to a new owner (the demuxer).
    lmc::VideoSocket *take() { return socket.release(); }
};
