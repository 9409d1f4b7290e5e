#include "tests/fakephone/scripted/adbscript.h"

#include <QRegularExpression>
#include <QtEndian>

namespace fakephone {

namespace {

constexpr int kMaxSyncPayloadBytes = 1 << 20;
const QStringList kOps = {
    QStringLiteral("expect"),    QStringLiteral("okay"),      QStringLiteral("fail"),
    QStringLiteral("send"),      QStringLiteral("sleep"),     QStringLiteral("read"),
    QStringLiteral("sync-read"), QStringLiteral("sync-okay"), QStringLiteral("sync-fail"),
    QStringLiteral("silence"),   QStringLiteral("close")};

bool syncHasPayload(const QByteArray &id)
{
    return id == "SEND" || id == "DATA" || id == "STAT" || id == "LIST" || id == "RECV";
}

QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += QLatin1Char(c);
        } else {
            text += QStringLiteral("\\x%1").arg(static_cast<uchar>(c), 2, 16, QLatin1Char('0'));
        }
    }
    return text;
}

} // namespace

bool AdbScript::parse(const QString &text, AdbScript *script, QString *error)
{
    script->blocks.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QString op = line.section(QLatin1Char(' '), 0, 0);
        const QString argument = line.section(QLatin1Char(' '), 1);
        if (op == QLatin1String("connection")) {
            AdbScriptBlock block;
            block.repeat = argument.trimmed() == QLatin1String("*");
            script->blocks.append(block);
            continue;
        }
        if (!kOps.contains(op)) {
            *error = QStringLiteral("line %1: unknown step %2").arg(i + 1).arg(op);
            return false;
        }
        if (script->blocks.isEmpty()) {
            *error = QStringLiteral("line %1: step before the first connection").arg(i + 1);
            return false;
        }
        bool ok = true;
        if (op == QLatin1String("sleep") || op == QLatin1String("read")) {
            const int number = argument.toInt(&ok);
            ok = ok && number >= 0;
        } else if (op == QLatin1String("sync-read")) {
            ok = argument.size() == 4;
        }
        if (!ok) {
            *error = QStringLiteral("line %1: bad argument %2").arg(i + 1).arg(argument);
            return false;
        }
        script->blocks.last().steps.append({op, argument, i + 1});
    }
    if (script->blocks.isEmpty()) {
        *error = QStringLiteral("the script has no connection");
        return false;
    }
    return true;
}

