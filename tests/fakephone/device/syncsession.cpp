#include "tests/fakephone/device/syncsession.h"

#include "tests/fakephone/device/adbtransport.h"
#include "tests/fakephone/device/fakephone.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <utility>

#include <sys/stat.h>
#include <utime.h>

namespace fakephone {

namespace {

constexpr int kFrameBytes = 8;
constexpr quint32 kMaxPathBytes = 1024;
constexpr quint32 kMaxDataBytes = 64 * 1024;

} // namespace

SyncSession::SyncSession(FakePhone *phone, AdbChannel *channel)
    : QObject(channel)
    , m_phone(phone)
    , m_channel(channel)
{
    connect(channel, &AdbChannel::dataReceived, this, &SyncSession::onData);
    channel->setAckDelay([phone] { return phone->faults().slowSyncMs; });
    connect(phone, &FakePhone::doneRepliesReleased, this, &SyncSession::releaseHeldDone);
    connect(channel, &AdbChannel::closed, this, [this] {
        if (m_receiving) {
            abandonSend();
        }
    });
}

void SyncSession::reply(const char *id, quint32 value, const QByteArray &payload)
{
    if (!m_channel) {
        return;
    }
    QByteArray frame(kFrameBytes, Qt::Uninitialized);
    memcpy(frame.data(), id, 4);
    qToLittleEndian(value, frame.data() + 4);
    m_channel->write(frame + payload);
}

void SyncSession::fail(const QString &message)
{
    const QByteArray text = message.toUtf8();
    reply("FAIL", static_cast<quint32>(text.size()), text);
}

void SyncSession::onData(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    while (m_channel && !m_channel->isClosed() && m_buffer.size() >= kFrameBytes) {
        const QByteArray id = m_buffer.left(4);
        const quint32 value = qFromLittleEndian<quint32>(m_buffer.constData() + 4);
        if (m_receiving) {
            if (id == "DATA") {
                if (value > kMaxDataBytes) {
                    abandonSend();
                    fail(QStringLiteral("data frame of %1 bytes is too large").arg(value));
                    m_channel->close();
                    return;
                }
                if (static_cast<quint32>(m_buffer.size() - kFrameBytes) < value) {
                    return;
                }
                const QByteArray payload = m_buffer.mid(kFrameBytes, static_cast<int>(value));
                m_buffer.remove(0, kFrameBytes + static_cast<int>(value));
                if (!handleSendFrame(id, value, payload)) {
                    return;
                }
                continue;
            }
            m_buffer.remove(0, kFrameBytes);
            if (!handleSendFrame(id, value, {})) {
                return;
            }
            continue;
        }
        if (id == "QUIT") {
            m_buffer.clear();
            m_channel->close();
            return;
        }
        if (value > kMaxPathBytes) {
            fail(QStringLiteral("path too long"));
            m_channel->close();
            return;
        }
        if (static_cast<quint32>(m_buffer.size() - kFrameBytes) < value) {
            return;
        }
        const QByteArray path = m_buffer.mid(kFrameBytes, static_cast<int>(value));
        m_buffer.remove(0, kFrameBytes + static_cast<int>(value));
        if (!handleRequest(id, path)) {
            m_channel->close();
            return;
        }
    }
}

bool SyncSession::handleRequest(const QByteArray &id, const QByteArray &path)
{
    const QString phonePath = QString::fromUtf8(path);
    if (id == "STAT") {
        statReply(phonePath);
        return true;
    }
    if (id == "LIST") {
        listReply(phonePath);
        return true;
    }
    if (id == "RECV") {
        recvReply(phonePath);
        return true;
    }
    if (id != "SEND") {
        fail(QStringLiteral("unsupported sync request %1").arg(QString::fromLatin1(id.toHex())));
        return false;
    }
    // "path,mode" with the mode in decimal.
    const int comma = phonePath.lastIndexOf(QLatin1Char(','));
    bool ok = comma > 0;
    const quint32 mode = ok ? phonePath.mid(comma + 1).toUInt(&ok) : 0;
    if (!ok) {
        fail(QStringLiteral("bad SEND request"));
        return false;
    }
    m_sendPath = PhoneState::normalizePath(phonePath.left(comma));
    m_sendMode = mode;
    m_sendSize = 0;
    m_sendFailed = false;
    m_sendError.clear();
    m_receiving = true;
    const QString local = m_phone->state().localPath(m_sendPath);
    if (QFileInfo(local).isDir()) {
        m_sendError = QStringLiteral("couldn't create file: Is a directory");
    } else if (!QDir().mkpath(QFileInfo(local).absolutePath())) {
        m_sendError = QStringLiteral("secure_mkdirs failed: Permission denied");
    } else {
        m_file.setFileName(local + QStringLiteral(".fakephone-part"));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_sendError = QStringLiteral("couldn't create file: %1").arg(m_file.errorString());
        }
    }
    m_sendFailed = !m_sendError.isEmpty();
    return true;
}

