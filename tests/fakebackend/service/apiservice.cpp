#include "tests/fakebackend/service/apiservice.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

namespace {

enum class Auth { None, Member, Client };

struct Route
{
    const char *path;
    const char *method;
    Auth auth;
};

const Route kRoutes[] = {
    {"/client/bootstrap", "GET", Auth::None},
    {"/client/update", "GET", Auth::None},
    {"/client/me", "GET", Auth::Client},
    {"/auth/login", "POST", Auth::None},
    {"/auth/register", "POST", Auth::None},
    {"/auth/verify-email", "POST", Auth::None},
    {"/client/register", "POST", Auth::Member},
    {"/client/heartbeat", "POST", Auth::Client},
    {"/client/token/refresh", "POST", Auth::Client},
    {"/client/device-snapshot", "POST", Auth::Client},
    {"/client/event", "POST", Auth::Client},
    {"/client/offline", "POST", Auth::Client},
};

constexpr int kMinPasswordLength = 8;

const Route *findRoute(const QString &path)
{
    for (const Route &route : kRoutes) {
        if (path == QLatin1String(route.path)) {
            return &route;
        }
    }
    return nullptr;
}

QByteArray jsonBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject errorBody(const QString &message)
{
    return QJsonObject {{"error", QJsonObject {{"message", message}}}};
}

HttpReply jsonReply(int status, const QJsonObject &body)
{
    HttpReply reply;
    reply.status = status;
    reply.body = jsonBytes(body);
    return reply;
}

QString nowIso()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The top-level keys of a JSON object text in the order they are written.
QStringList topLevelKeyOrder(const QByteArray &text)
{
    QStringList keys;
    int depth = 0;
    bool inString = false;
    bool expectKey = false;
    int keyStart = -1;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                if (keyStart >= 0) {
                    const QByteArray raw = '"' + text.mid(keyStart, i - keyStart) + '"';
                    const QJsonDocument probe = QJsonDocument::fromJson("[" + raw + "]");
                    keys.append(probe.array().at(0).toString());
                    keyStart = -1;
                }
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            if (depth == 1 && expectKey) {
                keyStart = i + 1;
                expectKey = false;
            }
            break;
        case '{':
        case '[':
            ++depth;
            if (depth == 1) {
                expectKey = true;
            }
            break;
        case '}':
        case ']':
            --depth;
            break;
        case ',':
            if (depth == 1) {
                expectKey = true;
            }
            break;
        default:
            break;
        }
    }
    return keys;
}

bool isUuid(const QString &text)
{
    static const QRegularExpression pattern(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    return pattern.match(text).hasMatch();
}

// Replaces every "password" value by its length, at any depth.
QJsonValue maskPasswords(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QLatin1String("password")) {
                it.value() = it.value().toString().size();
            } else {
                it.value() = maskPasswords(it.value());
            }
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray()) {
            array.append(maskPasswords(item));
        }
        return array;
    }
    return value;
}

// Tokens are logged as their kind and a short digest ("fbc-#0123abcd"), never as they are.
QString tokenFingerprint(const QString &token)
{
    const QString prefix = token.left(4);
    const QByteArray digest =
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    return prefix + '#' + QString::fromLatin1(digest);
}

QJsonValue maskTokens(const QJsonValue &value)
{
    if (!value.isObject()) {
        return value;
    }
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("access_token")
            || it.key() == QLatin1String("client_token")) {
            it.value() = tokenFingerprint(it.value().toString());
        }
    }
    return object;
}

QJsonValue bodyForLog(const QByteArray &body)
{
    if (body.isEmpty()) {
        return QJsonValue();
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        return maskPasswords(document.object());
    }
    if (document.isArray()) {
        return maskPasswords(document.array());
    }
    return QString::fromUtf8(body.left(4096));
}

} // namespace

