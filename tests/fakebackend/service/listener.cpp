#include "tests/fakebackend/service/listener.h"

#include <QFile>
#include <QSslSocket>

Listener::Listener(HttpConnection::Handler handler, QObject *parent)
    : QTcpServer(parent)
    , m_handler(std::move(handler))
{ }

bool Listener::setTls(const QString &certificatePath, const QString &keyPath, QString *error)
{
    QFile certificateFile(certificatePath);
    QFile keyFile(keyPath);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1 or %2").arg(certificatePath, keyPath);
        return false;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateFile.readAll());
    const QByteArray keyBytes = keyFile.readAll();
    QSslKey key(keyBytes, QSsl::Rsa, QSsl::Pem);
    if (key.isNull()) {
        key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
    }
    if (chain.isEmpty() || key.isNull()) {
        *error = QStringLiteral("no PEM certificate in %1 or no PEM key in %2")
                     .arg(certificatePath, keyPath);
        return false;
    }
    m_certificate = chain.first();
    m_key = key;
    return true;
}

bool Listener::listenLoopback(quint16 port, QString *error)
{
    setMaxPendingConnections(maxConnections);
    if (!listen(QHostAddress::LocalHost, port)) {
        *error = errorString();
        return false;
    }
    return true;
}

void Listener::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = isTls() ? new QSslSocket : new QTcpSocket;
    if (!socket->setSocketDescriptor(descriptor) || m_open >= maxConnections) {
        socket->abort();
        delete socket;
        return;
    }
    if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
        tls->setLocalCertificate(m_certificate);
        tls->setPrivateKey(m_key);
        tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->startServerEncryption();
    }
    ++m_open;
    auto *connection = new HttpConnection(socket, m_handler, this);
    connect(connection, &QObject::destroyed, this, [this] { --m_open; });
}
