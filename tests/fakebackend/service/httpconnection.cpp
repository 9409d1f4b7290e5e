#include "tests/fakebackend/service/httpconnection.h"

#include <QHostAddress>

QByteArray HttpRequest::header(const QByteArray &name, bool *present) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            if (present) {
                *present = true;
            }
            return entry.second;
        }
    }
    if (present) {
        *present = false;
    }
    return {};
}

QByteArray httpReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 302:
        return "Found";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

HttpConnection::HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
{
    m_socket->setParent(this);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, &HttpConnection::closeNow);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readMore);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] {
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            deleteLater();
        }
    });
    m_idle.start();
    readMore();
}

void HttpConnection::readMore()
{
    if (m_closing) {
        m_socket->readAll();
        return;
    }
    m_buffer.append(m_socket->readAll());
    m_idle.start();
    while (!m_busy && !m_closing) {
        if (m_bodyLength < 0) {
            const int headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                if (m_buffer.size() > maxHeaderBytes) {
                    writeError(413, "request head too large");
                }
                return;
            }
            if (headEnd > maxHeaderBytes) {
                writeError(413, "request head too large");
                return;
            }
            if (!parseHead(headEnd)) {
                return;
            }
        }
        if (m_buffer.size() < m_bodyLength) {
            return;
        }
        m_current.body = m_buffer.left(static_cast<int>(m_bodyLength));
        m_buffer.remove(0, static_cast<int>(m_bodyLength));
        m_bodyLength = -1;
        finishRequest();
    }
}

bool HttpConnection::parseHead(int headEnd)
{
    const QByteArray head = m_buffer.left(headEnd);
    m_buffer.remove(0, headEnd + 4);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        writeError(400, "malformed request line");
        return false;
    }
    m_current = HttpRequest();
    m_current.method = requestLine[0];
    m_current.target = requestLine[1];
    const int question = m_current.target.indexOf('?');
    m_current.path = question < 0 ? m_current.target : m_current.target.left(question);
    m_current.query = question < 0 ? QByteArray() : m_current.target.mid(question + 1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            writeError(400, "malformed header line");
            return false;
        }
        m_current.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    bool chunkedPresent = false;
    m_current.header("Transfer-Encoding", &chunkedPresent);
    if (chunkedPresent) {
        writeError(411, "chunked request bodies are not accepted");
        return false;
    }
    bool lengthPresent = false;
    const QByteArray lengthText = m_current.header("Content-Length", &lengthPresent);
    bool numberOk = true;
    const qint64 length = lengthPresent ? lengthText.toLongLong(&numberOk) : 0;
    if (!numberOk || length < 0) {
        writeError(400, "bad Content-Length");
        return false;
    }
    if (length > maxBodyBytes) {
        writeError(413, "request body too large");
        return false;
    }
    m_bodyLength = length;
    return true;
}

void HttpConnection::finishRequest()
{
    const bool closeAfter =
        m_current.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
    const HttpReply reply = m_handler(m_current);
    switch (reply.action) {
    case HttpReply::Action::Hang:
        // Nothing is ever sent; the connection stays until the client closes it.
        m_busy = true;
        m_idle.stop();
        return;
    case HttpReply::Action::Close:
        closeNow();
        return;
    case HttpReply::Action::Answer:
        break;
    }
    if (reply.delayMs <= 0) {
        sendReply(reply, closeAfter);
        return;
    }
    m_busy = true;
    m_idle.stop();
    QTimer::singleShot(reply.delayMs, this, [this, reply, closeAfter] {
        m_busy = false;
        sendReply(reply, closeAfter);
        readMore();
    });
}

void HttpConnection::sendReply(const HttpReply &reply, bool closeAfter)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
        + httpReasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) {
        out += "Content-Type: " + reply.contentType + "\r\n";
    }
    for (const auto &header : reply.headers) {
        out += header.first + ": " + header.second + "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (reply.trickleMs > 0 && !reply.body.isEmpty()) {
        m_socket->write(out);
        const int chunkBytes = qMax(1, (reply.body.size() + trickleChunks - 1) / trickleChunks);
        m_busy = true;
        m_idle.stop();
        trickle(reply.body, chunkBytes, reply.trickleMs / trickleChunks, closeAfter);
        return;
    }
    out += reply.body;
    m_socket->write(out);
    finishReply(closeAfter);
}

void HttpConnection::trickle(QByteArray rest, int chunkBytes, int pauseMs, bool closeAfter)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    m_socket->write(rest.left(chunkBytes));
    rest.remove(0, chunkBytes);
    if (rest.isEmpty()) {
        m_busy = false;
        finishReply(closeAfter);
        readMore();
        return;
    }
    QTimer::singleShot(pauseMs, this, [this, rest, chunkBytes, pauseMs, closeAfter] {
        trickle(rest, chunkBytes, pauseMs, closeAfter);
    });
}

void HttpConnection::finishReply(bool closeAfter)
{
    m_idle.start();
    if (closeAfter) {
        m_closing = true;
        m_socket->disconnectFromHost();
    }
}

void HttpConnection::writeError(int status, const QByteArray &message)
{
    HttpReply reply;
    reply.status = status;
    reply.body = "{\"error\":{\"message\":\"" + message + "\"}}";
    sendReply(reply, true);
}

void HttpConnection::closeNow()
{
    m_closing = true;
    m_socket->abort();
    deleteLater();
}
