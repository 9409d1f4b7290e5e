#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QtEndian>

namespace {

constexpr int kStopGraceMs = 3000;
constexpr int kAdminTimeoutMs = 10000;
constexpr int kPollIntervalMs = 50;
constexpr int kParallelConnects = 8;
constexpr int kScriptedStartTimeoutMs = 10000;

QString programPath(const char *variable, const char *builtIn)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    return fromEnvironment.isEmpty() ? QString::fromUtf8(builtIn) : fromEnvironment;
}

bool insideTestNamespace(QString *error)
{
    if (qEnvironmentVariableIsSet("VANTU_TEST_SCRATCH")) {
        return true;
    }
    *error =
        QStringLiteral("fake phones run only inside a device test (tests/support/netns-run.sh),"
                       " never against the user's own adb server");
    return false;
}

void endProcess(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning) {
        return;
    }
    process->terminate();
    if (!process->waitForFinished(kStopGraceMs)) {
        process->kill();
        process->waitForFinished(kStopGraceMs);
    }
}

// Reads lines from a starting helper until one starts with the marker.
bool readUntil(QProcess *process, const QByteArray &marker, int timeoutMs, QList<QByteArray> *lines,
               QString *error)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (process->canReadLine()) {
            const QByteArray line = process->readLine().trimmed();
            lines->append(line);
            if (line.startsWith(marker)) {
                return true;
            }
        }
        if (process->state() == QProcess::NotRunning) {
            *error = QStringLiteral("%1 ended: %2")
                         .arg(process->program(),
                              QString::fromLocal8Bit(process->readAllStandardError()).trimmed());
            return false;
        }
        if (deadline.hasExpired()) {
            *error = QStringLiteral("%1 did not get ready in %2 ms")
                         .arg(process->program())
                         .arg(timeoutMs);
            return false;
        }
        process->waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
    }
}

QList<QJsonObject> readJsonLines(const QString &path)
{
    QList<QJsonObject> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return entries;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject()) {
            entries.append(document.object());
        }
    }
    return entries;
}

quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put16(QByteArray *out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out->append(bytes, 2);
}

void put32(QByteArray *out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out->append(bytes, 4);
}

} // namespace

FakePhoneFleet::FakePhoneFleet(QObject *parent)
    : QObject(parent)
{ }

FakePhoneFleet::~FakePhoneFleet()
{
    stop();
}

bool FakePhoneFleet::fail(const QString &error)
{
    m_error = error;
    stop();
    m_error = error;
    return false;
}

bool FakePhoneFleet::start(int count)
{
    QStringList specs;
    for (int i = 0; i < count; ++i) {
        specs.append(QString());
    }
    return start(specs);
}

bool FakePhoneFleet::start(const QStringList &phoneSpecs)
{
    return start(phoneSpecs, Options());
}

