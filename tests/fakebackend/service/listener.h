#pragma once

#include "tests/fakebackend/service/httpconnection.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// A listener on 127.0.0.1 only. Plain by default; with a certificate and key every accepted
// connection runs the TLS server handshake first. Bounded number of open connections.
class Listener : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int maxConnections = 256;

    explicit Listener(HttpConnection::Handler handler, QObject *parent = nullptr);

    // Loads the PEM certificate and key; false with an error text when either is unusable.
    bool setTls(const QString &certificatePath, const QString &keyPath, QString *error);
    bool isTls() const { return !m_certificate.isNull(); }

    bool listenLoopback(quint16 port, QString *error);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    HttpConnection::Handler m_handler;
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_open = 0;
};
