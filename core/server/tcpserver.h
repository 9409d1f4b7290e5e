#pragma once

#include <QTcpServer>

namespace lmc {

// The listener of one reverse-tunnel start. The phone opens two connections in a fixed order:
// the first becomes a VideoSocket (device header, then the video stream), every later one a
// plain QTcpSocket (the control channel). The accepted sockets have no parent, so their new
// owner can move them to another thread. A listener serves a single start.
class TcpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit TcpServer(QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    bool nextIsVideo = true;
};

} // namespace lmc
