#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>

namespace fakephone {

class AdbChannel;
class FakePhone;

// The "sync:" service: STAT (v1), LIST, RECV, SEND with DATA and DONE, and QUIT. A received file
// is written to the phone's folder with the mode and modification time the host sent.
class SyncSession : public QObject
{
    Q_OBJECT

public:
    SyncSession(FakePhone *phone, AdbChannel *channel);

private:
    void onData(const QByteArray &bytes);
    bool handleRequest(const QByteArray &id, const QByteArray &path);
    bool handleSendFrame(const QByteArray &id, quint32 value, const QByteArray &payload);
    void finishSend(quint32 mtime);
    void answerDone(const QString &error);
    void releaseHeldDone();
    void abandonSend();
    void reply(const char *id, quint32 value, const QByteArray &payload = {});
    void fail(const QString &message);
    void statReply(const QString &phonePath);
    void listReply(const QString &phonePath);
    void recvReply(const QString &phonePath);

    FakePhone *m_phone;
    QPointer<AdbChannel> m_channel;
    QByteArray m_buffer;
    bool m_receiving = false;
    bool m_sendFailed = false;
    QString m_sendPath;
    quint32 m_sendMode = 0;
    qint64 m_sendSize = 0;
    QString m_sendError;
    // A DONE left unanswered by the switch, and what its answer would have been.
    bool m_doneHeld = false;
    QString m_heldError;
    QFile m_file;
};

} // namespace fakephone
