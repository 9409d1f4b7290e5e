#include "tests/fakephone/device/fakephone.h"

#include "tests/fakephone/device/controlmessages.h"
#include "tests/fakephone/device/screenserver.h"
#include "tests/fakephone/device/shellsession.h"
#include "tests/fakephone/device/syncsession.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTcpSocket>
#include <QTimer>

namespace fakephone {

namespace {

// Phone-side ports handed out for "reverse tcp:0".
constexpr int kFirstDevicePort = 40000;

bool isLocalSocketName(const QString &name)
{
    return name.startsWith(QLatin1String("localabstract:"))
        || name.startsWith(QLatin1String("localreserved:"))
        || name.startsWith(QLatin1String("localfilesystem:"))
        || name.startsWith(QLatin1String("tcp:"));
}

QByteArray protocolString(const QByteArray &text)
{
    return QByteArray::number(text.size(), 16).rightJustified(4, '0') + text;
}

QByteArray failReply(const QString &message)
{
    return "FAIL" + protocolString(message.toUtf8());
}

} // namespace

FakePhone::FakePhone(const PhoneProfile &profile, const QString &stateDir, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_state(stateDir)
    , m_listener(new QTcpServer(this))
{ }

FakePhone::~FakePhone()
{
    for (const auto &server : qAsConst(m_servers)) {
        if (server) {
            server->stop(QStringLiteral("phone stopped"));
        }
    }
    // The transports own the sessions and servers, which still use the phone's members.
    const auto transports = findChildren<AdbTransport *>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(transports);
}

bool FakePhone::start(QString *error)
{
    if (!m_state.init(m_profile.toJson(), error)) {
        return false;
    }
    m_state.setClipboard(m_profile.clipboard);
    connect(m_listener, &QTcpServer::newConnection, this, &FakePhone::onNewConnection);
    if (!m_listener->listen(QHostAddress(m_profile.listen), m_profile.port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(m_profile.listen)
                     .arg(m_profile.port)
                     .arg(m_listener->errorString());
        return false;
    }
    m_port = m_listener->serverPort();
    return true;
}

void FakePhone::onNewConnection()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        if (QDateTime::currentMSecsSinceEpoch() < m_refuseUntilMs) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *transport = new AdbTransport(socket, m_profile.banner(), m_nextTransportId++, this);
        transport->setOpenHandler(
            [this, transport](AdbChannel *channel) { return onOpen(transport, channel); });
        transport->setHandshakeMode([this] { return m_faults.handshake; });
        transport->setCnxnDelay([this] { return m_faults.cnxnDelayMs; });
        connect(transport, &AdbTransport::disconnected, this, [this, transport] {
            // Reverse rules belong to the connection that made them.
            for (int i = m_reverseRules.size() - 1; i >= 0; --i) {
                if (!m_reverseRules[i].transport || m_reverseRules[i].transport == transport) {
                    m_reverseRules.removeAt(i);
                }
            }
            m_transports.removeAll(transport);
            transport->deleteLater();
        });
        m_transports.append(transport);
    }
}

bool FakePhone::onOpen(AdbTransport *transport, AdbChannel *channel)
{
    QString service = channel->service();
    bool accepted = true;
    // "shell,OPTION,...:CMD": the shell protocol v2 when "v2" is among the options (adb asks for
    // it only when the banner offers it); the other options (TERM=, raw, pty) change nothing.
    bool shellV2 = false;
    if (service.startsWith(QLatin1String("shell,"))) {
        const int colon = service.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            shellV2 = m_profile.shellV2
                && service.mid(6, colon - 6).split(QLatin1Char(',')).contains(QLatin1String("v2"));
            service = QStringLiteral("shell:") + service.mid(colon + 1);
        }
    }
    const auto shellFault = [&service](const QString &prefix) {
        return !prefix.isEmpty() && service.startsWith(QLatin1String("shell:"))
            && service.mid(6).startsWith(prefix);
    };
    if (shellFault(m_faults.refuseShell)) {
        accepted = false;
    } else if (shellFault(m_faults.failShell)) {
        const QByteArray text =
            "/system/bin/sh: " + service.mid(6).section(' ', 0, 0).toUtf8() + ": failed\n";
        answerAndClose(
            channel,
            shellV2 ? ShellSession::v2Packet(ShellSession::V2Packet::Stderr, text)
                    + ShellSession::v2Packet(ShellSession::V2Packet::Exit, QByteArray(1, char(1)))
                    : text);
    } else if (shellFault(m_faults.silentShell)) {
        // Accepted and never answered.
    } else if (service.startsWith(QLatin1String("shell:"))) {
        new ShellSession(this, channel, service.mid(6), shellV2);
    } else if (service.startsWith(QLatin1String("exec:"))) {
        new ShellSession(this, channel, service.mid(5));
    } else if (service == QLatin1String("sync:")) {
        new SyncSession(this, channel);
    } else if (service.startsWith(QLatin1String("reverse:"))) {
        handleReverse(transport, channel, service.mid(8));
    } else if (isLocalSocketName(service)) {
        const LocalListener listener = m_localListeners.value(service);
        accepted = listener.owner && listener.acceptor && listener.acceptor(channel);
    } else if (service.startsWith(QLatin1String("reboot:"))) {
        m_state.appendLog(QStringLiteral("input.log"),
                          {{QStringLiteral("command"), QStringLiteral("reboot")},
                           {QStringLiteral("args"), QJsonArray {service.mid(7)}}});
        answerAndClose(channel, {});
    } else if (service.startsWith(QLatin1String("tcpip:"))) {
        m_state.appendLog(QStringLiteral("input.log"),
                          {{QStringLiteral("command"), QStringLiteral("tcpip")},
                           {QStringLiteral("args"), QJsonArray {service.mid(6)}}});
        answerAndClose(channel, "restarting in TCP mode port: " + service.mid(6).toUtf8() + '\n');
    } else if (service == QLatin1String("usb:")) {
        answerAndClose(channel, "restarting in USB mode\n");
    } else if (service == QLatin1String("root:")) {
        answerAndClose(channel, "adbd cannot run as root in production builds\n");
    } else if (service == QLatin1String("unroot:")) {
        answerAndClose(channel, "adbd not running as root\n");
    } else {
        accepted = false;
    }
    m_state.appendLog(
        QStringLiteral("services.log"),
        {{QStringLiteral("service"), service}, {QStringLiteral("accepted"), accepted}});
    return accepted;
}