struct ApiService::Call
{
    QString apiPath; // relative to the API root, or the package path
    const Route *route = nullptr;
    QStringList violations;
    int violationStatus = 400;
    QJsonObject body;
    QStringList keyOrder;
    QUrlQuery query;
    QString token;
    AccountStore::TokenInfo tokenInfo;
    bool scripted = false;
    bool logIt = true;

    void violate(const QString &text, int status = 400)
    {
        if (violations.isEmpty()) {
            violationStatus = status;
        }
        violations.append(text);
    }
};

QString ApiService::buildArchitecture()
{
#if defined(Q_PROCESSOR_X86_64)
    return QStringLiteral("x64");
#elif defined(Q_PROCESSOR_ARM_64)
    return QStringLiteral("arm64");
#else
    return QSysInfo::buildCpuArchitecture();
#endif
}

bool ApiService::open(const Options &options, QString *error)
{
    m_options = options;
    if (!m_accounts.open(options.stateDir, error)) {
        return false;
    }
    m_logPath = options.logPath.isEmpty() ? QDir(options.stateDir).filePath("requests.log")
                                          : options.logPath;
    m_log.setFileName(m_logPath);
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("cannot open the log %1").arg(m_logPath);
        return false;
    }
    return true;
}

void ApiService::setOrigins(const QString &http, const QString &https)
{
    m_httpOrigin = http;
    m_httpsOrigin = https;
}

bool ApiService::loadScript(const QJsonObject &script, bool replace, QString *error)
{
    return m_script.load(script, replace, error);
}

HttpReply ApiService::handle(const HttpRequest &request)
{
    const QString path = QString::fromUtf8(request.path);
    if (path.startsWith(QLatin1String("/__fake/"))) {
        return handleControl(request);
    }
    Call call;
    call.query = QUrlQuery(QString::fromUtf8(request.query));
    HttpReply reply;
    if (path.startsWith(QLatin1String("/packages/"))) {
        call.apiPath = path;
        reply = handlePackage(request, &call);
    } else if (path.startsWith(QLatin1String(apiRoot) + '/')) {
        call.apiPath = path.mid(int(qstrlen(apiRoot)));
        reply = handleApi(request, &call);
    } else {
        call.apiPath = path;
        call.violate(QStringLiteral("no such path %1").arg(path));
        reply = jsonReply(404, errorBody(call.violations.join("; ")));
    }
    writeLog(request, call, reply);
    return reply;
}

HttpReply ApiService::handleControl(const HttpRequest &request)
{
    if (request.path == "/__fake/script" && request.method == "POST") {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        QString error;
        const bool append = QUrlQuery(QString::fromUtf8(request.query)).queryItemValue("append")
            == QLatin1String("1");
        if (!document.isObject() || !m_script.load(document.object(), !append, &error)) {
            return jsonReply(400, errorBody(error.isEmpty() ? "script is not JSON" : error));
        }
        return jsonReply(200, QJsonObject {{"pending", m_script.pending()}});
    }
    if (request.path == "/__fake/reset" && request.method == "POST") {
        m_script.clear();
        return jsonReply(200, QJsonObject {{"pending", QJsonObject()}});
    }
    if (request.path == "/__fake/pending" && request.method == "GET") {
        return jsonReply(200, QJsonObject {{"pending", m_script.pending()}});
    }
    return jsonReply(404, errorBody("no such control path"));
}

HttpReply ApiService::handlePackage(const HttpRequest &request, Call *call)
{
    ScriptStep step;
    if (m_script.take(call->apiPath, &step)) {
        call->scripted = true;
        return scriptedReply(step, call);
    }
    if (request.method != "GET") {
        call->violate(QStringLiteral("packages are fetched with GET"));
        return jsonReply(405, errorBody(call->violations.join("; ")));
    }
    return packageReply(call->apiPath.mid(int(qstrlen("/packages/"))));
}

