#pragma once

#include "tests/fakephone/device/adbtransport.h"
#include "tests/fakephone/device/faultswitches.h"
#include "tests/fakephone/device/phoneprofile.h"
#include "tests/fakephone/device/phonestate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

#include <functional>

namespace fakephone {

class ScreenServer;

// One fake phone: a TCP port that an adb server attaches with `adb connect`, the adbd side of
// the transport, the phone's services (shell, sync, reverse and forward tunnels), its state
// folder and its fault switches. All of it lives on the thread the phone is moved to.
class FakePhone : public QObject
{
    Q_OBJECT

public:
    FakePhone(const PhoneProfile &profile, const QString &stateDir, QObject *parent = nullptr);
    ~FakePhone() override;

    // Creates the state folder and starts listening; call on the phone's thread.
    bool start(QString *error);

    quint16 port() const { return m_port; }
    QString serial() const { return QStringLiteral("%1:%2").arg(m_profile.listen).arg(m_port); }
    const PhoneProfile &profile() const { return m_profile; }
    PhoneState &state() { return m_state; }
    const FaultSwitches &faults() const { return m_faults; }

    bool setFault(const QString &name, const QString &value, QString *error);
    // One-shot actions, see actions:: in faultswitches.h.
    bool trigger(const QString &action, const QString &value, QString *error);

    // Opens a connection to a phone-local socket name ("localabstract:NAME") the way a phone
    // process does: through the reverse rule for that name, as a stream to the host. Returns
    // null when no rule exists.
    AdbChannel *connectLocal(const QString &local);

Q_SIGNALS:
    // The no-DONE-reply switch went off: sync streams answer the DONE they hold.
    void doneRepliesReleased();

public:
    // A phone-local listener that host-opened streams ("localabstract:NAME") are handed to.
    using Acceptor = std::function<bool(AdbChannel *channel)>;
    void listenLocal(const QString &local, QObject *owner, Acceptor acceptor);
    void stopListening(const QString &local, QObject *owner);

    void addServer(ScreenServer *server);
    QString currentFocus() const { return m_currentFocus; }
    void setCurrentFocus(const QString &component) { m_currentFocus = component; }

private:
    struct ReverseRule
    {
        QString local;
        QString remote;
        QPointer<AdbTransport> transport;
    };
    struct LocalListener
    {
        QPointer<QObject> owner;
        Acceptor acceptor;
    };

    void onNewConnection();
    bool onOpen(AdbTransport *transport, AdbChannel *channel);
    void handleReverse(AdbTransport *transport, AdbChannel *channel, const QString &request);
    void answerAndClose(AdbChannel *channel, const QByteArray &reply);
    QList<ScreenServer *> liveServers();

    PhoneProfile m_profile;
    PhoneState m_state;
    FaultSwitches m_faults;
    QTcpServer *m_listener;
    quint16 m_port = 0;
    int m_nextTransportId = 1;
    qint64 m_refuseUntilMs = 0;
    QList<QPointer<AdbTransport>> m_transports;
    QList<ReverseRule> m_reverseRules;
    QHash<QString, LocalListener> m_localListeners;
    QList<QPointer<ScreenServer>> m_servers;
    QString m_currentFocus =
        QStringLiteral("com.android.launcher3/com.android.launcher3.uioverrides.QuickstepLauncher");
};

} // namespace fakephone
