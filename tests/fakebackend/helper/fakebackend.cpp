#include "tests/fakebackend/helper/fakebackend.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr int kStopGraceMs = 3000;
constexpr int kControlTimeoutMs = 5000;
constexpr int kOpensslTimeoutMs = 30000;
const QByteArray kListening = "listening ";
const QByteArray kLog = "log ";

} // namespace

FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent)
{ }

FakeBackend::~FakeBackend()
{
    stop();
}

bool FakeBackend::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool FakeBackend::start()
{
    return start(Options());
}

bool FakeBackend::start(const Options &options)
{
    stop();
    m_baseUrl.clear();
    m_httpsBaseUrl.clear();
    m_logPath.clear();
    m_stateDir = options.stateDir;
    if (m_stateDir.isEmpty()) {
        if (!m_tempDir) {
            m_tempDir = std::make_unique<QTemporaryDir>();
        }
        m_stateDir = m_tempDir->path();
    }
    QStringList args {"--state-dir", m_stateDir, "--max-seconds",
                      QString::number(options.maxSeconds)};
    if (!options.scriptPath.isEmpty()) {
        args << "--script" << options.scriptPath;
    }
    if (!options.tlsCertificate.isEmpty()) {
        args << "--tls-cert" << options.tlsCertificate << "--tls-key" << options.tlsKey;
    }
    if (!options.packagesDir.isEmpty()) {
        args << "--packages" << options.packagesDir;
    }
    const QString program = qEnvironmentVariable("VANTU_FAKEBACKEND_PROGRAM",
                                                 QStringLiteral(VANTU_FAKEBACKEND_PROGRAM));
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(program, args);
    if (!m_process->waitForStarted()) {
        return fail(QStringLiteral("cannot start %1: %2").arg(program, m_process->errorString()));
    }
    QDeadlineTimer deadline(options.readyTimeoutMs);
    const int listeningLines = options.tlsCertificate.isEmpty() ? 1 : 2;
    while (m_logPath.isEmpty()) {
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith(kListening)) {
                const QString url = QString::fromUtf8(line.mid(kListening.size()));
                (url.startsWith(QLatin1String("https:")) ? m_httpsBaseUrl : m_baseUrl) = url;
            } else if (line.startsWith(kLog)) {
                m_logPath = QString::fromUtf8(line.mid(kLog.size()));
            }
        }
        if (!m_logPath.isEmpty()) {
            break;
        }
        if (m_process->state() == QProcess::NotRunning) {
            return fail(QStringLiteral("the stand-in ended: %1")
                            .arg(QString::fromLocal8Bit(m_process->readAllStandardError())));
        }
        if (deadline.hasExpired()) {
            stop();
            return fail(QStringLiteral("the stand-in did not say it listens"));
        }
        m_process->waitForReadyRead(100);
    }
    if (m_baseUrl.isEmpty() || (listeningLines == 2 && m_httpsBaseUrl.isEmpty())) {
        return fail(QStringLiteral("the stand-in did not name its listeners"));
    }
    return true;
}

void FakeBackend::stop()
{
    if (!m_process) {
        return;
    }
    if (m_process->state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process->processId()), SIGTERM);
        if (!m_process->waitForFinished(kStopGraceMs)) {
            ::kill(pid_t(m_process->processId()), SIGKILL);
            m_process->waitForFinished(kStopGraceMs);
        }
    }
    delete m_process;
    m_process = nullptr;
}

bool FakeBackend::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

qint64 FakeBackend::pid() const
{
    return m_process ? m_process->processId() : 0;
}

QString FakeBackend::origin() const
{
    const QUrl url(m_baseUrl);
    return QStringLiteral("http://127.0.0.1:%1").arg(url.port());
}

quint16 FakeBackend::port() const
{
    return quint16(QUrl(m_baseUrl).port());
}

QString FakeBackend::logPath() const
{
    return m_logPath;
}