HttpReply ApiService::packageReply(const QString &name) const
{
    static const QRegularExpression safeName("^[A-Za-z0-9][A-Za-z0-9._-]*$");
    const QString file = QDir(m_options.packagesDir).filePath(name);
    if (m_options.packagesDir.isEmpty() || !safeName.match(name).hasMatch()
        || !QFileInfo(file).isFile()) {
        return jsonReply(404, errorBody("no such package"));
    }
    QFile package(file);
    if (package.size() > maxPackageBytes || !package.open(QIODevice::ReadOnly)) {
        return jsonReply(500, errorBody("package cannot be served"));
    }
    HttpReply reply;
    reply.contentType = "application/octet-stream";
    reply.body = package.readAll();
    return reply;
}

HttpReply ApiService::handleApi(const HttpRequest &request, Call *call)
{
    call->route = findRoute(call->apiPath);
    if (!call->route) {
        call->violate(QStringLiteral("no such API path %1").arg(call->apiPath));
        return jsonReply(404, errorBody(call->violations.join("; ")));
    }
    if (request.method != call->route->method) {
        call->violate(
            QStringLiteral("%1 takes %2, not %3")
                .arg(call->apiPath, call->route->method, QString::fromLatin1(request.method)));
        return jsonReply(405, errorBody(call->violations.join("; ")));
    }
    checkHeaders(request, call);
    if (request.method == "GET") {
        if (!request.body.isEmpty()) {
            call->violate(QStringLiteral("a GET carries no body"));
        }
    } else {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
        if (!document.isObject()) {
            call->violate(QStringLiteral("the body is not a JSON object"));
        } else {
            call->body = document.object();
            call->keyOrder = topLevelKeyOrder(request.body);
        }
    }
    checkToken(request, call);
    checkQuery(call);
    if (request.method == "POST" && call->violations.isEmpty()) {
        checkBody(call);
    }
    if (!call->violations.isEmpty()) {
        return jsonReply(call->violationStatus, errorBody(call->violations.join("; ")));
    }
    ScriptStep step;
    if (m_script.take(call->apiPath, &step)) {
        call->scripted = true;
        return scriptedReply(step, call);
    }
    return defaultReply(call);
}

void ApiService::checkHeaders(const HttpRequest &request, Call *call)
{
    bool present = false;
    const QByteArray accept = request.header("Accept", &present);
    if (!present || !accept.contains("application/json")) {
        call->violate(QStringLiteral("Accept must be application/json"));
    }
    const QByteArray type = request.header("Content-Type", &present);
    if (!present || !type.trimmed().toLower().startsWith("application/json")) {
        call->violate(QStringLiteral("Content-Type must be application/json"));
    }
}

void ApiService::checkToken(const HttpRequest &request, Call *call)
{
    bool present = false;
    const QString authorization = QString::fromUtf8(request.header("Authorization", &present));
    const Auth wanted = call->route->auth;
    if (wanted == Auth::None) {
        if (present) {
            call->violate(QStringLiteral("%1 takes no Authorization header").arg(call->apiPath));
        }
        return;
    }
    const char *kindName = wanted == Auth::Member ? "member" : "client";
    if (!present || !authorization.startsWith(QLatin1String("Bearer "))) {
        call->violate(QStringLiteral("%1 needs a %2 bearer token").arg(call->apiPath, kindName),
                      401);
        return;
    }
    call->token = authorization.mid(7);
    const AccountStore::TokenKind kind = AccountStore::kindOfToken(call->token);
    const AccountStore::TokenKind wantedKind =
        wanted == Auth::Member ? AccountStore::TokenKind::Member : AccountStore::TokenKind::Client;
    if (kind != wantedKind) {
        call->violate(QStringLiteral("%1 needs a %2 token, not %3")
                          .arg(call->apiPath, kindName, tokenFingerprint(call->token)),
                      401);
        return;
    }
    call->tokenInfo = m_accounts.lookup(call->token);
}

