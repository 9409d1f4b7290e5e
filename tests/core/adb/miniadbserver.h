#pragma once

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

// A small stand-in for the ADB server on an ephemeral loopback port, for the byte-level cases
// of the native client. It runs on a thread of its own with blocking sockets, answers
// "host:transport..." and "shell:..." requests, tunnel requests and the sync service, and
// records every request
// and sync frame it saw as text ("host:transport:R58M1", "SEND /sdcard/a,420", "DATA 65536",
// "DONE", "QUIT", "shell:rm ...", "closed").
class MiniAdbServer
{
public:
    enum class DoneReply { Okay, Fail, OtherWord, Close };

    struct Script
    {
        QByteArray transportFailure; // non-empty: transport requests get FAIL with this text
        DoneReply doneReply = DoneReply::Okay;
        QByteArray doneFailure = "remote couldn't create file: Read-only file system";
        // Output of a shell command; the default echoes nothing.
        std::function<QByteArray(const QString &command)> shell;
        // The answer to a tunnel request ("host-serial:...:forward:...", "reverse:..."); the
        // default confirms it ("OKAYOKAY").
        std::function<QByteArray(const QString &request)> tunnel;
        // How long a tunnel request waits for its answer.
        int tunnelDelayMs = 0;
    };

    // listenPort 0: a port the system chooses.
    explicit MiniAdbServer(Script script, quint16 listenPort = 0)
        : script(std::move(script))
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        worker = std::thread([this, &listening, listenPort] { serve(listening, listenPort); });
        serverPort = port.get();
    }

    ~MiniAdbServer()
    {
        stopping = true;
        worker.join();
    }

    quint16 port() const { return serverPort; }
    QStringList events() const
    {
        QMutexLocker lock(&mutex);
        return log;
    }
    QByteArray received() const
    {
        QMutexLocker lock(&mutex);
        return fileBytes;
    }
    int connections() const { return connectionCount; }

private:
    static constexpr int pollMs = 50;
    static constexpr int readTimeoutMs = 60000;

    void record(const QString &event)
    {
        QMutexLocker lock(&mutex);
        log << event;
    }

    void serve(std::promise<quint16> &listening, quint16 listenPort)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, listenPort);
        listening.set_value(server.serverPort());
        while (!stopping) {
            if (!server.waitForNewConnection(pollMs))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            ++connectionCount;
            handle(*socket);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(1000);
            delete socket;
        }
    }

    // Reads exactly n bytes; false when the peer went away or stopped talking.
    bool readBytes(QTcpSocket &socket, int n, QByteArray *out)
    {
        out->clear();
        while (out->size() < n) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(readTimeoutMs))
                return false;
            *out += socket.read(n - out->size());
        }
        return true;
    }

    void send(QTcpSocket &socket, const QByteArray &bytes)
    {
        socket.write(bytes);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(readTimeoutMs)) { }
    }

    static QByteArray fail(const QByteArray &message)
    {
        return "FAIL" + QByteArray::number(message.size(), 16).rightJustified(4, '0') + message;
    }

    static QByteArray syncWord(const char *id, quint32 number)
    {
        QByteArray frame(id, 4);
        frame.resize(8);
        qToLittleEndian<quint32>(number, frame.data() + 4);
        return frame;
    }

    void handle(QTcpSocket &socket)
    {
        QByteArray bytes;
        while (readBytes(socket, 4, &bytes)) {
            bool ok = false;
            const int length = bytes.toInt(&ok, 16);
            QByteArray request;
            if (!ok || !readBytes(socket, length, &request))
                return;
            const QString text = QString::fromUtf8(request);
            record(text);
            if (text.startsWith("host:transport")) {
                if (!script.transportFailure.isEmpty()) {
                    send(socket, fail(script.transportFailure));
                    return;
                }
                send(socket, "OKAY");
            } else if (text.startsWith("shell:")) {
                send(socket, "OKAY");
                if (script.shell)
                    send(socket, script.shell(text.mid(6)));
                return;
            } else if (text.startsWith("host-serial:") || text.startsWith("host:forward:")
                       || text.startsWith("host:killforward:") || text.startsWith("reverse:")) {
                record("tunnel held");
                if (script.tunnelDelayMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(script.tunnelDelayMs));
                send(socket, script.tunnel ? script.tunnel(text) : QByteArray("OKAYOKAY"));
                return;
            } else if (text == "sync:") {
                send(socket, "OKAY");
                sync(socket);
                return;
            } else {
                send(socket, fail("unknown host service"));
                return;
            }
        }
    }

    void sync(QTcpSocket &socket)
    {
        QByteArray header;
        while (readBytes(socket, 8, &header)) {
            const QByteArray id = header.left(4);
            const quint32 number = qFromLittleEndian<quint32>(header.constData() + 4);
            QByteArray payload;
            if (id == "SEND" || id == "DATA") {
                if (!readBytes(socket, int(number), &payload))
                    break;
            }
            if (id == "SEND") {
                record("SEND " + QString::fromUtf8(payload));
            } else if (id == "DATA") {
                record(QStringLiteral("DATA %1").arg(number));
                QMutexLocker lock(&mutex);
                fileBytes += payload;
            } else if (id == "DONE") {
                record("DONE");
                if (!answerDone(socket))
                    return;
            } else if (id == "QUIT") {
                record("QUIT");
                return;
            } else {
                record("unexpected " + QString::fromLatin1(id));
                return;
            }
        }
        record("closed");
    }

    // False when the connection is to be dropped at once.
    bool answerDone(QTcpSocket &socket)
    {
        switch (script.doneReply) {
        case DoneReply::Okay:
            send(socket, syncWord("OKAY", 0));
            return true;
        case DoneReply::Fail:
            send(socket, syncWord("FAIL", quint32(script.doneFailure.size())) + script.doneFailure);
            return true;
        case DoneReply::OtherWord:
            send(socket, syncWord("WHAT", 0));
            return true;
        case DoneReply::Close:
            socket.abort();
            return false;
        }
        return true;
    }

    Script script;
    std::thread worker;
    quint16 serverPort = 0;
    std::atomic<bool> stopping {false};
    std::atomic<int> connectionCount {0};
    mutable QMutex mutex;
    QStringList log;
    QByteArray fileBytes;
};