bool FakeBackend::loadScript(const QJsonObject &script, bool append)
{
    const QByteArray path = append ? "/__fake/script?append=1" : "/__fake/script";
    const int status =
        controlRequest("POST", path, QJsonDocument(script).toJson(QJsonDocument::Compact));
    return status == 200
        || fail(QStringLiteral("script refused (status %1): %2").arg(status).arg(m_error));
}

bool FakeBackend::loadScriptFile(const QString &path, bool append)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot read %1").arg(path));
    }
    return loadScript(QJsonDocument::fromJson(file.readAll()).object(), append);
}

bool FakeBackend::resetScript()
{
    return controlRequest("POST", "/__fake/reset", {}) == 200;
}

QString FakeBackend::shippedScript(const QString &name)
{
    return QStringLiteral(VANTU_FAKEBACKEND_SCRIPTS "/%1.json").arg(name);
}

int FakeBackend::controlRequest(const QByteArray &method, const QByteArray &path,
                                const QByteArray &body)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port());
    if (!socket.waitForConnected(kControlTimeoutMs)) {
        m_error = socket.errorString();
        return 0;
    }
    socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 + "Content-Type: application/json\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray reply;
    QDeadlineTimer deadline(kControlTimeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        reply += socket.readAll();
    }
    reply += socket.readAll();
    m_error = QString::fromUtf8(reply.mid(reply.indexOf("\r\n\r\n") + 4));
    const QList<QByteArray> statusLine = reply.left(reply.indexOf("\r\n")).split(' ');
    return statusLine.value(1).toInt();
}

QList<QJsonObject> FakeBackend::log() const
{
    QList<QJsonObject> entries;
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return entries;
    }
    while (!file.atEnd()) {
        const QJsonDocument line = QJsonDocument::fromJson(file.readLine());
        if (line.isObject()) {
            entries.append(line.object());
        }
    }
    return entries;
}

QList<QJsonObject> FakeBackend::requests(const QString &path) const
{
    QList<QJsonObject> matching;
    for (const QJsonObject &entry : log()) {
        if (entry.value("path").toString() == path) {
            matching.append(entry);
        }
    }
    return matching;
}

QStringList FakeBackend::calls(int from) const
{
    QStringList result;
    const QList<QJsonObject> entries = log();
    for (int i = qMax(0, from); i < entries.size(); ++i) {
        result << entries.at(i).value("method").toString() + ' '
                + entries.at(i).value("path").toString();
    }
    return result;
}

QStringList FakeBackend::violations() const
{
    QStringList result;
    for (const QJsonObject &entry : log()) {
        for (const QJsonValue &violation : entry.value("violations").toArray()) {
            result.append(entry.value("path").toString() + ": " + violation.toString());
        }
    }
    return result;
}

QString FakeBackend::tokenFingerprint(const QString &token)
{
    return token.left(4) + '#'
        + QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(8));
}

bool FakeBackend::makeTestCertificates(const QString &folder, QString *error)
{
    QFile extensions(QDir(folder).filePath("san.ext"));
    if (!extensions.open(QIODevice::WriteOnly)
        || extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
        *error = QStringLiteral("cannot write %1").arg(extensions.fileName());
        return false;
    }
    extensions.close();
    const QList<QStringList> steps = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
         "/CN=Vantu Test CA", "-keyout", "ca.key", "-out", "ca.pem"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
         "-out", "server.csr"},
        {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-days", "1", "-extfile", "san.ext", "-out", "server.pem"},
    };
    for (const QStringList &args : steps) {
        QProcess openssl;
        openssl.setWorkingDirectory(folder);
        openssl.start(QStringLiteral("openssl"), args);
        if (!openssl.waitForFinished(kOpensslTimeoutMs) || openssl.exitCode() != 0) {
            *error =
                QStringLiteral("openssl %1 failed: %2")
                    .arg(args.join(' '), QString::fromLocal8Bit(openssl.readAllStandardError()));
            return false;
        }
    }
    return true;
}
