#pragma once

#include "backend/backendreply.h"
#include "platform/credentialvault.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QTimer;

namespace lmc {
class SettingsStore;
}

// The client of the account service: an HTTPS JSON API under a base URL ending in
// "/vantu-api/v1". Every call is synchronous on the GUI thread: it waits for its reply in a local
// event loop for at most requestTimeoutMs, while timers, input and other calls keep running (a
// call may start inside another's wait; the inner one returns first). Nothing is thrown: every
// failure is a not-ok BackendReply with an error text.
//
// Transport rules: certificate errors are never ignored; no API redirect is followed (an update
// download follows only redirects that stay https); plain http is refused before connecting
// unless the host is 127.0.0.0/8, ::1 or "localhost". No password,
// token, Authorization header or sign-in body is logged; each request leaves one debug line of
// method, path, status and milliseconds.
//
// The account session lies in the settings group "newsetting": "backendEmail" in plain text,
// "backendMemberToken", "backendClientToken" and "backendInstallationId" in the vault's protected
// form ("lkey1:...", see CredentialVault).
class BackendClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int requestTimeoutMs = 10000;
    // Heartbeat intervals in seconds: the granted one is limited to min..max, default when the
    // reply names none; after failures the wait doubles from the first back-off up to the last.
    static constexpr int heartbeatDefaultSeconds = 60;
    static constexpr int heartbeatMinSeconds = 30;
    static constexpr int heartbeatMaxSeconds = 600;
    static constexpr int heartbeatFirstBackoffSeconds = 60;
    static constexpr int heartbeatMaxBackoffShift = 3; // 60, 120, 240, 480
    static constexpr int heartbeatMaxFailures = 6;
    // Every this many successful beats the device snapshots are sent again.
    static constexpr int heartbeatResyncEvery = 5;

    struct Setup
    {
        QString baseUrl; // already resolved (backendendpoint::resolveBaseUrl)
        lmc::SettingsStore *settings = nullptr; // not owned; nullptr: nothing is stored
        QString vaultFolder; // the credential key's folder
        QByteArray updatePublicKey; // raw Ed25519 key that signs packages; empty: none accepted
        QString updateFolder; // the private download folder of update packages
    };

    static constexpr int downloadAttempts = 3;
    static constexpr int downloadAttemptTimeoutMs = 300000;
    static constexpr int firstRetryPauseMs = 500;
    static constexpr int secondRetryPauseMs = 1000;

    // The process-wide client, made on first use over VANTU_API_BASE_URL (or the built-in
    // default) and the installed settings store, and deleted when the application object goes.
    static BackendClient *instance();

    // Reads (or makes and stores) the installation id. The program uses instance(); tests make
    // their own.
    explicit BackendClient(const Setup &setup, QObject *parent = nullptr);
    ~BackendClient() override;

    QString baseUrl() const { return m_baseUrl; }
    QString installationId() const { return m_installationId; }

    // The request core: method "GET", "POST" or "DELETE" (any case) on the base URL + path,
    // with the body as compact JSON (POST only) and the client token, else the member token,
    // when asked for and not empty.
    BackendReply request(const QString &method, const QString &path, const QJsonObject &body,
                         bool useMemberToken, bool useClientToken);

    BackendReply bootstrap();
    BackendReply checkUpdate(); // current_version: the application version
    BackendReply fetchMe();
    // Refuses (403, nothing stored) a member whose role is "admin" or who has no account.
    BackendReply login(const QString &email, const QString &password);
    BackendReply registerAccount(const QString &email, const QString &password);
    BackendReply verifyEmail(const QString &email, const QString &code);
    BackendReply registerClient(const QString &machineName, const QString &clientVersion);
    BackendReply sendEvent(const QString &eventType, const QJsonObject &detail);
    BackendReply goOffline();

    // Downloads and checks the package of a release object ("version", "package_url" https,
    // "package_sha256", "package_signature", see UpdatePackageSpec) into the private update
    // folder, in up to downloadAttempts attempts (pauses of 500 and 1000 ms, which block the
    // thread). Redirects are followed only when they stay https; certificate errors are never
    // ignored; no token is sent. A digest mismatch is retried, a bad signature is not. On success
    // the reply's json is the release with "local_path" and *localPath gets the path; a failed
    // attempt leaves no file.
    BackendReply downloadUpdate(const QJsonObject &release, QString *localPath);
    QString updateFolder() const { return m_updateFolder; }

    // One device snapshot, with the client token; the caller checks hasClientToken first and
    // logs a failure. status: "offline", "delayed", "online", "error" or "unauthorized".
    BackendReply sendDeviceSnapshot(const QString &serial, const QString &name,
                                    const QString &model, const QString &androidVersion,
                                    int apiLevel, const QString &status,
                                    const QJsonArray &applications);

    // The heartbeat (only with a client token): active, counters reset, one beat at once; then
    // every interval the backend grants, or on the back-off schedule after failures.
    void startHeartbeat();
    // Inactive, counters reset, timer stopped.
    void stopHeartbeat();
    bool isHeartbeatActive() const { return m_heartbeatActive; }
    // The interval the heartbeat timer runs with, and whether it runs.
    int heartbeatTimerIntervalMs() const;
    bool isHeartbeatTimerActive() const;
    int heartbeatCount() const { return m_heartbeatCount; }
    int consecutiveHeartbeatFailures() const { return m_consecutiveFailures; }

    // The number of online phones for the next heartbeat; a negative count is kept as 0.
    void setOnlineDeviceCount(int count);
    int onlineDeviceCount() const { return m_onlineDevices; }

    // Reads the stored session; true when a member token is present. Tokens stored by an older
    // build ("plain:" or bare) are stored again protected.
    bool loadSession();
    void saveSession();
    // Empties both tokens and stores each as the protected form of an empty text.
    void clearTokens();

    QString email() const { return m_email; }
    bool hasClientToken() const { return !m_clientToken.isEmpty(); }
    bool hasMemberToken() const { return !m_memberToken.isEmpty(); }

    // The result of an answered request from its HTTP status (0: none), its body and, when the
    // transport failed, the transport's error text: ok for a status from 200 to 299; otherwise
    // the error is the body's "error.message", else the transport's text, else a plain
    // "Backend request failed (<status>)". The body counts only when it is a JSON object.
    static BackendReply replyFrom(int httpStatus, const QByteArray &body,
                                  const QString &transportError);