void ApiService::checkQuery(Call *call)
{
    QStringList expected;
    if (call->apiPath == QLatin1String("/client/bootstrap")) {
        expected = QStringList {"platform", "arch"};
    } else if (call->apiPath == QLatin1String("/client/update")) {
        expected = QStringList {"platform", "arch", "current_version"};
    }
    QStringList given;
    for (const auto &item : call->query.queryItems()) {
        given.append(item.first);
    }
    if (given != expected) {
        call->violate(
            QStringLiteral("query keys %1, expected %2").arg(given.join(','), expected.join(',')));
        return;
    }
    if (expected.isEmpty()) {
        return;
    }
    if (call->query.queryItemValue("platform") != QLatin1String("linux")) {
        call->violate(QStringLiteral("platform must be linux"));
    }
    if (call->query.queryItemValue("arch") != buildArchitecture()) {
        call->violate(QStringLiteral("arch must be %1").arg(buildArchitecture()));
    }
    if (expected.contains("current_version")
        && call->query.queryItemValue("current_version").isEmpty()) {
        call->violate(QStringLiteral("current_version is empty"));
    }
}

void ApiService::checkBody(Call *call)
{
    // Keys each call's body must have, exactly, with their kinds: "s" string, "n" non-empty
    // string, "i" whole number, "o" object, "a" array.
    struct Key
    {
        const char *name;
        char type;
    };
    static const QHash<QString, QList<Key>> schemas = {
        {"/auth/login", {{"email", 'n'}, {"password", 's'}}},
        {"/auth/register", {{"email", 'n'}, {"password", 's'}}},
        {"/auth/verify-email", {{"email", 'n'}, {"code", 's'}}},
        {"/client/register",
         {{"installation_id", 'n'},
          {"machine_name", 's'},
          {"platform", 'n'},
          {"architecture", 'n'},
          {"client_version", 'n'}}},
        {"/client/heartbeat",
         {{"installation_id", 'n'},
          {"client_version", 'n'},
          {"platform", 'n'},
          {"architecture", 'n'},
          {"online_devices", 'i'},
          {"request_id", 'n'},
          {"sent_at", 'n'}}},
        {"/client/token/refresh", {}},
        {"/client/device-snapshot",
         {{"installation_id", 'n'},
          {"serial", 'n'},
          {"name", 's'},
          {"model", 's'},
          {"android_version", 's'},
          {"api_level", 'i'},
          {"status", 'n'},
          {"request_id", 'n'},
          {"sent_at", 'n'},
          {"applications", 'a'}}},
        {"/client/event", {{"event_type", 'n'}, {"detail", 'o'}}},
        {"/client/offline", {}},
    };
    const QList<Key> schema = schemas.value(call->apiPath);
    QStringList expectedOrder;
    for (const Key &key : schema) {
        const QString name = QString::fromLatin1(key.name);
        expectedOrder.append(name);
        const QJsonValue value = call->body.value(name);
        bool ok = true;
        switch (key.type) {
        case 's':
            ok = value.isString();
            break;
        case 'n':
            ok = value.isString() && !value.toString().isEmpty();
            break;
        case 'i':
            ok = value.isDouble() && value.toDouble() == double(value.toInt());
            break;
        case 'o':
            ok = value.isObject();
            break;
        case 'a':
            ok = value.isArray();
            break;
        default:
            break;
        }
        if (value.isUndefined()) {
            call->violate(QStringLiteral("body key %1 is missing").arg(name));
        } else if (!ok) {
            call->violate(QStringLiteral("body key %1 has the wrong type").arg(name));
        }
    }
    for (const QString &key : call->body.keys()) {
        if (!expectedOrder.contains(key)) {
            call->violate(QStringLiteral("unexpected body key %1").arg(key));
        }
    }
    if (!call->violations.isEmpty()) {
        return;
    }
    const bool ordered = call->apiPath == QLatin1String("/client/heartbeat")
        || call->apiPath == QLatin1String("/client/device-snapshot");
    if (ordered && call->keyOrder != expectedOrder) {
        call->violate(QStringLiteral("body keys in the order %1, expected %2")
                          .arg(call->keyOrder.join(','), expectedOrder.join(',')));
    }
    const QJsonObject &body = call->body;
    if (body.contains("email")) {
        const QString email = body.value("email").toString();
        if (email != email.trimmed().toLower() || !email.contains('@')) {
            call->violate(QStringLiteral("email must be trimmed, lower case, with @"));
        }
    }
    if (body.contains("code")
        && body.value("code").toString() != body.value("code").toString().trimmed()) {
        call->violate(QStringLiteral("code must be trimmed"));
    }
    if (body.contains("platform") && body.value("platform").toString() != QLatin1String("linux")) {
        call->violate(QStringLiteral("platform must be linux"));
    }
    if (body.contains("architecture")
        && body.value("architecture").toString() != buildArchitecture()) {
        call->violate(QStringLiteral("architecture must be %1").arg(buildArchitecture()));
    }
    if (body.contains("installation_id")) {
        const QString id = body.value("installation_id").toString();
        if (!isUuid(id)) {
            call->violate(QStringLiteral("installation_id must be a UUID without braces"));
        } else if (call->tokenInfo.kind == AccountStore::TokenKind::Client
                   && call->tokenInfo.installationId != id) {
            call->violate(QStringLiteral("installation_id is not the token's installation"));
        }
    }
    if (body.contains("online_devices") && body.value("online_devices").toInt() < 0) {
        call->violate(QStringLiteral("online_devices is negative"));
    }
    if (body.contains("request_id")) {
        const QString id = body.value("request_id").toString();
        if (!isUuid(id)) {
            call->violate(QStringLiteral("request_id must be a UUID without braces"));
        } else if (m_requestIds.contains(id)) {
            call->violate(QStringLiteral("request_id %1 was sent before").arg(id));
        } else {
            if (m_requestIds.size() >= maxRememberedRequestIds) {
                m_requestIds.clear();
            }
            m_requestIds.insert(id);
        }
    }
    if (body.contains("sent_at")) {
        const QString text = body.value("sent_at").toString();
        const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        if (!text.endsWith('Z') || !when.isValid() || when.timeSpec() != Qt::UTC) {
            call->violate(QStringLiteral("sent_at must be ISO 8601 UTC ending in Z"));
        }
    }
    if (body.contains("status")) {
        static const QStringList words = {"offline", "delayed", "online", "error", "unauthorized"};
        if (!words.contains(body.value("status").toString())) {
            call->violate(QStringLiteral("status must be one of %1").arg(words.join(',')));
        }
    }
    if (body.contains("applications")) {
        for (const QJsonValue &item : body.value("applications").toArray()) {
            const QJsonObject app = item.toObject();
            if (!item.isObject() || !app.value("package_name").isString()
                || !app.value("name").isString() || app.size() != 2) {
                call->violate(QStringLiteral("applications hold objects of package_name and name"));
                break;
            }
        }
    }
}

