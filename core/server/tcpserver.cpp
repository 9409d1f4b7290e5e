#include "core/server/tcpserver.h"

#include "core/stream/videosocket.h"

#include <QtDebug>

namespace lmc {

TcpServer::TcpServer(QObject *parent)
    : QTcpServer(parent)
{ }

void TcpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nextIsVideo ? new VideoSocket : new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        qWarning() << "Could not take an incoming connection:" << socket->errorString();
        delete socket;
        return;
    }
    nextIsVideo = false;
    // QTcpServer emits newConnection() once this returns.
    addPendingConnection(socket);
}

} // namespace lmc
