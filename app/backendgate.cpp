#include "app/backendgate.h"

#include "backend/authdialog.h"
#include "backend/backendclient.h"
#include "backend/clientupdate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QMessageBox>
#include <QSysInfo>

namespace {

constexpr int exitFailure = -1;
constexpr int exitDeclined = 0;

bool flag(const BackendReply &reply, const char *key)
{
    return reply.json.value(QLatin1String(key)).toBool();
}

QJsonObject latestRelease(const BackendReply &reply)
{
    return reply.json.value(QStringLiteral("latest_release")).toObject();
}

} // namespace

void showCriticalBox(const QString &title, const QString &text)
{
    QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

BackendGate::BackendGate(BackendClient *backendClient, std::function<bool()> stop)
    : client(backendClient)
    , stopRequested(std::move(stop))
{ }

QString BackendGate::machineName()
{
    return QSysInfo::machineHostName();
}

bool BackendGate::signIn(bool registerMode)
{
    AuthDialog dialog(nullptr, registerMode, client);
    return dialog.exec() == QDialog::Accepted;
}

BackendGate::Outcome BackendGate::run()
{
    client->loadSession();
    const BackendReply boot = client->bootstrap();
    if (stopping()) {
        return stop(exitDeclined);
    }
    if (!boot.ok) {
        qWarning() << "Backend not reachable:" << boot.error;
        showCriticalBox(QCoreApplication::translate("main", "无法连接后台"),
                        QCoreApplication::translate(
                            "main", "暂时无法连接Vellora后台，请检查网络或后台地址。\n%1")
                            .arg(boot.error));
        return stop(exitFailure);
    }

    const BackendReply update = client->checkUpdate();
    if (update.ok && flag(update, "force_update")) {
        if (!runClientUpdate(client, latestRelease(update), true)) {
            return stop(exitFailure);
        }
    }
    if (stopping()) {
        return stop(exitDeclined);
    }

    bool sessionValid = false;
    if (client->hasClientToken()) {
        sessionValid = client->fetchMe().ok;
    }
    if (!sessionValid && !client->hasMemberToken()) {
        if (stopping() || !signIn(client->email().isEmpty())) {
            return stop(exitDeclined);
        }
    }

    BackendReply registration;
    if (!sessionValid) {
        const QString version = QCoreApplication::applicationVersion();
        registration = client->registerClient(machineName(), version);
        if (!registration.ok && registration.httpStatus == 401) {
            client->clearTokens();
            if (stopping() || !signIn(false)) {
                return stop(exitDeclined);
            }
            registration = client->registerClient(machineName(), version);
        }
        if (stopping()) {
            return stop(exitDeclined);
        }
        if (!registration.ok) {
            qWarning() << "Client registration failed:" << registration.httpStatus
                       << registration.error;
            showCriticalBox(QCoreApplication::translate("main", "客户端登记失败"),
                            registration.error);
            return stop(exitFailure);
        }
    }

    if (!sessionValid && flag(registration, "force_update")) {
        if (!runClientUpdate(client, latestRelease(registration), true)) {
            client->stopHeartbeat();
            return stop(exitFailure);
        }
    } else if (!sessionValid && flag(registration, "update_available")) {
        if (!runClientUpdate(client, latestRelease(registration), false)) {
            return stop(exitDeclined);
        }
    } else if (sessionValid && update.ok && flag(update, "update_available")
               && !flag(update, "force_update")) {
        if (!runClientUpdate(client, latestRelease(update), false)) {
            return stop(exitDeclined);
        }
    }
    if (stopping()) {
        return stop(exitDeclined);
    }
    return {true, 0};
}