QJsonObject ApiService::loginBody(const QString &email)
{
    const QString accountId = QString::fromLatin1(
        QCryptographicHash::hash(email.toUtf8(), QCryptographicHash::Sha256).toHex().left(12));
    return QJsonObject {
        {"access_token", m_accounts.issueToken(AccountStore::TokenKind::Member, email)},
        {"token_type", "Bearer"},
        {"member", QJsonObject {{"email", email}, {"role", "member"}}},
        {"account", QJsonObject {{"id", accountId}, {"name", email}, {"plan", "free"}}},
    };
}

HttpReply ApiService::defaultReply(Call *call)
{
    const QString &path = call->apiPath;
    const QJsonObject &body = call->body;
    const bool needsToken = call->route->auth != Auth::None;
    if (needsToken && call->tokenInfo.kind == AccountStore::TokenKind::None) {
        return jsonReply(401, errorBody(QStringLiteral("Token expired or unknown")));
    }
    if (path == QLatin1String("/client/bootstrap")) {
        return jsonReply(
            200, {{"service", "vantu-fakebackend"}, {"stand_in", true}, {"server_time", nowIso()}});
    }
    if (path == QLatin1String("/client/update")) {
        return jsonReply(200, {{"force_update", false}, {"update_available", false}});
    }
    if (path == QLatin1String("/client/me")) {
        const AccountStore::TokenInfo &info = call->tokenInfo;
        return jsonReply(200,
                         {{"client",
                           QJsonObject {{"installation_id", info.installationId},
                                        {"machine_name", info.machineName}}},
                          {"member", QJsonObject {{"email", info.email}, {"role", "member"}}}});
    }
    if (path == QLatin1String("/auth/register")) {
        const QString email = body.value("email").toString();
        if (body.value("password").toString().size() < kMinPasswordLength) {
            return jsonReply(400,
                             errorBody(QStringLiteral("Password needs at least %1 characters")
                                           .arg(kMinPasswordLength)));
        }
        const QString code = m_accounts.beginSignUp(email, body.value("password").toString());
        if (code.isEmpty()) {
            return jsonReply(409, errorBody(QStringLiteral("E-mail already registered")));
        }
        return jsonReply(
            200,
            {{"email", email}, {"verification_required", true}, {"dev_verification_code", code}});
    }
    if (path == QLatin1String("/auth/verify-email")) {
        const QString email = body.value("email").toString();
        if (!m_accounts.verify(email, body.value("code").toString())) {
            return jsonReply(400, errorBody(QStringLiteral("Invalid verification code")));
        }
        return jsonReply(200, loginBody(email));
    }
    if (path == QLatin1String("/auth/login")) {
        const QString email = body.value("email").toString();
        switch (m_accounts.checkLogin(email, body.value("password").toString())) {
        case AccountStore::LoginResult::Ok:
            return jsonReply(200, loginBody(email));
        case AccountStore::LoginResult::NotVerified:
            return jsonReply(403, errorBody(QStringLiteral("E-mail not verified")));
        case AccountStore::LoginResult::WrongPassword:
            return jsonReply(401, errorBody(QStringLiteral("Invalid e-mail or password")));
        }
    }
    if (path == QLatin1String("/client/register")) {
        const QString installation = body.value("installation_id").toString();
        const QString machine = body.value("machine_name").toString();
        const QString token = m_accounts.issueToken(AccountStore::TokenKind::Client,
                                                    call->tokenInfo.email, installation, machine);
        return jsonReply(
            200,
            {{"client_token", token},
             {"client", QJsonObject {{"installation_id", installation}, {"machine_name", machine}}},
             {"force_update", false},
             {"update_available", false}});
    }
    if (path == QLatin1String("/client/heartbeat")) {
        return jsonReply(200,
                         {{"heartbeat_interval_seconds", m_options.heartbeatIntervalSeconds},
                          {"force_update", false},
                          {"server_time", nowIso()}});
    }
    if (path == QLatin1String("/client/token/refresh")) {
        const AccountStore::TokenInfo &info = call->tokenInfo;
        return jsonReply(200,
                         {{"client_token",
                           m_accounts.issueToken(AccountStore::TokenKind::Client, info.email,
                                                 info.installationId, info.machineName)}});
    }
    if (path == QLatin1String("/client/device-snapshot")) {
        return jsonReply(200, {{"accepted", true}, {"serial", body.value("serial")}});
    }
    if (path == QLatin1String("/client/event")) {
        return jsonReply(200, {{"accepted", true}});
    }
    return jsonReply(200, {{"offline", true}}); // "/client/offline"
}