void FakePhone::answerAndClose(AdbChannel *channel, const QByteArray &reply)
{
    channel->write(reply);
    channel->close();
}

void FakePhone::handleReverse(AdbTransport *transport, AdbChannel *channel, const QString &request)
{
    if (request == QLatin1String("list-forward")) {
        QByteArray listing;
        for (const ReverseRule &rule : qAsConst(m_reverseRules)) {
            if (rule.transport) {
                listing += QStringLiteral("host-%1 %2 %3\n")
                               .arg(rule.transport->id())
                               .arg(rule.local, rule.remote)
                               .toUtf8();
            }
        }
        answerAndClose(channel, protocolString(listing));
        return;
    }
    if (request == QLatin1String("killforward-all")) {
        m_reverseRules.clear();
        answerAndClose(channel, "OKAY");
        return;
    }
    if (request.startsWith(QLatin1String("killforward:"))) {
        const QString local = request.mid(12);
        for (int i = 0; i < m_reverseRules.size(); ++i) {
            if (m_reverseRules[i].local == local) {
                m_reverseRules.removeAt(i);
                answerAndClose(channel, "OKAY");
                return;
            }
        }
        answerAndClose(channel, failReply(QStringLiteral("listener '%1' not found").arg(local)));
        return;
    }
    if (!request.startsWith(QLatin1String("forward:"))) {
        answerAndClose(channel, failReply(QStringLiteral("unknown reverse request")));
        return;
    }
    QString spec = request.mid(8);
    const bool noRebind = spec.startsWith(QLatin1String("norebind:"));
    if (noRebind) {
        spec = spec.mid(9);
    }
    const QStringList pieces = spec.split(QLatin1Char(';'));
    if (pieces.size() != 2 || pieces[0].isEmpty() || pieces[1].isEmpty()
        || pieces[1].startsWith(QLatin1Char('*'))) {
        answerAndClose(channel, failReply(QStringLiteral("bad forward: %1").arg(spec)));
        return;
    }
    QString local = pieces[0];
    const QString remote = pieces[1];
    if (!isLocalSocketName(local)) {
        answerAndClose(channel,
                       failReply(QStringLiteral("cannot bind listener: unknown socket type")));
        return;
    }
    if (m_faults.refuseReverse) {
        m_state.appendLog(QStringLiteral("events.log"),
                          {{QStringLiteral("event"), QStringLiteral("reverse refused")},
                           {QStringLiteral("local"), local}});
        answerAndClose(channel,
                       failReply(QStringLiteral("cannot bind listener: Operation not permitted")));
        return;
    }
    QByteArray resolvedPort;
    if (local == QLatin1String("tcp:0")) {
        int port = kFirstDevicePort;
        for (const ReverseRule &rule : qAsConst(m_reverseRules)) {
            if (rule.local.startsWith(QLatin1String("tcp:"))) {
                port = qMax(port, rule.local.mid(4).toInt() + 1);
            }
        }
        local = QStringLiteral("tcp:%1").arg(port);
        resolvedPort = QByteArray::number(port);
    }
    for (int i = 0; i < m_reverseRules.size(); ++i) {
        if (m_reverseRules[i].local == local) {
            if (noRebind) {
                answerAndClose(channel, failReply(QStringLiteral("cannot rebind existing socket")));
                return;
            }
            m_reverseRules.removeAt(i);
            break;
        }
    }
    m_reverseRules.append({local, remote, transport});
    const QByteArray reply =
        resolvedPort.isEmpty() ? QByteArray("OKAY") : "OKAY" + protocolString(resolvedPort);
    if (m_faults.reverseDelayMs > 0) {
        m_state.appendLog(QStringLiteral("events.log"),
                          {{QStringLiteral("event"), QStringLiteral("reverse delayed")},
                           {QStringLiteral("local"), local}});
        QTimer::singleShot(m_faults.reverseDelayMs, channel,
                           [this, channel, reply] { answerAndClose(channel, reply); });
        return;
    }
    answerAndClose(channel, reply);
}

