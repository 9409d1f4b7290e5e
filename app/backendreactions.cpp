#include "app/backendreactions.h"

#include "app/applog.h"
#include "app/backendgate.h"
#include "backend/authdialog.h"
#include "backend/backendclient.h"
#include "backend/clientupdate.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Clears the flag when the reaction ends, whichever way.
class BusyScope
{
public:
    explicit BusyScope(bool &flag)
        : flag(flag)
    {
        flag = true;
    }
    ~BusyScope() { flag = false; }

private:
    bool &flag;
};

} // namespace

BackendReactions::BackendReactions(BackendClient *backendClient, std::function<void()> shutdown,
                                   QObject *parent)
    : QObject(parent)
    , client(backendClient)
    , requestShutdown(std::move(shutdown))
{ }

void BackendReactions::connectTo(BackendClient *source)
{
    connect(
        source, &BackendClient::authenticationRequired, this, [this] { reLogin(); },
        Qt::QueuedConnection);
    connect(
        source, &BackendClient::forceUpdateRequired, this,
        [this](const QJsonObject &release) { forcedUpdate(release); }, Qt::QueuedConnection);
}

void BackendReactions::reLogin()
{
    if (busy) {
        return;
    }
    BusyScope scope(busy);
    qCDebug(lcApp) << "Client session refused: asking for sign-in";
    AuthDialog dialog(nullptr, false, client);
    if (dialog.exec() != QDialog::Accepted) {
        requestShutdown();
        return;
    }
    const BackendReply reply =
        client->registerClient(BackendGate::machineName(), QCoreApplication::applicationVersion());
    if (!reply.ok) {
        qWarning() << "Client registration after sign-in failed:" << reply.httpStatus
                   << reply.error;
        showCriticalBox(QCoreApplication::translate("main", "客户端重新登记失败"), reply.error);
        requestShutdown();
        return;
    }
    if (reply.json.value(QStringLiteral("force_update")).toBool()) {
        if (!runClientUpdate(client, reply.json.value(QStringLiteral("latest_release")).toObject(),
                             true)) {
            requestShutdown();
        }
        return;
    }
    client->startHeartbeat();
}

void BackendReactions::forcedUpdate(const QJsonObject &release)
{
    if (busy) {
        return;
    }
    BusyScope scope(busy);
    if (!runClientUpdate(client, release, true)) {
        requestShutdown();
    }
}