HttpReply ApiService::scriptedReply(const ScriptStep &step, Call *call)
{
    HttpReply reply;
    if (step.hang) {
        reply.action = HttpReply::Action::Hang;
        return reply;
    }
    if (step.close) {
        reply.action = HttpReply::Action::Close;
        return reply;
    }
    if (!step.package.isEmpty()) {
        reply = packageReply(step.package);
        if (step.flipByte >= 0 && step.flipByte < reply.body.size()
            && reply.contentType == "application/octet-stream") {
            reply.body[step.flipByte] = char(~reply.body.at(step.flipByte));
        }
    } else if (step.hasMerge) {
        reply = call->route ? defaultReply(call) : HttpReply();
        QJsonObject merged = QJsonDocument::fromJson(reply.body).object();
        const QJsonObject extra = substitute(step.merge).toObject();
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            merged.insert(it.key(), it.value());
        }
        reply.body = jsonBytes(merged);
    } else {
        const QJsonValue body = substitute(step.body);
        if (body.isObject()) {
            reply.body = jsonBytes(body.toObject());
        } else if (body.isArray()) {
            reply.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        } else if (body.isString()) {
            reply.body = body.toString().toUtf8();
        }
    }
    if (step.hasStatus) {
        reply.status = step.status;
    }
    if (!step.location.isEmpty()) {
        reply.headers.append({"Location", substitute(step.location).toString().toUtf8()});
    }
    reply.delayMs = step.delayMs;
    reply.trickleMs = step.trickleMs;
    return reply;
}

