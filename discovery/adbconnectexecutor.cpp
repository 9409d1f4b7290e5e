#include "discovery/adbconnectexecutor.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int kMaxPort = 65535;

QString onlineText()
{
    return AdbConnectExecutor::tr("ADB 已在线");
}

} // namespace

QHash<WifiEndpoint, AdbConnectExecutor::ListedState>
AdbConnectExecutor::parseDeviceList(const QString &text)
{
    QHash<WifiEndpoint, ListedState> listed;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2) {
            continue;
        }
        const QStringList serial = fields.at(0).split(QLatin1Char(':'));
        if (serial.size() != 2) {
            continue;
        }
        const QString &portText = serial.at(1);
        bool portOk = !portText.isEmpty() && portText.size() <= 5;
        for (const QChar c : portText) {
            portOk = portOk && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }
        const int port = portOk ? portText.toInt() : 0;
        quint32 ipv4 = 0;
        if (port < 1 || port > kMaxPort || !WifiEndpoint::parseAddress(serial.at(0), &ipv4)
            || ipv4 == 0) {
            continue;
        }
        const QString &state = fields.at(1);
        ListedState value;
        if (state == QLatin1String("device")) {
            value = ListedState::Device;
        } else if (state == QLatin1String("unauthorized")) {
            value = ListedState::Unauthorized;
        } else if (state == QLatin1String("offline")) {
            value = ListedState::Offline;
        } else {
            continue;
        }
        listed.insert(WifiEndpoint {ipv4, quint16(port)}, value);
    }
    return listed;
}

AdbConnectExecutor::ConnectVerdict
AdbConnectExecutor::judgeConnectOutput(const QString &output, int exitCode,
                                       const WifiEndpoint &endpoint)
{
    ConnectVerdict verdict;
    const QString lower = output.toLower();
    if (lower.contains(QLatin1String("failed to authenticate"))
        || lower.contains(QLatin1String("authentication failed"))
        || lower.contains(QLatin1String("unauthorized"))) {
        verdict.decided = true;
        verdict.outcome = AdbConnectOutcome::Unauthorized;
        verdict.details = tr("ADB 认证失败，请在设备无线调试页面确认授权或重新配对");
        return verdict;
    }
    const bool cannotConnect = lower.contains(QLatin1String("cannot connect"));
    if (exitCode != 0 || cannotConnect || lower.contains(QLatin1String("failed"))) {
        verdict.decided = true;
        verdict.outcome = AdbConnectOutcome::Failed;
        verdict.details = cannotConnect
            ? tr("无法连接到 %1，请检查设备网络和无线调试端口").arg(endpoint.toString())
            : output.trimmed();
    }
    return verdict;
}

AdbConnectExecutor::AdbConnectExecutor(const QString &adbPath, QObject *parent)
    : QObject(parent)
    , m_adbPath(adbPath)
{
    qRegisterMetaType<WifiEndpoint>("WifiEndpoint");
    qRegisterMetaType<AdbConnectOutcome>("AdbConnectOutcome");
    m_pollTimer.setInterval(kPollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &AdbConnectExecutor::poll);
    m_pollKillTimer.setSingleShot(true);
    connect(&m_pollKillTimer, &QTimer::timeout, this, [this] {
        if (m_poll) {
            m_poll->kill();
        }
    });
}

AdbConnectExecutor::~AdbConnectExecutor()
{
    // The processes are children and end with us; they must not call back while they go.
    const QList<QProcess *> processes = findChildren<QProcess *>();
    for (QProcess *process : processes) {
        process->disconnect(this);
    }
}

void AdbConnectExecutor::start(int maxConcurrent, int timeoutMs, int recheckTimeoutMs)
{
    if (m_running) {
        return;
    }
    m_maxConcurrent = qMax(1, maxConcurrent);
    m_timeoutMs = qMax(1, timeoutMs);
    m_recheckTimeoutMs = qMax(0, recheckTimeoutMs);
    m_seen.clear();
    m_listed.clear();
    m_lastPoll.invalidate();
    m_hasPolled = false;
    m_running = true;
    m_inputOpen = true;
    m_cancelling = false;
    m_pollTimer.start();
    poll();
}

void AdbConnectExecutor::enqueue(const WifiEndpoint &endpoint, bool priority)
{
    if (!m_running || !m_inputOpen) {
        return;
    }
    if (m_seen.contains(endpoint)) {
        const int index = m_queue.indexOf(endpoint);
        if (priority && index > 0) {
            m_queue.move(index, 0);
        }
        return;
    }
    m_seen.insert(endpoint);
    if (priority) {
        m_queue.prepend(endpoint);
    } else {
        m_queue.append(endpoint);
    }
    pump();
}