bool SyncSession::handleSendFrame(const QByteArray &id, quint32 value, const QByteArray &payload)
{
    if (id == "DATA") {
        m_sendSize += payload.size();
        if (!m_sendFailed && m_file.write(payload) != payload.size()) {
            m_sendFailed = true;
            m_sendError = QStringLiteral("write failed: %1").arg(m_file.errorString());
        }
        return true;
    }
    if (id == "DONE") {
        finishSend(value);
        return true;
    }
    abandonSend();
    fail(QStringLiteral("unexpected sync frame during SEND"));
    m_channel->close();
    return false;
}

void SyncSession::finishSend(quint32 mtime)
{
    m_receiving = false;
    const FaultSwitches &faults = m_phone->faults();
    QString error = m_sendError;
    if (error.isEmpty() && !faults.failSend.isEmpty()) {
        error = faults.failSend;
    }
    const QString local = m_phone->state().localPath(m_sendPath);
    if (error.isEmpty()) {
        m_file.close();
        QFile::remove(local);
        if (!QFile::rename(m_file.fileName(), local)) {
            error = QStringLiteral("couldn't rename file");
        } else {
            ::chmod(QFile::encodeName(local).constData(), m_sendMode & 07777);
            struct utimbuf times;
            times.actime = static_cast<time_t>(mtime);
            times.modtime = static_cast<time_t>(mtime);
            ::utime(QFile::encodeName(local).constData(), &times);
        }
    }
    if (!error.isEmpty()) {
        abandonSend();
    }
    m_phone->state().appendLog(QStringLiteral("pushes.log"),
                               {{QStringLiteral("path"), m_sendPath},
                                {QStringLiteral("mode"), static_cast<qint64>(m_sendMode)},
                                {QStringLiteral("mtime"), static_cast<qint64>(mtime)},
                                {QStringLiteral("size"), m_sendSize},
                                {QStringLiteral("ok"), error.isEmpty()},
                                {QStringLiteral("error"), error},
                                {QStringLiteral("replied"), !faults.noDoneReply}});
    if (faults.noDoneReply) {
        m_doneHeld = true;
        m_heldError = error;
        return;
    }
    answerDone(error);
}

void SyncSession::answerDone(const QString &error)
{
    if (error.isEmpty()) {
        reply("OKAY", 0);
    } else {
        fail(error);
    }
}

void SyncSession::releaseHeldDone()
{
    if (!m_doneHeld) {
        return;
    }
    m_doneHeld = false;
    m_phone->state().appendLog(QStringLiteral("events.log"),
                               {{QStringLiteral("event"), QStringLiteral("done reply released")},
                                {QStringLiteral("path"), m_sendPath}});
    answerDone(std::exchange(m_heldError, QString()));
}

void SyncSession::abandonSend()
{
    m_receiving = false;
    if (m_file.isOpen()) {
        m_file.close();
    }
    if (!m_file.fileName().isEmpty()) {
        QFile::remove(m_file.fileName());
    }
}

static bool statOf(const QString &local, quint32 *mode, quint32 *size, quint32 *mtime)
{
    struct stat info;
    if (::stat(QFile::encodeName(local).constData(), &info) != 0) {
        return false;
    }
    *mode = static_cast<quint32>(info.st_mode);
    *size = static_cast<quint32>(info.st_size);
    *mtime = static_cast<quint32>(info.st_mtime);
    return true;
}

void SyncSession::statReply(const QString &phonePath)
{
    quint32 mode = 0;
    quint32 size = 0;
    quint32 mtime = 0;
    statOf(m_phone->state().localPath(phonePath), &mode, &size, &mtime);
    QByteArray payload(8, Qt::Uninitialized);
    qToLittleEndian(size, payload.data());
    qToLittleEndian(mtime, payload.data() + 4);
    reply("STAT", mode, payload);
}

void SyncSession::listReply(const QString &phonePath)
{
    const QDir dir(m_phone->state().localPath(phonePath));
    if (dir.exists()) {
        const QStringList names =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &name : names) {
            if (name.endsWith(QLatin1String(".fakephone-part"))) {
                continue;
            }
            quint32 mode = 0;
            quint32 size = 0;
            quint32 mtime = 0;
            statOf(dir.filePath(name), &mode, &size, &mtime);
            const QByteArray utf8 = name.toUtf8();
            QByteArray payload(12, Qt::Uninitialized);
            qToLittleEndian(size, payload.data());
            qToLittleEndian(mtime, payload.data() + 4);
            qToLittleEndian(static_cast<quint32>(utf8.size()), payload.data() + 8);
            reply("DENT", mode, payload + utf8);
        }
    }
    reply("DONE", 0, QByteArray(12, '\0'));
}

void SyncSession::recvReply(const QString &phonePath)
{
    QFile file(m_phone->state().localPath(phonePath));
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("open failed: No such file or directory"));
        return;
    }
    for (;;) {
        const QByteArray chunk = file.read(kMaxDataBytes);
        if (chunk.isEmpty()) {
            break;
        }
        reply("DATA", static_cast<quint32>(chunk.size()), chunk);
    }
    reply("DONE", 0);
}

} // namespace fakephone
