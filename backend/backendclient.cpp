#include "backend/backendclient.h"

#include "backend/backendendpoint.h"
#include "backend/backendlog.h"
#include "backend/orderedjson.h"
#include "backend/storedcredential.h"
#include "backend/updatekey.h"
#include "core/session/settingsstore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace {

const QString emailKey = QStringLiteral("backendEmail");
const QString memberTokenKey = QStringLiteral("backendMemberToken");
const QString clientTokenKey = QStringLiteral("backendClientToken");
const QString installationIdKey = QStringLiteral("backendInstallationId");
const char vaultFolderName[] = "/vault";

BackendClient *processClient = nullptr;

void deleteProcessClient()
{
    delete processClient;
    processClient = nullptr;
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString nowUtcIso()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString normalisedEmail(const QString &email)
{
    return email.trimmed().toLower();
}

BackendReply notOk(const QString &error, int status = 0)
{
    BackendReply reply;
    reply.httpStatus = status;
    reply.error = error;
    return reply;
}

} // namespace

BackendClient *BackendClient::instance()
{
    static BackendClient *client = [] {
        Setup setup;
        setup.baseUrl = backendendpoint::baseUrlFromEnvironment();
        setup.settings = lmc::settingsStore();
        const QString dataFolder = setup.settings ? setup.settings->dataFolderPath() : QString();
        if (!dataFolder.isEmpty()) {
            setup.vaultFolder = dataFolder + QLatin1String(vaultFolderName);
        }
        setup.updatePublicKey = updatekey::builtInPublicKey();
        setup.updateFolder = updatekey::defaultFolder();
        processClient = new BackendClient(setup);
        qAddPostRoutine(deleteProcessClient);
        return processClient;
    }();
    return client;
}

BackendClient::BackendClient(const Setup &setup, QObject *parent)
    : QObject(parent)
    , m_baseUrl(setup.baseUrl)
    , m_settings(setup.settings)
    , m_vault(setup.vaultFolder)
    , m_network(new QNetworkAccessManager(this))
    , m_heartbeatTimer(new QTimer(this))
    , m_updatePublicKey(setup.updatePublicKey)
    , m_updateFolder(setup.updateFolder)
{
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_heartbeatTimer->setSingleShot(false);
    connect(m_heartbeatTimer, &QTimer::timeout, this, &BackendClient::sendHeartbeat);
    loadInstallationId();
}

BackendClient::~BackendClient() = default;

BackendReply BackendClient::request(const QString &method, const QString &path,
                                    const QJsonObject &body, bool useMemberToken,
                                    bool useClientToken)
{
    return send(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), useMemberToken,
                useClientToken);
}

BackendReply BackendClient::send(const QString &method, const QString &path, const QByteArray &body,
                                 bool useMemberToken, bool useClientToken)
{
    const QUrl url = backendendpoint::requestUrl(m_baseUrl, path);
    const QString scheme = url.scheme().toLower();
    if (m_baseUrl.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return notOk(tr("Invalid backend URL"));
    }
    if (!backendendpoint::isAllowedScheme(url)) {
        return notOk(tr("Plain http is allowed only for a loopback backend"));
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    const QString token =
        useClientToken ? m_clientToken : (useMemberToken ? m_memberToken : QString());
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }

    const QString verb = method.toUpper();
    QElapsedTimer elapsed;
    elapsed.start();
    QNetworkReply *reply = nullptr;
    if (verb == QLatin1String("GET")) {
        reply = m_network->get(request);
    } else if (verb == QLatin1String("POST")) {
        reply = m_network->post(request, body);
    } else if (verb == QLatin1String("DELETE")) {
        reply = m_network->deleteResource(request);
    } else {
        return notOk(tr("Unsupported request method"));
    }

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(requestTimeoutMs);
    if (!reply->isFinished()) {
        loop.exec();
    }
    timeout.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An aborted reply is closed: it has nothing more to read.
    const BackendReply result = replyFrom(
        status.isValid() ? status.toInt() : 0, reply->isOpen() ? reply->readAll() : QByteArray(),
        reply->error() != QNetworkReply::NoError ? reply->errorString() : QString());
    qCDebug(lcBackend).noquote() << "Backend" << verb << url.path() << result.httpStatus
                                 << QStringLiteral("%1 ms").arg(elapsed.elapsed());
    reply->deleteLater();
    return result;
}