void AdbConnectExecutor::closeInput()
{
    if (!m_running) {
        return;
    }
    m_inputOpen = false;
    pump();
    finishIfDone();
}

void AdbConnectExecutor::cancel()
{
    if (!m_running || m_cancelling) {
        return;
    }
    m_inputOpen = false;
    m_cancelling = true;
    m_pollTimer.stop();
    QList<WifiEndpoint> waiting = m_queue + m_recheckQueue;
    m_queue.clear();
    m_recheckQueue.clear();
    for (const WifiEndpoint &endpoint : qAsConst(waiting)) {
        Q_EMIT endpointFinished(endpoint, AdbConnectOutcome::Cancelled, QString());
    }
    const QList<QProcess *> running = m_attemptOrder;
    for (QProcess *process : running) {
        finishAttempt(process, AdbConnectOutcome::Cancelled, QString());
    }
    if (m_poll) {
        m_poll->kill();
    }
    finishIfDone();
}

bool AdbConnectExecutor::listedOnlineRecently(const WifiEndpoint &endpoint) const
{
    const auto it = m_listed.constFind(endpoint);
    return m_lastPoll.isValid() && m_lastPoll.elapsed() <= kFreshListMs && it != m_listed.constEnd()
        && it.value() == ListedState::Device;
}

void AdbConnectExecutor::pump()
{
    if (m_pumping || m_parsing || !m_hasPolled) {
        return;
    }
    m_pumping = true;
    while (m_running && !m_cancelling && m_attempts.size() < m_maxConcurrent) {
        WifiEndpoint endpoint;
        bool recheck = false;
        if (!m_queue.isEmpty()) {
            endpoint = m_queue.takeFirst();
        } else {
            bool firstRunning = false;
            for (const Attempt &attempt : qAsConst(m_attempts)) {
                firstRunning = firstRunning || !attempt.recheck;
            }
            if (firstRunning || m_inputOpen || m_recheckQueue.isEmpty()) {
                break;
            }
            endpoint = m_recheckQueue.takeFirst();
            recheck = true;
        }
        if (listedOnlineRecently(endpoint)) {
            Q_EMIT endpointFinished(endpoint, AdbConnectOutcome::Online, onlineText());
            continue;
        }
        startAttempt(endpoint, recheck);
    }
    m_pumping = false;
    finishIfDone();
}

void AdbConnectExecutor::startAttempt(const WifiEndpoint &endpoint, bool recheck)
{
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    auto *timer = new QTimer(process);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    Attempt attempt;
    attempt.endpoint = endpoint;
    attempt.recheck = recheck;
    attempt.timer = timer;
    m_attempts.insert(process, attempt);
    m_attemptOrder.append(process);

    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                // A crashed adb is a failure whatever its last exit code said.
                onConnectFinished(process, status == QProcess::NormalExit ? exitCode : -1);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            finishAttempt(process, AdbConnectOutcome::Failed, tr("ADB 无法启动"));
        }
    });
    connect(timer, &QTimer::timeout, this, [this, process] {
        const auto it = m_attempts.constFind(process);
        if (it == m_attempts.constEnd()) {
            return;
        }
        if (it->observed == AdbConnectOutcome::Offline) {
            finishAttempt(process, AdbConnectOutcome::Offline, tr("ADB 设备离线"));
        } else {
            finishAttempt(process, AdbConnectOutcome::Timeout, tr("ADB 操作超时"));
        }
    });
    process->start(m_adbPath, {QStringLiteral("connect"), endpoint.toString()});
    if (!m_attempts.contains(process)) {
        return; // it failed to start and is already gone
    }
    timer->start(recheck ? m_recheckTimeoutMs : m_timeoutMs);
    Q_EMIT activeCountChanged(m_attempts.size());
}

void AdbConnectExecutor::onConnectFinished(QProcess *process, int exitCode)
{
    const auto it = m_attempts.constFind(process);
    if (it == m_attempts.constEnd() || it->settled) {
        return;
    }
    const WifiEndpoint endpoint = it->endpoint;
    const ConnectVerdict verdict =
        judgeConnectOutput(QString::fromUtf8(process->readAll()), exitCode, endpoint);
    if (verdict.decided) {
        finishAttempt(process, verdict.outcome, verdict.details);
    }
    // Otherwise the attempt stays open until the device list lists it or its timer fires.
}

