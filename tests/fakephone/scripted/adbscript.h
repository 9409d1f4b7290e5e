#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

namespace fakephone {

// The script of a scripted smart-socket server: one block per accepted connection, each a list
// of steps played in order. Lines:
//   connection         starts the block of the next connection ("connection *": of every
//                      further connection)
//   expect [PATTERN]   read one host request (four hex digits of length, then the text); with a
//                      pattern (* and ? wildcards) a request that does not match is logged as a
//                      mismatch and the connection closed
//   okay               send "OKAY"
//   fail TEXT          send "FAIL", four hex digits of length and TEXT
//   send TEXT          send TEXT as it stands, with \n \r \t \0 \\ and \xHH escapes
//   sleep MS           wait
//   read N             read N bytes
//   sync-read ID       read sync frames (8-byte id and little-endian number, then the payload
//                      of SEND, DATA, STAT, LIST and RECV) until one with this id
//   sync-okay          send "OKAY" and a zero number
//   sync-fail TEXT     send "FAIL", the little-endian length and TEXT
//   silence            keep the connection open and log what arrives, until the peer closes
//   close              close the connection
// A block that ends without close or silence closes the connection. '#' starts a comment.
struct AdbScriptStep
{
    QString op;
    QString argument;
    int line = 0;
};

struct AdbScriptBlock
{
    bool repeat = false;
    QList<AdbScriptStep> steps;
};

struct AdbScript
{
    QList<AdbScriptBlock> blocks;

    static bool parse(const QString &text, AdbScript *script, QString *error);
    static QByteArray unescape(const QString &text);
};

// Plays one block on one connection and logs every step to the log file as "N TEXT" lines.
class AdbScriptConnection : public QObject
{
    Q_OBJECT

public:
    AdbScriptConnection(int number, QTcpSocket *socket, const AdbScriptBlock &block,
                        const QString &logPath, QObject *parent = nullptr);
    void start();

private:
    void log(const QString &text);
    void step();
    void onReadyRead();
    bool consume();
    void finish(const QString &why);

    int m_number;
    QPointer<QTcpSocket> m_socket;
    AdbScriptBlock m_block;
    QString m_logPath;
    int m_next = 0;
    bool m_waiting = false;
    bool m_silent = false;
    bool m_done = false;
    AdbScriptStep m_current;
    QByteArray m_buffer;
    QTimer m_sleep;
};

} // namespace fakephone