BackendReply BackendClient::replyFrom(int httpStatus, const QByteArray &body,
                                      const QString &transportError)
{
    BackendReply result;
    result.httpStatus = httpStatus;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        result.json = document.object();
    }
    if (!transportError.isEmpty() && result.httpStatus == 0) {
        result.error = transportError;
    } else if (result.httpStatus < 200 || result.httpStatus > 299) {
        result.error = result.json.value(QStringLiteral("error"))
                           .toObject()
                           .value(QStringLiteral("message"))
                           .toString();
        if (result.error.isEmpty()) {
            result.error = transportError;
        }
        if (result.error.isEmpty()) {
            result.error = tr("Backend request failed (%1)").arg(result.httpStatus);
        }
    } else {
        result.ok = true;
    }
    return result;
}

BackendReply BackendClient::bootstrap()
{
    const backendendpoint::PlatformStrings platform = backendendpoint::clientPlatform();
    return send(QStringLiteral("GET"),
                QStringLiteral("/client/bootstrap?platform=%1&arch=%2")
                    .arg(platform.platform, platform.architecture),
                {}, false, false);
}

BackendReply BackendClient::checkUpdate()
{
    const backendendpoint::PlatformStrings platform = backendendpoint::clientPlatform();
    return send(
        QStringLiteral("GET"),
        QStringLiteral("/client/update?platform=%1&arch=%2&current_version=%3")
            .arg(platform.platform, platform.architecture, QCoreApplication::applicationVersion()),
        {}, false, false);
}

BackendReply BackendClient::fetchMe()
{
    return send(QStringLiteral("GET"), QStringLiteral("/client/me"), {}, false, true);
}

BackendReply BackendClient::login(const QString &email, const QString &password)
{
    BackendReply reply = request(
        QStringLiteral("POST"), QStringLiteral("/auth/login"),
        {{QStringLiteral("email"), normalisedEmail(email)}, {QStringLiteral("password"), password}},
        false, false);
    if (!reply.ok) {
        return reply;
    }
    const QString role = reply.json.value(QStringLiteral("member"))
                             .toObject()
                             .value(QStringLiteral("role"))
                             .toString();
    const QJsonObject account = reply.json.value(QStringLiteral("account")).toObject();
    if (role == QLatin1String("admin") || account.isEmpty()) {
        reply.ok = false;
        reply.httpStatus = 403;
        reply.error = tr("后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。");
        return reply;
    }
    applyLoginResponse(reply.json);
    return reply;
}

BackendReply BackendClient::registerAccount(const QString &email, const QString &password)
{
    return request(
        QStringLiteral("POST"), QStringLiteral("/auth/register"),
        {{QStringLiteral("email"), normalisedEmail(email)}, {QStringLiteral("password"), password}},
        false, false);
}

BackendReply BackendClient::verifyEmail(const QString &email, const QString &code)
{
    const BackendReply reply = request(QStringLiteral("POST"), QStringLiteral("/auth/verify-email"),
                                       {{QStringLiteral("email"), normalisedEmail(email)},
                                        {QStringLiteral("code"), code.trimmed()}},
                                       false, false);
    if (reply.ok) {
        applyLoginResponse(reply.json);
    }
    return reply;
}

void BackendClient::applyLoginResponse(const QJsonObject &json)
{
    const QString token = json.value(QStringLiteral("access_token")).toString().trimmed();
    if (!token.isEmpty()) {
        m_memberToken = token;
    }
    const QString email = json.value(QStringLiteral("member"))
                              .toObject()
                              .value(QStringLiteral("email"))
                              .toString()
                              .trimmed();
    if (!email.isEmpty()) {
        m_email = email;
    }
    saveSession();
}