void AdbConnectExecutor::finishAttempt(QProcess *process, AdbConnectOutcome outcome,
                                       const QString &details)
{
    const auto it = m_attempts.find(process);
    if (it == m_attempts.end() || it->settled) {
        return;
    }
    it->settled = true;
    it->timer->stop();
    const WifiEndpoint endpoint = it->endpoint;
    const bool recheck = it->recheck;
    if (m_cancelling || recheck || m_recheckTimeoutMs == 0
        || (outcome != AdbConnectOutcome::Offline && outcome != AdbConnectOutcome::Timeout)) {
        Q_EMIT endpointFinished(endpoint, outcome, details);
    } else {
        m_recheckQueue.append(endpoint);
        Q_EMIT endpointRetrying(endpoint, tr("首次验证超时或离线，等待一次复核"));
    }
    if (process->state() == QProcess::NotRunning) {
        removeAttempt(process);
        return;
    }
    process->disconnect(this);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process] { removeAttempt(process); });
    process->kill();
}

void AdbConnectExecutor::removeAttempt(QProcess *process)
{
    if (m_attempts.remove(process) == 0) {
        return;
    }
    m_attemptOrder.removeOne(process);
    process->disconnect(this);
    process->deleteLater();
    Q_EMIT activeCountChanged(m_attempts.size());
    pump();
    finishIfDone();
}

void AdbConnectExecutor::poll()
{
    if (!m_running || m_cancelling || m_poll) {
        return;
    }
    auto *process = new QProcess(this);
    m_poll = process;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                onPollResult(process, exitCode == 0 && status == QProcess::NormalExit);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            onPollResult(process, false);
        }
    });
    process->start(m_adbPath, {QStringLiteral("devices"), QStringLiteral("-l")});
    if (m_poll == process) {
        m_pollKillTimer.start(qMin(m_timeoutMs, kMaxPollMs));
    }
}

void AdbConnectExecutor::onPollResult(QProcess *process, bool ok)
{
    if (process != m_poll) {
        return;
    }
    const QString text = QString::fromUtf8(process->readAllStandardOutput());
    m_pollKillTimer.stop();
    process->disconnect(this);
    process->deleteLater();
    m_poll = nullptr;
    m_hasPolled = true;

    if (ok && !m_cancelling) {
        m_parsing = true;
        m_listed = parseDeviceList(text);
        m_lastPoll.start();
        QList<WifiEndpoint> online;
        for (auto it = m_listed.constBegin(); it != m_listed.constEnd(); ++it) {
            if (it.value() == ListedState::Device) {
                online.append(it.key());
            }
        }
        std::sort(online.begin(), online.end());
        for (const WifiEndpoint &endpoint : qAsConst(online)) {
            const bool queued = m_queue.removeOne(endpoint);
            const bool rechecking = m_recheckQueue.removeOne(endpoint);
            if (queued || rechecking) {
                Q_EMIT endpointFinished(endpoint, AdbConnectOutcome::Online, onlineText());
            }
        }
        const QList<QProcess *> running = m_attemptOrder;
        for (QProcess *attemptProcess : running) {
            const auto it = m_attempts.find(attemptProcess);
            if (it == m_attempts.end() || it->settled) {
                continue;
            }
            const auto listed = m_listed.constFind(it->endpoint);
            if (listed == m_listed.constEnd()) {
                it->observed = AdbConnectOutcome::Timeout;
            } else if (listed.value() == ListedState::Device) {
                finishAttempt(attemptProcess, AdbConnectOutcome::Online, onlineText());
            } else if (listed.value() == ListedState::Unauthorized) {
                finishAttempt(attemptProcess, AdbConnectOutcome::Unauthorized,
                              tr("ADB 未授权，请在设备上确认授权或重新配对"));
            } else {
                it->observed = AdbConnectOutcome::Offline;
            }
        }
        for (const WifiEndpoint &endpoint : qAsConst(online)) {
            Q_EMIT onlineEndpointObserved(endpoint);
        }
        m_parsing = false;
    }
    pump();
    finishIfDone();
}

void AdbConnectExecutor::finishIfDone()
{
    if (!m_running || m_inputOpen || m_pumping || m_parsing) {
        return;
    }
    if ((!m_hasPolled && !m_cancelling) || !m_queue.isEmpty() || !m_recheckQueue.isEmpty()
        || !m_attempts.isEmpty()) {
        return;
    }
    m_pollTimer.stop();
    if (m_poll) {
        m_poll->kill();
        return;
    }
    m_running = false;
    m_cancelling = false;
    Q_EMIT finished();
}
