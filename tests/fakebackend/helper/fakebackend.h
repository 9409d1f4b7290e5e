#pragma once

// FakeBackend: the local stand-in for the account service (vantu-fakebackend), for tests.
//
//     FakeBackend backend;
//     QVERIFY2(backend.start(), qPrintable(backend.errorString()));
//     qputenv("VANTU_API_BASE_URL", backend.baseUrl().toUtf8()); //
//     http://127.0.0.1:PORT/vantu-api/v1
//     QVERIFY(backend.loadScript(FakeBackend::shippedScript("bootstrap-503")));
//     ... run the code under test ...
//     QVERIFY2(backend.violations().isEmpty(), ...);
//     const QList<QJsonObject> calls = backend.requests("/client/register");
//
// Options::stateDir keeps accounts and tokens across a stop and a start; by default each
// FakeBackend has a temporary folder of its own. Options::tlsCertificate and tlsKey add an HTTPS
// listener (httpsBaseUrl()); Options::packagesDir serves its files at "/packages/<name>".
// Scripts are described in tests/fakebackend/service/script.h.
//
// Log entries (one per request): "time", "method", "path" (relative to the API root, or
// "/packages/NAME"), "query", "headers" (Authorization as "Bearer fbc-#DIGEST"), "body" (every
// "password" replaced by its length), "key_order" (a JSON body's top-level keys as written),
// "scripted", "violations", "action" ("reply", "delay",
// "hang", "close"), "status" and "reply" (tokens as "fbm-#DIGEST"; see tokenFingerprint).

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class FakeBackend : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString stateDir; // empty: a temporary folder of this object
        QString scriptPath; // loaded at start
        QString tlsCertificate;
        QString tlsKey;
        QString packagesDir;
        int maxSeconds = 300; // the stand-in ends by itself after this long
        int readyTimeoutMs = 10000;
    };

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    bool start();
    bool start(const Options &options);
    // Ends the stand-in by its pid (SIGTERM, then SIGKILL after a grace period).
    void stop();
    bool isRunning() const;
    qint64 pid() const;
    QString errorString() const { return m_error; }

    QString baseUrl() const { return m_baseUrl; } // "http://127.0.0.1:PORT/vantu-api/v1"
    QString httpsBaseUrl() const { return m_httpsBaseUrl; } // empty without TLS
    QString origin() const; // "http://127.0.0.1:PORT"
    quint16 port() const;
    QString stateDir() const { return m_stateDir; }
    QString logPath() const;

    // Replaces (or, with append, extends) the queued steps; false with errorString() on error.
    bool loadScript(const QJsonObject &script, bool append = false);
    bool loadScriptFile(const QString &path, bool append = false);
    bool resetScript();
    // The path of a script of tests/fakebackend/scripts by its name without ".json".
    static QString shippedScript(const QString &name);

    QList<QJsonObject> log() const;
    QList<QJsonObject> requests(const QString &path) const; // entries of one path
    // "METHOD PATH" of every entry from the index on, in order.
    QStringList calls(int from = 0) const;
    QStringList violations() const; // "PATH: TEXT" for every violation, in order

    // Makes a test CA ("ca.pem") and a server certificate for 127.0.0.1 and localhost signed by
    // it ("server.pem", key "server.key") in the folder, with the openssl program.
    static bool makeTestCertificates(const QString &folder, QString *error);

    // How the log shows a token: its first four characters, "#" and 8 hex digits of SHA-256.
    static QString tokenFingerprint(const QString &token);

private:
    bool fail(const QString &error);
    // One blocking request to the plain listener; returns the status, or 0 on failure.
    int controlRequest(const QByteArray &method, const QByteArray &path, const QByteArray &body);

    std::unique_ptr<QTemporaryDir> m_tempDir;
    QProcess *m_process = nullptr;
    QString m_stateDir;
    QString m_baseUrl;
    QString m_httpsBaseUrl;
    QString m_logPath;
    QString m_error;
};
