#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// One HTTP/1.1 request as read from the wire. Header names are kept as sent, in order.
struct HttpRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray path; // the target before "?"
    QByteArray query; // the target after "?", without it
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of the name (ignoring case), and whether there is one.
    QByteArray header(const QByteArray &name, bool *present = nullptr) const;
};

// What to do with a request: answer (after an optional delay), never answer, or drop the
// connection without answering.
struct HttpReply
{
    enum class Action { Answer, Hang, Close };

    Action action = Action::Answer;
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers, such as Location
    int delayMs = 0;
    int trickleMs = 0; // > 0: the body goes out in trickleChunks pieces spread over this long
};

// One client connection: reads requests with bounded header and body sizes, hands each to the
// handler and writes the replies in order. Keep-alive unless the client asks to close; a request
// that cannot be read gets 400 (or 413 when too large) and the connection closes. The object
// deletes itself when the socket closes, so a client that aborts mid-way leaves nothing behind.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;

    static constexpr int maxHeaderBytes = 16 * 1024;
    static constexpr int maxBodyBytes = 1024 * 1024;
    static constexpr int idleTimeoutMs = 120 * 1000;
    static constexpr int trickleChunks = 10;

    // Takes the socket (already connected, or a TLS socket whose handshake runs).
    HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent = nullptr);

private:
    void readMore();
    bool parseHead(int headEnd);
    void finishRequest();
    void sendReply(const HttpReply &reply, bool closeAfter);
    void trickle(QByteArray rest, int chunkBytes, int pauseMs, bool closeAfter);
    void finishReply(bool closeAfter);
    void writeError(int status, const QByteArray &message);
    void closeNow();

    QTcpSocket *m_socket;
    Handler m_handler;
    QTimer m_idle;
    QByteArray m_buffer;
    HttpRequest m_current;
    qint64 m_bodyLength = -1; // -1: reading the head
    bool m_busy = false; // a reply is delayed or the connection hangs
    bool m_closing = false;
};

// The reason phrase of a status, for the status line.
QByteArray httpReasonPhrase(int status);