bool FakePhoneFleet::start(const QStringList &phoneSpecs, const Options &options)
{
    stop();
    m_error.clear();
    if (!insideTestNamespace(&m_error)) {
        return false;
    }
    if (phoneSpecs.isEmpty()) {
        return fail(QStringLiteral("no phones asked for"));
    }
    m_root =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/fakephones-XXXXXX"));
    if (!m_root->isValid()) {
        return fail(QStringLiteral("cannot create a state folder: %1").arg(m_root->errorString()));
    }
    if (options.startAdbServer) {
        const AdbResult started = runAdb({QStringLiteral("start-server")}, options.readyTimeoutMs);
        if (!started.finished || started.exitCode != 0) {
            return fail(QStringLiteral("adb start-server failed: %1")
                            .arg(QString::fromLocal8Bit(started.err)));
        }
        m_ownsAdbServer = true;
    }

    QStringList args = {QStringLiteral("--state-root"), m_root->path(),
                        QStringLiteral("--exit-with-parent")};
    for (const QString &spec : phoneSpecs) {
        // An empty spec still counts as a phone with the defaults.
        args << QStringLiteral("--phone") << spec;
    }
    for (const QString &fault : options.initialFaults) {
        args << QStringLiteral("--fault") << fault;
    }
    m_process = new QProcess(this);
    m_process->setProgram(programPath("VANTU_FAKEPHONE_PROGRAM", VANTU_FAKEPHONE_PROGRAM));
    m_process->setArguments(args);
    m_process->start();
    QList<QByteArray> lines;
    QString error;
    if (!readUntil(m_process, "ready", options.readyTimeoutMs, &lines, &error)) {
        return fail(error);
    }
    for (const QByteArray &line : qAsConst(lines)) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "phone" && words.size() >= 4) {
            Phone phone;
            phone.serial = QString::fromUtf8(words[2]);
            phone.port = static_cast<quint16>(phone.serial.section(QLatin1Char(':'), 1).toUInt());
            phone.stateDir = QString::fromUtf8(line.mid(line.indexOf(words[3])));
            m_phones.append(phone);
        } else if (words.value(0) == "admin") {
            m_adminPort = static_cast<quint16>(words.value(1).toUInt());
        }
    }
    if (m_phones.size() != phoneSpecs.size() || m_adminPort == 0) {
        return fail(QStringLiteral("unexpected start-up output of the fake phones"));
    }
    if (options.connectPhones
        && (!connectAll(options.readyTimeoutMs) || !waitForDevices(options.readyTimeoutMs))) {
        return fail(m_error);
    }
    return true;
}

bool FakePhoneFleet::connectAll(int timeoutMs)
{
    for (int first = 0; first < m_phones.size(); first += kParallelConnects) {
        QList<QProcess *> running;
        for (int i = first; i < qMin(m_phones.size(), first + kParallelConnects); ++i) {
            auto *process = new QProcess(this);
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->start(QStringLiteral("adb"), {QStringLiteral("connect"), m_phones[i].serial});
            running.append(process);
        }
        bool ok = true;
        for (QProcess *process : qAsConst(running)) {
            if (!process->waitForFinished(timeoutMs)) {
                process->kill();
                process->waitForFinished(kStopGraceMs);
            }
            const QString output = QString::fromLocal8Bit(process->readAll());
            if (ok && !output.contains(QLatin1String("connected to"))) {
                m_error = QStringLiteral("adb %1 failed: %2")
                              .arg(process->arguments().join(QLatin1Char(' ')), output.trimmed());
                ok = false;
            }
            delete process;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool FakePhoneFleet::waitForDevices(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QString listing;
    for (;;) {
        const AdbResult result = runAdb({QStringLiteral("devices")}, timeoutMs);
        listing = QString::fromLocal8Bit(result.out);
        int ready = 0;
        const QStringList lines = listing.split(QLatin1Char('\n'));
        for (const Phone &phone : qAsConst(m_phones)) {
            for (const QString &line : lines) {
                const QStringList fields = line.simplified().split(QLatin1Char(' '));
                if (fields.size() >= 2 && fields[0] == phone.serial
                    && fields[1] == QLatin1String("device")) {
                    ++ready;
                    break;
                }
            }
        }
        if (ready == m_phones.size()) {
            return true;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("not every phone became \"device\" in %1 ms:\n%2")
                          .arg(timeoutMs)
                          .arg(listing);
            return false;
        }
        QThread::msleep(kPollIntervalMs);
    }
}

void FakePhoneFleet::stop()
{
    if (m_process) {
        endProcess(m_process);
        delete m_process;
        m_process = nullptr;
    }
    if (m_ownsAdbServer) {
        runAdb({QStringLiteral("kill-server")}, kStopGraceMs * 2);
        m_ownsAdbServer = false;
    }
    m_phones.clear();
    m_adminPort = 0;
    m_root.reset();
}

QString FakePhoneFleet::serial(int index) const
{
    return m_phones.value(index).serial;
}

quint16 FakePhoneFleet::port(int index) const
{
    return m_phones.value(index).port;
}

QString FakePhoneFleet::stateDir(int index) const
{
    return m_phones.value(index).stateDir;
}

QString FakePhoneFleet::localPath(int index, const QString &phonePath) const
{
    QStringList parts;
    for (const QString &piece : phonePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty()) {
                parts.removeLast();
            }
        } else if (piece != QLatin1String(".")) {
            parts.append(piece);
        }
    }
    return stateDir(index) + QStringLiteral("/fs/") + parts.join(QLatin1Char('/'));
}

bool FakePhoneFleet::sendAdmin(const QString &line)
{
    if (m_adminPort == 0) {
        m_error = QStringLiteral("the fleet is not running");
        return false;
    }
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_adminPort);
    if (!socket.waitForConnected(kAdminTimeoutMs)) {
        m_error = QStringLiteral("admin socket: %1").arg(socket.errorString());
        return false;
    }
    socket.write(line.toUtf8() + '\n');
    QDeadlineTimer deadline(kAdminTimeoutMs);
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(kAdminTimeoutMs)) {
            m_error = QStringLiteral("admin socket gave no answer to %1").arg(line);
            return false;
        }
    }
    const QString answer = QString::fromUtf8(socket.readLine()).trimmed();
    if (answer == QLatin1String("ok")) {
        return true;
    }
    m_error = answer;
    return false;
}