BackendReply BackendClient::registerClient(const QString &machineName, const QString &clientVersion)
{
    const backendendpoint::PlatformStrings platform = backendendpoint::clientPlatform();
    const BackendReply reply = request(QStringLiteral("POST"), QStringLiteral("/client/register"),
                                       {{QStringLiteral("installation_id"), m_installationId},
                                        {QStringLiteral("machine_name"), machineName},
                                        {QStringLiteral("platform"), platform.platform},
                                        {QStringLiteral("architecture"), platform.architecture},
                                        {QStringLiteral("client_version"), clientVersion}},
                                       true, false);
    if (reply.ok) {
        m_clientToken = reply.json.value(QStringLiteral("client_token")).toString().trimmed();
        saveSession();
    }
    return reply;
}

BackendReply BackendClient::sendEvent(const QString &eventType, const QJsonObject &detail)
{
    return request(QStringLiteral("POST"), QStringLiteral("/client/event"),
                   {{QStringLiteral("event_type"), eventType}, {QStringLiteral("detail"), detail}},
                   false, true);
}

BackendReply BackendClient::goOffline()
{
    return request(QStringLiteral("POST"), QStringLiteral("/client/offline"), QJsonObject(), false,
                   true);
}

BackendReply BackendClient::sendDeviceSnapshot(const QString &serial, const QString &name,
                                               const QString &model, const QString &androidVersion,
                                               int apiLevel, const QString &status,
                                               const QJsonArray &applications)
{
    const QByteArray body = orderedJsonObject({
        {QStringLiteral("installation_id"), m_installationId},
        {QStringLiteral("serial"), serial},
        {QStringLiteral("name"), name},
        {QStringLiteral("model"), model},
        {QStringLiteral("android_version"), androidVersion},
        {QStringLiteral("api_level"), apiLevel},
        {QStringLiteral("status"), status},
        {QStringLiteral("request_id"), newUuid()},
        {QStringLiteral("sent_at"), nowUtcIso()},
        {QStringLiteral("applications"), applications},
    });
    return send(QStringLiteral("POST"), QStringLiteral("/client/device-snapshot"), body, false,
                true);
}

void BackendClient::startHeartbeat()
{
    if (!hasClientToken()) {
        return;
    }
    m_heartbeatActive = true;
    m_lastHeartbeatFailed = false;
    m_consecutiveFailures = 0;
    m_heartbeatCount = 0;
    sendHeartbeat();
}

void BackendClient::stopHeartbeat()
{
    m_heartbeatActive = false;
    m_lastHeartbeatFailed = false;
    m_consecutiveFailures = 0;
    m_heartbeatCount = 0;
    m_heartbeatTimer->stop();
}

int BackendClient::heartbeatTimerIntervalMs() const
{
    return m_heartbeatTimer->interval();
}

bool BackendClient::isHeartbeatTimerActive() const
{
    return m_heartbeatTimer->isActive();
}