public Q_SLOTS:
    // One heartbeat, with a token refresh when the client token is refused. Does nothing while
    // the heartbeat is inactive, without a client token, and while another beat still waits for
    // its reply (a timer firing inside a nested wait): beats never nest.
    void sendHeartbeat();

signals:
    // A heartbeat reply demanded an update.
    void forceUpdateRequired(const QJsonObject &release);
    // After every heartbeat: true with an empty message, or false with the error text.
    void heartbeatStateChanged(bool ok, const QString &message);
    // The device snapshots should be sent again.
    void snapshotResyncRequested();
    // The client token was refused even after a refresh; the heartbeat has stopped.
    void authenticationRequired();

private:
    BackendReply send(const QString &method, const QString &path, const QByteArray &body,
                      bool useMemberToken, bool useClientToken);
    void applyLoginResponse(const QJsonObject &json);
    BackendReply postHeartbeat();
    void heartbeatFailed(const BackendReply &reply);
    void heartbeatSucceeded(const BackendReply &reply);
    void loadInstallationId();
    QString readProtected(const QString &key, bool *wasProtected);
    void storeProtected(const QString &key, const QString &value);
    void storePlain(const QString &key, const QString &value);
    struct DownloadAttempt;
    DownloadAttempt downloadOnce(const QUrl &url, int descriptor);

    QString m_baseUrl;
    lmc::SettingsStore *m_settings;
    CredentialVault m_vault;
    QString m_installationId;
    QString m_email;
    QString m_memberToken;
    QString m_clientToken;
    int m_onlineDevices = 0;
    int m_consecutiveFailures = 0;
    int m_heartbeatCount = 0;
    int m_heartbeatIntervalSeconds = heartbeatDefaultSeconds;
    bool m_lastHeartbeatFailed = false;
    bool m_heartbeatActive = false;
    bool m_beatWaiting = false;
    QNetworkAccessManager *m_network;
    QTimer *m_heartbeatTimer;
    QByteArray m_updatePublicKey;
    QString m_updateFolder;
};