QJsonValue ApiService::substitute(const QJsonValue &value) const
{
    if (value.isString()) {
        QString text = value.toString();
        text.replace(QLatin1String("${http}"), m_httpOrigin);
        text.replace(QLatin1String("${https}"), m_httpsOrigin);
        static const QRegularExpression filePattern(
            "\\$\\{(sha256|signature):([A-Za-z0-9._-]+)\\}");
        QRegularExpressionMatch match;
        while ((match = filePattern.match(text)).hasMatch()) {
            const bool digest = match.captured(1) == QLatin1String("sha256");
            const QString name = match.captured(2) + (digest ? QString() : QStringLiteral(".sig"));
            QFile file(QDir(m_options.packagesDir).filePath(name));
            const bool readable = !m_options.packagesDir.isEmpty() && file.open(QIODevice::ReadOnly)
                && file.size() <= maxPackageBytes;
            QString replacement;
            if (digest) {
                QCryptographicHash hash(QCryptographicHash::Sha256);
                if (readable) {
                    hash.addData(&file);
                }
                replacement = QString::fromLatin1(hash.result().toHex());
            } else if (readable) {
                replacement = QString::fromUtf8(file.readAll()).trimmed();
            }
            text.replace(match.capturedStart(), match.capturedLength(), replacement);
        }
        return text;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            it.value() = substitute(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray()) {
            array.append(substitute(item));
        }
        return array;
    }
    return value;
}

void ApiService::writeLog(const HttpRequest &request, const Call &call, const HttpReply &reply)
{
    QJsonObject headers;
    for (const auto &header : request.headers) {
        QString value = QString::fromUtf8(header.second);
        if (header.first.compare("Authorization", Qt::CaseInsensitive) == 0
            && value.startsWith(QLatin1String("Bearer "))) {
            value = QStringLiteral("Bearer ") + tokenFingerprint(value.mid(7));
        }
        headers.insert(QString::fromLatin1(header.first), value);
    }
    QJsonObject entry {
        {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {"method", QString::fromLatin1(request.method)},
        {"path", call.apiPath},
        {"query", QString::fromUtf8(request.query)},
        {"headers", headers},
        {"body", bodyForLog(request.body)},
        {"scripted", call.scripted},
        {"violations", QJsonArray::fromStringList(call.violations)},
    };
    if (!call.keyOrder.isEmpty()) {
        entry.insert("key_order", QJsonArray::fromStringList(call.keyOrder));
    }
    switch (reply.action) {
    case HttpReply::Action::Hang:
        entry.insert("action", "hang");
        break;
    case HttpReply::Action::Close:
        entry.insert("action", "close");
        break;
    case HttpReply::Action::Answer:
        entry.insert("action", reply.delayMs > 0 ? "delay" : "reply");
        entry.insert("status", reply.status);
        if (reply.contentType == "application/octet-stream") {
            entry.insert("reply_bytes", reply.body.size());
        } else {
            entry.insert("reply", maskTokens(bodyForLog(reply.body)));
        }
        break;
    }
    m_log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
    m_log.flush();
}