BackendReply BackendClient::postHeartbeat()
{
    const backendendpoint::PlatformStrings platform = backendendpoint::clientPlatform();
    const QByteArray body = orderedJsonObject({
        {QStringLiteral("installation_id"), m_installationId},
        {QStringLiteral("client_version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("platform"), platform.platform},
        {QStringLiteral("architecture"), platform.architecture},
        {QStringLiteral("online_devices"), m_onlineDevices},
        {QStringLiteral("request_id"), newUuid()},
        {QStringLiteral("sent_at"), nowUtcIso()},
    });
    return send(QStringLiteral("POST"), QStringLiteral("/client/heartbeat"), body, false, true);
}

void BackendClient::sendHeartbeat()
{
    if (!m_heartbeatActive || !hasClientToken() || m_beatWaiting) {
        return;
    }
    m_beatWaiting = true;
    BackendReply reply = postHeartbeat();
    if (!reply.ok && reply.httpStatus == 401 && m_heartbeatActive) {
        const BackendReply refresh =
            request(QStringLiteral("POST"), QStringLiteral("/client/token/refresh"), QJsonObject(),
                    false, true);
        if (refresh.ok) {
            m_clientToken = refresh.json.value(QStringLiteral("client_token")).toString().trimmed();
            saveSession();
            reply = postHeartbeat();
        }
    }
    m_beatWaiting = false;
    if (!m_heartbeatActive) {
        return; // stopped while the beat waited: its result changes nothing
    }
    if (reply.ok) {
        heartbeatSucceeded(reply);
    } else {
        heartbeatFailed(reply);
    }
}

void BackendClient::heartbeatFailed(const BackendReply &reply)
{
    m_lastHeartbeatFailed = true;
    m_consecutiveFailures = qMin(m_consecutiveFailures + 1, heartbeatMaxFailures);
    qWarning().noquote() << "Heartbeat failed:" << reply.httpStatus << reply.error;
    emit heartbeatStateChanged(false, reply.error);
    if (reply.httpStatus == 401) {
        m_clientToken.clear();
        storeProtected(clientTokenKey, QString());
        stopHeartbeat();
        emit authenticationRequired();
        return;
    }
    const int shift = qMin(m_consecutiveFailures - 1, heartbeatMaxBackoffShift);
    const int backoffSeconds = qMin(heartbeatFirstBackoffSeconds << shift, heartbeatMaxSeconds);
    m_heartbeatTimer->start(backoffSeconds * 1000);
}

void BackendClient::heartbeatSucceeded(const BackendReply &reply)
{
    const bool previousFailed = m_lastHeartbeatFailed;
    m_consecutiveFailures = 0;
    m_lastHeartbeatFailed = false;
    ++m_heartbeatCount;
    m_heartbeatIntervalSeconds =
        qBound(heartbeatMinSeconds,
               reply.json.value(QStringLiteral("heartbeat_interval_seconds"))
                   .toInt(heartbeatDefaultSeconds),
               heartbeatMaxSeconds);
    m_heartbeatTimer->start(m_heartbeatIntervalSeconds * 1000);
    emit heartbeatStateChanged(true, QString());
    if (previousFailed || m_heartbeatCount % heartbeatResyncEvery == 0) {
        emit snapshotResyncRequested();
    }
    if (reply.json.value(QStringLiteral("force_update")).toBool()) {
        emit forceUpdateRequired(reply.json.value(QStringLiteral("latest_release")).toObject());
    }
}

void BackendClient::setOnlineDeviceCount(int count)
{
    m_onlineDevices = qMax(0, count);
}

bool BackendClient::loadSession()
{
    bool wasProtected = false;
    m_email =
        m_settings ? m_settings->newSetting(emailKey, QString()).toString().trimmed() : QString();
    m_memberToken = readProtected(memberTokenKey, &wasProtected).trimmed();
    if (!m_memberToken.isEmpty() && !wasProtected) {
        storeProtected(memberTokenKey, m_memberToken);
    }
    m_clientToken = readProtected(clientTokenKey, &wasProtected).trimmed();
    if (!m_clientToken.isEmpty() && !wasProtected) {
        storeProtected(clientTokenKey, m_clientToken);
    }
    return hasMemberToken();
}

void BackendClient::saveSession()
{
    storePlain(emailKey, m_email);
    storeProtected(memberTokenKey, m_memberToken);
    storeProtected(clientTokenKey, m_clientToken);
}

void BackendClient::clearTokens()
{
    m_memberToken.clear();
    m_clientToken.clear();
    storeProtected(memberTokenKey, QString());
    storeProtected(clientTokenKey, QString());
}

void BackendClient::loadInstallationId()
{
    bool wasProtected = false;
    m_installationId = readProtected(installationIdKey, &wasProtected).trimmed();
    if (m_installationId.isEmpty()) {
        m_installationId = newUuid();
        storeProtected(installationIdKey, m_installationId);
    } else if (!wasProtected) {
        storeProtected(installationIdKey, m_installationId);
    }
}

QString BackendClient::readProtected(const QString &key, bool *wasProtected)
{
    *wasProtected = false;
    const QString stored =
        m_settings ? m_settings->newSetting(key, QString()).toString() : QString();
    return stored.isEmpty() ? QString()
                            : storedcredential::unprotect(m_vault, stored, wasProtected);
}

void BackendClient::storeProtected(const QString &key, const QString &value)
{
    storePlain(key, storedcredential::protect(m_vault, value));
}

void BackendClient::storePlain(const QString &key, const QString &value)
{
    if (!m_settings || !m_settings->setNewSetting(key, value)) {
        qWarning() << "Failed to store the backend setting" << key;
    }
}