QByteArray AdbScript::unescape(const QString &text)
{
    const QByteArray in = text.toUtf8();
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char next = in[++i];
        switch (next) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '0':
            out += '\0';
            break;
        case 'x':
            if (i + 2 < in.size()) {
                out += static_cast<char>(in.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            }
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

AdbScriptConnection::AdbScriptConnection(int number, QTcpSocket *socket,
                                         const AdbScriptBlock &block, const QString &logPath,
                                         QObject *parent)
    : QObject(parent)
    , m_number(number)
    , m_socket(socket)
    , m_block(block)
    , m_logPath(logPath)
{
    socket->setParent(this);
    m_sleep.setSingleShot(true);
    // Scripts time replies against the client's waits; a coarse timer may fire 5% early.
    m_sleep.setTimerType(Qt::PreciseTimer);
    connect(&m_sleep, &QTimer::timeout, this, [this] {
        m_waiting = false;
        step();
    });
    connect(socket, &QTcpSocket::readyRead, this, &AdbScriptConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this,
            [this] { finish(QStringLiteral("closed by peer")); });
}

void AdbScriptConnection::log(const QString &text)
{
    QFile file(m_logPath);
    if (file.open(QIODevice::Append | QIODevice::Unbuffered)) {
        file.write(QStringLiteral("%1 %2\n").arg(m_number).arg(text).toUtf8());
    }
}

void AdbScriptConnection::start()
{
    log(QStringLiteral("accepted"));
    step();
}

void AdbScriptConnection::finish(const QString &why)
{
    if (m_done) {
        return;
    }
    m_done = true;
    m_sleep.stop();
    log(why);
    if (m_socket) {
        m_socket->disconnectFromHost();
    }
    deleteLater();
}

void AdbScriptConnection::onReadyRead()
{
    if (!m_socket || m_done) {
        return;
    }
    m_buffer.append(m_socket->readAll());
    if (m_silent) {
        log(QStringLiteral("data %1").arg(printable(m_buffer)));
        m_buffer.clear();
        return;
    }
    if (m_waiting && !m_sleep.isActive() && consume()) {
        m_waiting = false;
        step();
    }
}

bool AdbScriptConnection::consume()
{
    const QString &op = m_current.op;
    if (op == QLatin1String("expect")) {
        if (m_buffer.size() < 4) {
            return false;
        }
        bool ok = false;
        const int length = m_buffer.left(4).toInt(&ok, 16);
        if (!ok || length < 0) {
            log(QStringLiteral("bad length %1").arg(printable(m_buffer.left(4))));
            finish(QStringLiteral("closed"));
            return false;
        }
        if (m_buffer.size() < 4 + length) {
            return false;
        }
        const QString request = QString::fromUtf8(m_buffer.mid(4, length));
        m_buffer.remove(0, 4 + length);
        log(QStringLiteral("request %1").arg(request));
        const QString pattern = m_current.argument.trimmed();
        if (!pattern.isEmpty()
            && !QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(request)
                    .hasMatch()) {
            log(QStringLiteral("mismatch expected %1").arg(pattern));
            finish(QStringLiteral("closed"));
            return false;
        }
        return true;
    }
    if (op == QLatin1String("read")) {
        const int count = m_current.argument.toInt();
        if (m_buffer.size() < count) {
            return false;
        }
        log(QStringLiteral("read %1").arg(printable(m_buffer.left(count))));
        m_buffer.remove(0, count);
        return true;
    }
    // sync-read: frames until the wanted id.
    while (m_buffer.size() >= 8) {
        const QByteArray id = m_buffer.left(4);
        const quint32 value = qFromLittleEndian<quint32>(m_buffer.constData() + 4);
        int payload = 0;
        if (syncHasPayload(id)) {
            if (value > static_cast<quint32>(kMaxSyncPayloadBytes)) {
                log(QStringLiteral("sync %1 %2 too large").arg(printable(id)).arg(value));
                finish(QStringLiteral("closed"));
                return false;
            }
            payload = static_cast<int>(value);
        }
        if (m_buffer.size() < 8 + payload) {
            return false;
        }
        const QByteArray data = m_buffer.mid(8, payload);
        m_buffer.remove(0, 8 + payload);
        if (id == "DATA") {
            log(QStringLiteral("sync DATA %1").arg(value));
        } else if (payload > 0) {
            log(QStringLiteral("sync %1 %2 %3").arg(printable(id)).arg(value).arg(printable(data)));
        } else {
            log(QStringLiteral("sync %1 %2").arg(printable(id)).arg(value));
        }
        if (id == m_current.argument.toLatin1()) {
            return true;
        }
    }
    return false;
}

void AdbScriptConnection::step()
{
    while (!m_done && m_socket && m_next < m_block.steps.size()) {
        m_current = m_block.steps.at(m_next++);
        const QString &op = m_current.op;
        if (op == QLatin1String("okay")) {
            m_socket->write("OKAY");
        } else if (op == QLatin1String("fail")) {
            const QByteArray text = AdbScript::unescape(m_current.argument);
            m_socket->write("FAIL" + QByteArray::number(text.size(), 16).rightJustified(4, '0')
                            + text);
        } else if (op == QLatin1String("send")) {
            m_socket->write(AdbScript::unescape(m_current.argument));
        } else if (op == QLatin1String("sync-okay")) {
            m_socket->write(QByteArray("OKAY\0\0\0\0", 8));
        } else if (op == QLatin1String("sync-fail")) {
            const QByteArray text = AdbScript::unescape(m_current.argument);
            QByteArray frame("FAIL\0\0\0\0", 8);
            qToLittleEndian<quint32>(static_cast<quint32>(text.size()), frame.data() + 4);
            m_socket->write(frame + text);
        } else if (op == QLatin1String("sleep")) {
            m_socket->flush();
            m_waiting = true;
            m_sleep.start(m_current.argument.toInt());
            return;
        } else if (op == QLatin1String("silence")) {
            m_socket->flush();
            m_silent = true;
            log(QStringLiteral("silent"));
            if (!m_buffer.isEmpty()) {
                log(QStringLiteral("data %1").arg(printable(m_buffer)));
                m_buffer.clear();
            }
            return;
        } else if (op == QLatin1String("close")) {
            m_socket->flush();
            finish(QStringLiteral("closed"));
            return;
        } else {
            // expect, read, sync-read: wait for bytes.
            if (consume()) {
                continue;
            }
            if (!m_done) {
                m_waiting = true;
            }
            return;
        }
    }
    if (!m_done && m_socket) {
        m_socket->flush();
        finish(QStringLiteral("closed"));
    }
}

} // namespace fakephone