AdbChannel *FakePhone::connectLocal(const QString &local)
{
    for (const ReverseRule &rule : qAsConst(m_reverseRules)) {
        if (rule.local == local && rule.transport && rule.transport->isOnline()) {
            return rule.transport->openToHost(rule.remote);
        }
    }
    return nullptr;
}

void FakePhone::listenLocal(const QString &local, QObject *owner, Acceptor acceptor)
{
    m_localListeners.insert(local, {owner, std::move(acceptor)});
}

void FakePhone::stopListening(const QString &local, QObject *owner)
{
    const auto it = m_localListeners.find(local);
    if (it != m_localListeners.end() && (it->owner == owner || !it->owner)) {
        m_localListeners.erase(it);
    }
}

void FakePhone::addServer(ScreenServer *server)
{
    m_servers.removeAll(nullptr);
    m_servers.append(server);
}

QList<ScreenServer *> FakePhone::liveServers()
{
    QList<ScreenServer *> servers;
    for (const auto &server : qAsConst(m_servers)) {
        if (server && server->isRunning()) {
            servers.append(server);
        }
    }
    return servers;
}

bool FakePhone::setFault(const QString &name, const QString &value, QString *error)
{
    if (!m_faults.set(name, value, error)) {
        return false;
    }
    m_state.appendLog(QStringLiteral("events.log"),
                      {{QStringLiteral("event"), QStringLiteral("fault set")},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("value"), value}});
    if (name == QLatin1String("rotated")) {
        for (ScreenServer *server : liveServers()) {
            server->setRotated(m_faults.rotated);
        }
    }
    if (name == QLatin1String("no_done_reply") && !m_faults.noDoneReply) {
        emit doneRepliesReleased();
    }
    return true;
}

bool FakePhone::trigger(const QString &action, const QString &value, QString *error)
{
    if (action == actions::disconnect) {
        bool ok = true;
        const int refuseMs = value.isEmpty() ? 0 : value.toInt(&ok);
        if (!ok || refuseMs < 0) {
            *error = QStringLiteral("bad value for disconnect: %1").arg(value);
            return false;
        }
        m_refuseUntilMs = QDateTime::currentMSecsSinceEpoch() + refuseMs;
        const auto transports = m_transports;
        for (const auto &transport : transports) {
            if (transport) {
                transport->abort();
            }
        }
        m_state.appendLog(QStringLiteral("events.log"),
                          {{QStringLiteral("event"), QStringLiteral("disconnected")},
                           {QStringLiteral("refuseMs"), refuseMs}});
        return true;
    }
    QByteArray message;
    int splitDelayMs = 0;
    if (action == actions::clipboard) {
        message = ControlMessages::clipboardMessage(value);
    } else if (action == actions::clipboardSplit) {
        message = ControlMessages::clipboardMessage(value);
        splitDelayMs = 500;
    } else if (action == actions::unknownDeviceMessage) {
        message = ControlMessages::unknownDeviceMessage();
    } else {
        *error = QStringLiteral("unknown action %1").arg(action);
        return false;
    }
    bool sent = false;
    for (ScreenServer *server : liveServers()) {
        sent = server->sendDeviceMessage(message, splitDelayMs) || sent;
    }
    if (!sent) {
        *error = QStringLiteral("no running server with a control socket");
        return false;
    }
    m_state.appendLog(QStringLiteral("events.log"),
                      {{QStringLiteral("event"), QStringLiteral("device message sent")},
                       {QStringLiteral("action"), action},
                       {QStringLiteral("hex"), QString::fromLatin1(message.toHex())}});
    return true;
}

} // namespace fakephone
