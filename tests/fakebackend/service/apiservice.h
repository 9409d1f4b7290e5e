#pragma once

#include "tests/fakebackend/service/accountstore.h"
#include "tests/fakebackend/service/httpconnection.h"
#include "tests/fakebackend/service/script.h"

#include <QFile>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

// The account service's side of the REST API under "/vantu-api/v1", the package files under
// "/packages/<name>" and the stand-in's own control paths under "/__fake/":
//   POST /__fake/script   body: a script (script.h); "?append=1" keeps the queued steps
//   POST /__fake/reset    drops every queued step
//   GET  /__fake/pending  the number of queued steps per path
//
// Every API request is checked as the real service would check it: JSON content type and
// Accept, a bearer token of the right kind exactly where the call takes one, the query and the
// body keys with their types (platform "linux" with this build's architecture, a request_id
// never seen before, sent_at in UTC with "Z", the keys of heartbeats and snapshots in their
// order). A violation is answered with 400 (401 for a missing or wrong kind of token) and
// {"error":{"message":...}}, and listed in the request's log line.
class ApiService
{
public:
    struct Options
    {
        QString stateDir;
        QString logPath; // empty: stateDir + "/requests.log"
        QString packagesDir; // empty: no packages
        int heartbeatIntervalSeconds = 60;
    };

    static constexpr const char *apiRoot = "/vantu-api/v1";
    static constexpr qint64 maxPackageBytes = 64 * 1024 * 1024;
    static constexpr int maxRememberedRequestIds = 100000;

    // "linux" is the platform; the architecture is that of this build ("x64", "arm64").
    static QString buildArchitecture();

    bool open(const Options &options, QString *error);
    QString logPath() const { return m_logPath; }

    // The listeners' origins ("http://127.0.0.1:PORT"), for the script placeholders.
    void setOrigins(const QString &http, const QString &https);
    bool loadScript(const QJsonObject &script, bool replace, QString *error);

    HttpReply handle(const HttpRequest &request);

private:
    struct Call;

    HttpReply handleControl(const HttpRequest &request);
    HttpReply handlePackage(const HttpRequest &request, Call *call);
    HttpReply packageReply(const QString &name) const;
    HttpReply handleApi(const HttpRequest &request, Call *call);
    void checkHeaders(const HttpRequest &request, Call *call);
    void checkToken(const HttpRequest &request, Call *call);
    void checkQuery(Call *call);
    void checkBody(Call *call);
    HttpReply defaultReply(Call *call);
    HttpReply scriptedReply(const ScriptStep &step, Call *call);
    QJsonObject loginBody(const QString &email);
    QJsonValue substitute(const QJsonValue &value) const;
    void writeLog(const HttpRequest &request, const Call &call, const HttpReply &reply);

    Options m_options;
    QString m_logPath;
    QFile m_log;
    AccountStore m_accounts;
    ReplyScript m_script;
    QSet<QString> m_requestIds;
    QString m_httpOrigin;
    QString m_httpsOrigin;
};