qint64 FakePhoneFleet::processId() const
{
    return m_process && m_process->state() == QProcess::Running ? m_process->processId() : 0;
}

bool FakePhoneFleet::setFault(int index, const QString &name, const QString &value)
{
    return sendAdmin(QStringLiteral("fault %1 %2 %3")
                         .arg(index)
                         .arg(name, QString::fromUtf8(QUrl::toPercentEncoding(value))));
}

bool FakePhoneFleet::trigger(int index, const QString &action, const QString &value)
{
    return sendAdmin(QStringLiteral("trigger %1 %2 %3")
                         .arg(index)
                         .arg(action, QString::fromUtf8(QUrl::toPercentEncoding(value))));
}

QList<QJsonObject> FakePhoneFleet::log(int index, const QString &fileName) const
{
    return readJsonLines(stateDir(index) + QLatin1Char('/') + fileName);
}

QStringList FakePhoneFleet::shellCommands(int index) const
{
    QStringList commands;
    for (const QJsonObject &entry : log(index, QStringLiteral("shell.log"))) {
        commands.append(entry.value(QStringLiteral("command")).toString());
    }
    return commands;
}

QString FakePhoneFleet::clipboard(int index) const
{
    QFile file(stateDir(index) + QStringLiteral("/clipboard.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QByteArray bytes = file.readAll();
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString FakePhoneFleet::setting(int index, const QString &table, const QString &key) const
{
    QFile file(stateDir(index) + QStringLiteral("/settings.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QJsonValue value =
        QJsonDocument::fromJson(file.readAll()).object().value(table).toObject().value(key);
    return value.isString() ? value.toString() : QString();
}

FakePhoneFleet::AdbResult FakePhoneFleet::runAdb(const QStringList &args, int timeoutMs)
{
    AdbResult result;
    QProcess process;
    process.start(QStringLiteral("adb"), args);
    if (!process.waitForStarted(timeoutMs)) {
        result.err = process.errorString().toLocal8Bit();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(kStopGraceMs);
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

bool FakePhoneFleet::writeStandInServer(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write("Vantu test stand-in for the device-side server: not the real server.\n");
    return file.commit();
}

bool FakePhoneFleet::writeTestApk(const QString &path, const QString &packageName)
{
    const QByteArray name = "AndroidManifest.txt";
    const QByteArray content = "fakephone.package=" + packageName.toUtf8() + '\n';
    const quint32 crc = crc32Of(content);
    const auto size = static_cast<quint32>(content.size());
    QByteArray zip;
    put32(&zip, 0x04034b50);
    put16(&zip, 20);
    put16(&zip, 0);
    put16(&zip, 0); // stored
    put16(&zip, 0);
    put16(&zip, 0x21); // 1980-01-01
    put32(&zip, crc);
    put32(&zip, size);
    put32(&zip, size);
    put16(&zip, static_cast<quint16>(name.size()));
    put16(&zip, 0);
    zip += name + content;
    const auto directoryOffset = static_cast<quint32>(zip.size());
    put32(&zip, 0x02014b50);
    put16(&zip, 20);
    put16(&zip, 20);
    put16(&zip, 0);
    put16(&zip, 0);
    put16(&zip, 0);
    put16(&zip, 0x21);
    put32(&zip, crc);
    put32(&zip, size);
    put32(&zip, size);
    put16(&zip, static_cast<quint16>(name.size()));
    put16(&zip, 0);
    put16(&zip, 0);
    put16(&zip, 0);
    put16(&zip, 0);
    put32(&zip, 0);
    put32(&zip, 0);
    zip += name;
    const auto directorySize = static_cast<quint32>(zip.size()) - directoryOffset;
    put32(&zip, 0x06054b50);
    put16(&zip, 0);
    put16(&zip, 0);
    put16(&zip, 1);
    put16(&zip, 1);
    put32(&zip, directorySize);
    put32(&zip, directoryOffset);
    put16(&zip, 0);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(zip);
    return file.commit();
}

ScriptedAdbServer::ScriptedAdbServer(QObject *parent)
    : QObject(parent)
{ }

ScriptedAdbServer::~ScriptedAdbServer()
{
    stop();
}

bool ScriptedAdbServer::start(const QString &script, quint16 port)
{
    stop();
    m_error.clear();
    if (!insideTestNamespace(&m_error)) {
        return false;
    }
    m_dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/scripted-adb-XXXXXX"));
    QSaveFile scriptFile(m_dir->filePath(QStringLiteral("script.txt")));
    if (!m_dir->isValid() || !scriptFile.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the script");
        return false;
    }
    scriptFile.write(script.toUtf8());
    scriptFile.commit();
    m_process = new QProcess(this);
    m_process->setProgram(programPath("VANTU_SCRIPTED_ADB_PROGRAM", VANTU_SCRIPTED_ADB_PROGRAM));
    m_process->setArguments({QStringLiteral("--script"),
                             m_dir->filePath(QStringLiteral("script.txt")), QStringLiteral("--log"),
                             m_dir->filePath(QStringLiteral("log.txt")), QStringLiteral("--port"),
                             QString::number(port), QStringLiteral("--exit-with-parent")});
    m_process->start();
    QList<QByteArray> lines;
    if (!readUntil(m_process, "listening", kScriptedStartTimeoutMs, &lines, &m_error)) {
        const QString error = m_error;
        stop();
        m_error = error;
        return false;
    }
    m_port = static_cast<quint16>(lines.last().split(' ').value(1).toUInt());
    return true;
}

void ScriptedAdbServer::stop()
{
    if (m_process) {
        endProcess(m_process);
        delete m_process;
        m_process = nullptr;
    }
    m_port = 0;
}

QStringList ScriptedAdbServer::log() const
{
    if (!m_dir) {
        return {};
    }
    QFile file(m_dir->filePath(QStringLiteral("log.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ScriptedAdbServer::requests(int connection) const
{
    QStringList texts;
    for (const QString &line : log()) {
        const QString number = line.section(QLatin1Char(' '), 0, 0);
        if (line.section(QLatin1Char(' '), 1, 1) == QLatin1String("request")
            && (connection == 0 || number.toInt() == connection)) {
            texts.append(line.section(QLatin1Char(' '), 2));
        }
    }
    return texts;
}
